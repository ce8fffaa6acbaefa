/*
 * Opens the settings store afresh for each call, so nothing is cached here and an unset key reads
 * as the default given at that call.
 */
#include "preferences.h"

#include <QSettings>

namespace preferences {
namespace {

QSettings store() {
    // QSettings cannot be copied; returning the temporary itself builds it in the caller's place.
    return QSettings(QStringLiteral("Lumatrace"), QStringLiteral("Lumatrace"));
}

const char* const kDefaultWebsite = "https://lumatrace.example";

} // namespace

bool hasUnderstoodInfoPage() {
    return store().value("hasUnderstoodInfoPage", false).toBool();
}

void setHasUnderstoodInfoPage(bool understood) {
    store().setValue("hasUnderstoodInfoPage", understood);
}

bool snapsToGuides() {
    return store().value("snapsToGuides", true).toBool();
}

void setSnapsToGuides(bool on) {
    store().setValue("snapsToGuides", on);
}

QUrl websiteAddress() {
    return QUrl(store().value("website", QString::fromLatin1(kDefaultWebsite)).toString());
}

} // namespace preferences
