#pragma once

#include <QString>

// The publisher named on the imprint page. The values belong to the build's configuration:
// QSettings of organisation and application "Lumatrace", group "publisher", keys "name",
// "street", "town" (postcode, town and country), "phone" and "email". A missing key falls back
// to an imaginary publisher so that a build without configuration still shows a full imprint.
struct PublisherSettings {
    QString name;
    QString street;
    QString town;
    QString phone;
    QString email;
};

PublisherSettings readPublisherSettings();
