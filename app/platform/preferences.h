#pragma once

#include <QUrl>

// The program's few lasting settings, kept in the platform's preferences store.
namespace preferences {

bool hasUnderstoodInfoPage();
void setHasUnderstoodInfoPage(bool understood);

// The product web site; a setting so that a build or an administrator can point it elsewhere.
QUrl websiteAddress();

} // namespace preferences
