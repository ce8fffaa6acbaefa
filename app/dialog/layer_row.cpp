/*
 * Builds the whole row in the constructor: a header with the title and the buttons, and below it a
 * container for step rows that starts shown or hidden. The row keeps no reference to a layer and
 * changes none; user input leaves it as signals. Icons, arrow and enabled states are set once from
 * the constructor's arguments, so showing a changed layer takes a newly built row. Step rows are
 * appended afterwards through addStepRow().
 */
#include "layer_row.h"

#include "theme/lmt_theme.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QIcon asset(const QString& name) {
    return QIcon(QStringLiteral(":/assets/svg/") + name);
}

} // namespace

// index counts from 0, so index 0 is titled "Layer 1". steps_ has to stay declared before
// stepLayout_, because members are initialised in declaration order and the layout is installed on
// that widget.
LayerRow::LayerRow(int index, int count, bool isVisible, bool isLocked, bool expanded,
                   QWidget* parent)
    : QWidget(parent), header_(new QWidget(this)), steps_(new QWidget(this)),
      stepLayout_(new QVBoxLayout(steps_)) {
    auto* title = new QToolButton(header_);
    title->setObjectName(QStringLiteral("layerTitle"));
    title->setText(QStringLiteral("Layer %1").arg(index + 1));
    title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    title->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    title->setAutoRaise(true);
    title->setCheckable(true);
    // Set before the connect below, so that building an expanded row doesn't emit expandToggled.
    title->setChecked(expanded);
    title->setStyleSheet(QStringLiteral("font-size: %1px;").arg(lmt_theme::dialogBodySize));
    connect(title, &QToolButton::toggled, this, &LayerRow::expandToggled);

    // Has to exist before the first addButton() call, which appends to header_->layout(). The
    // stretch after the title pushes the buttons to the right edge.
    auto* headerLayout = new QHBoxLayout(header_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(title);
    headerLayout->addStretch();

    auto* up = addButton(QStringLiteral("moveUpButton"), QStringLiteral("move_up.svg"),
                         QStringLiteral("Move Layer Up"));
    up->setEnabled(index > 0);
    connect(up, &QToolButton::clicked, this, &LayerRow::moveUpClicked);
    auto* down = addButton(QStringLiteral("moveDownButton"), QStringLiteral("move_down.svg"),
                           QStringLiteral("Move Layer Down"));
    // With count 3, index 2 can't move down and index 0 can't move up; a single layer has both
    // buttons disabled.
    down->setEnabled(index < count - 1);
    connect(down, &QToolButton::clicked, this, &LayerRow::moveDownClicked);
    auto* visibility =
        addButton(QStringLiteral("visibilityButton"),
                  isVisible ? QStringLiteral("visible.svg") : QStringLiteral("hidden.svg"),
                  QStringLiteral("Toggle Visibility"));
    connect(visibility, &QToolButton::clicked, this, &LayerRow::visibilityClicked);
    auto* lock = addButton(QStringLiteral("lockButton"),
                           isLocked ? QStringLiteral("locked.svg") : QStringLiteral("unlocked.svg"),
                           QStringLiteral("Toggle Lock"));
    connect(lock, &QToolButton::clicked, this, &LayerRow::lockClicked);
    auto* remove = addButton(QStringLiteral("deleteButton"), QStringLiteral("delete.svg"),
                             QStringLiteral("Delete Layer"));
    connect(remove, &QToolButton::clicked, this, &LayerRow::deleteClicked);

    stepLayout_->setContentsMargins(0, 0, 0, 0);
    stepLayout_->setSpacing(0);
    // Applied only here: toggling the title emits expandToggled but does not itself show or hide
    // the steps.
    steps_->setVisible(expanded);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(steps_);
}

// Adding the row to the layout makes steps_ its parent, which then owns it. Rows appear in the
// order of the calls.
void LayerRow::addStepRow(QWidget* row) {
    stepLayout_->addWidget(row);
}

// Buttons line up from left to right in the order of the calls.
QToolButton* LayerRow::addButton(const QString& name, const QString& icon, const QString& toolTip) {
    auto* button = new QToolButton(header_);
    button->setObjectName(name);
    button->setIcon(asset(icon));
    // Keeps the icon's file name readable on the button, for instance to tell "locked.svg" from
    // "unlocked.svg".
    button->setProperty("iconName", icon);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    header_->layout()->addWidget(button);
    return button;
}
