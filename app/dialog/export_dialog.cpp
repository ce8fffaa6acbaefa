#include "export_dialog.h"

#include "dialog/dialog_form.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr ExportFormat formats[] = {ExportFormat::PNG, ExportFormat::JPG, ExportFormat::SVG};
constexpr int rowPadding = 12;

QString formatLabel(ExportFormat format) {
    return exporter::extension(format).toUpper();
}

int rowOf(ExportFormat format) {
    return int(std::ranges::find(formats, format) - std::ranges::begin(formats));
}

} // namespace

ExportDialog::ExportDialog(ExportAction onExport, QWidget* parent)
    : QWidget(parent), onExport_(std::move(onExport)), formats_(new QListWidget) {
    DialogForm form(*this, QStringLiteral("Export Options"),
                    DialogForm::ButtonPlacement::atBothEnds);
    addFormatList(form);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    exportButton_ = form.addDefaultButton(QStringLiteral("exportButton"), QStringLiteral("Export"));
    exportButton_->setEnabled(false);
    connect(exportButton_, &QPushButton::clicked, this, [this] { startExport(); });
}

// The column of the form scrolls, so the list shows all its rows at once.
void ExportDialog::addFormatList(DialogForm& form) {
    formats_->setObjectName(QStringLiteral("formatList"));
    formats_->setSelectionMode(QAbstractItemView::SingleSelection);
    formats_->setFrameShape(QFrame::NoFrame);
    formats_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    formats_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    formats_->setStyleSheet(
        QStringLiteral("QListWidget { font-size: 12px; outline: none; }"
                       "QListWidget::item { padding: %1px; color: black; border: none; }"
                       "QListWidget::item:selected { background: #cecece; border-radius: 4px; }")
            .arg(rowPadding));
    for (ExportFormat format : formats)
        formats_->addItem(formatLabel(format));
    formats_->setFixedHeight(formats_->sizeHintForRow(0) * formats_->count());
    form.addWidget(formats_);
    connect(formats_, &QListWidget::itemSelectionChanged, this, [this] { followSelection(); });
}

// A Ctrl+click on the chosen row would clear the selection; the choice stays instead.
void ExportDialog::followSelection() {
    const QList<QListWidgetItem*> selected = formats_->selectedItems();
    if (selected.isEmpty()) {
        if (format_)
            formats_->item(rowOf(*format_))->setSelected(true);
        return;
    }
    format_ = formats[formats_->row(selected.first())];
    exportButton_->setEnabled(true);
}

void ExportDialog::startExport() {
    if (!format_)
        return;
    const QPointer<ExportDialog> alive(this);
    const ExportAction onExport = onExport_;
    onExport(*format_);
    if (alive)
        window()->close();
}
