#pragma once

#include <QIcon>
#include <QPixmap>

// Small line icons of the secondary pages, painted rather than shipped as assets so that the
// pages never depend on the toolbox's artwork.
namespace page_icons {

QIcon back();
QIcon share();
QIcon trash();
// A picture frame with a crack: a preview whose file could not be read.
QPixmap brokenImage(int size);

} // namespace page_icons
