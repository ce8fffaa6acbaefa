#pragma once

#include <QUrl>

// The program's few lasting settings, kept in the platform's preferences store.
namespace preferences {

bool hasUnderstoodInfoPage();
void setHasUnderstoodInfoPage(bool understood);

// Whether positions snap to guidelines and the page; on until switched off.
bool snapsToGuides();
void setSnapsToGuides(bool on);

// The product web site; a setting so that a build or an administrator can point it elsewhere.
QUrl websiteAddress();

} // namespace preferences
