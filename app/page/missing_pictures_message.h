#pragma once

#include <QStringList>

class QWidget;

// Tells the user, in one message that waits for its "OK" without holding up the caller, which
// pictures of the document just opened cannot be found, and how to get them back.
void tellMissingPictures(QWidget* parent, const QStringList& paths);
