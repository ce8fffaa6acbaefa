/*
 * Reads five texts from one settings group, each with its own fallback.
 */
#include "publisher_settings.h"

#include <QSettings>

PublisherSettings readPublisherSettings() {
    QSettings settings(QStringLiteral("Lumatrace"), QStringLiteral("Lumatrace"));
    settings.beginGroup(QStringLiteral("publisher"));
    // The fallback stands in only for a missing key; one stored as empty text stays empty.
    const auto value = [&settings](const char* key, const QString& fallback) {
        return settings.value(QLatin1String(key), fallback).toString();
    };
    // Filled by position: keep the struct's member order, since swapped QStrings would still
    // compile.
    return {
        value("name", QStringLiteral("Lumatrace Software")),
        value("street", QStringLiteral("Musterstraße 1")),
        value("town", QStringLiteral("12345 Musterstadt, Germany")),
        value("phone", QStringLiteral("+49 30 1234567")),
        value("email", QStringLiteral("info@lumatrace.example")),
    };
}
