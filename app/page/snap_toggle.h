#pragma once

#include <QKeySequence>
#include <QToolButton>

class SnapSetting;

// The tool bar's switch for snapping: pressed in while positions snap to guidelines and the
// page. It follows the setting however it changes, also by its key.
class SnapToggle : public QToolButton {
    Q_OBJECT

public:
    explicit SnapToggle(SnapSetting& setting, int iconSize, QWidget* parent = nullptr);

    static QKeySequence shortcut();
    void fitIconSize(int iconSize);

private:
    void showSetting();

    SnapSetting& setting_;
};
