/*
 * Lays out a step's title and kind beside a drop-down and turns input into two signals: a left
 * press emits tapped(), a choice in the drop-down emits moveChosen(). The row changes neither the
 * selection nor the layers itself, and its highlight is fixed at construction.
 */
#include "step_row.h"

#include "theme/lmt_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <utility>

namespace {

const QColor selectedBackground{0xE3, 0xE3, 0xE3};

} // namespace

StepRow::StepRow(int number, const QString& kind, bool selected, QList<int> targetLayers,
                 QWidget* parent)
    : QFrame(parent), selected_(selected), targetLayers_(std::move(targetLayers)) {
    if (selected_) {
        // Without this the row would not paint the palette's Window colour set below.
        setAutoFillBackground(true);
        QPalette highlighted = palette();
        highlighted.setColor(QPalette::Window, selectedBackground);
        setPalette(highlighted);
    }
    auto* title = new QLabel(QStringLiteral("Step %1").arg(number));
    title->setObjectName(QStringLiteral("stepTitle"));
    title->setStyleSheet(QStringLiteral("font-size: %1px;").arg(lmt_theme::dialogBodySize));
    auto* subtitle = new QLabel(kind);
    subtitle->setObjectName(QStringLiteral("stepKind"));
    subtitle->setStyleSheet(QStringLiteral("font-size: %1px;").arg(lmt_theme::fieldLabelSize));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 2, 4, 2);
    layout->addLayout(texts, 1);
    layout->addWidget(makeMoveBox());
}

QComboBox* StepRow::makeMoveBox() {
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("moveStepBox"));
    box->setPlaceholderText(QStringLiteral("Move Step"));
    const QIcon swap(QStringLiteral(":/assets/svg/swap.svg"));
    // Items keep the order of targetLayers_, so an item's position is its index there. Layers 0
    // and 2 give "Move to Layer 1" and "Move to Layer 3", and choosing the second emits 2.
    for (int index : std::as_const(targetLayers_))
        box->addItem(swap, QStringLiteral("Move to Layer %1").arg(index + 1));
    // Adding the first item selects it; -1 clears that so the placeholder shows.
    box->setCurrentIndex(-1);
    connect(box, &QComboBox::activated, this,
            [this](int item) { emit moveChosen(targetLayers_.value(item, -1)); });
    return box;
}

void StepRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit tapped();
    QFrame::mousePressEvent(event);
}
