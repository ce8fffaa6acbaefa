/*
 * Builds the bar from one icon button and one label in a row, and paints its own background. A
 * click on the button, or its shortcut, comes out as backRequested; what going back means is left
 * to whoever is connected.
 */
#include "page_title_bar.h"

#include "page_icons.h"
#include "theme/lmt_theme.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int kBarHeight = 56;

} // namespace

PageTitleBar::PageTitleBar(const QString& title, int titleSize, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("titleBar"));
    setFixedHeight(kBarHeight);

    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(page_icons::back());
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    // The shortcut activates the button, so the key takes the same path to backRequested as a
    // click.
    back->setShortcut(QKeySequence::Back);
    back->setToolTip(tr("Back"));
    back->setAccessibleName(tr("Back"));
    connect(back, &QToolButton::clicked, this, &PageTitleBar::backRequested);

    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("titleLabel"));
    label->setStyleSheet(QStringLiteral("color: black; font-size: %1px;").arg(titleSize));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 16, 0);
    layout->setSpacing(16);
    layout->addWidget(back);
    // The stretch of 1 gives the label all the spare width and keeps the button at the left.
    layout->addWidget(label, 1);
}

void PageTitleBar::paintEvent(QPaintEvent*) {
    // The temporary painter ends with this statement; the child widgets paint over the fill
    // afterwards.
    QPainter(this).fillRect(rect(), lmt_theme::primary);
}
