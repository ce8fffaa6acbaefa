#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

// When LUMATRACE_SCREENSHOTS names a folder, saves what the widget shows there as name.png,
// for a person to look over; otherwise nothing is written.
namespace testing {

inline bool saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("LUMATRACE_SCREENSHOTS");
    if (folder.isEmpty())
        return true;
    return QDir().mkpath(folder) && widget.grab().save(folder + '/' + name + ".png");
}

} // namespace testing
