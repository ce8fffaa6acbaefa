#pragma once

#include "theme/lmt_theme.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// Shows a page the way the main window would, in the program's theme, so that layout, size
// hints and style sheets are in effect when a test looks at it.
namespace testing {

inline void installTheme() {
    lmt_theme::install(*qobject_cast<QApplication*>(qApp));
}

inline bool showPage(QWidget& page, QSize size = {480, 720}) {
    page.resize(size);
    page.show();
    return QTest::qWaitForWindowExposed(&page);
}

} // namespace testing
