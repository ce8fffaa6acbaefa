/*
 * Keeps a checkable button and the snap setting in step: a click writes the setting, and a change
 * of the setting sets the button.
 */
#include "page/snap_toggle.h"

#include "settings/snap_setting.h"

SnapToggle::SnapToggle(SnapSetting& setting, int iconSize, QWidget* parent)
    : QToolButton(parent), setting_(setting) {
    setObjectName(QStringLiteral("snapToggle"));
    setIcon(QIcon(QStringLiteral(":/assets/svg/snap.svg")));
    setCheckable(true);
    setAutoRaise(true);
    setToolTip(QStringLiteral("Snap to guidelines and the page (%1)")
                   .arg(shortcut().toString(QKeySequence::NativeText)));
    fitIconSize(iconSize);
    // clicked comes from a press and not from setChecked(), so showSetting() cannot write the
    // setting back in a loop.
    connect(this, &QToolButton::clicked, this, [this](bool on) { setting_.setOn(on); });
    connect(&setting_, &Observable::changed, this, &SnapToggle::showSetting);
    showSetting();
}

QKeySequence SnapToggle::shortcut() {
    return QKeySequence(Qt::Key_Percent);
}

void SnapToggle::fitIconSize(int iconSize) {
    // An iconSize of 24 gives a 22 pixel icon in a 24 pixel button.
    QToolButton::setIconSize(QSize(iconSize - 2, iconSize - 2));
    setFixedSize(iconSize, iconSize);
}

void SnapToggle::showSetting() {
    setChecked(setting_.isOn());
}
