#pragma once

#include "dialog/export_dialog.h"
#include "support/app_window.h"

#include <QListWidget>
#include <QTest>

namespace testing {

// Opens the export dialog from the toolbox and chooses format ("PNG", "JPG", "SVG") with a
// click on its row, leaving the click on "Export".
inline bool chooseExport(AppWindow& w, const QString& format) {
    w.press("export.svg");
    if (!QTest::qWaitFor([] { return shownDialog<ExportDialog>() != nullptr; }))
        return false;
    auto* rows = shownDialog<ExportDialog>()->findChild<QListWidget*>();
    const QListWidgetItem* row =
        rows ? rows->findItems(format, Qt::MatchExactly).value(0) : nullptr;
    if (row == nullptr)
        return false;
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(row).center());
    return true;
}

} // namespace testing
