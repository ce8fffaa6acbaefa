/*
 * Builds a list of export formats with scale and background choices, and hands the result to the
 * callback given at construction. Selecting a row runs followSelection, which records the format,
 * shows the choices that apply to it and enables the export button. startExport then turns the
 * record and the two drop-downs into ExportSettings, calls the callback and closes the window. The
 * formats array ties rows to formats, so list and lookup have to keep the same order.
 */
#include "export_dialog.h"

#include "dialog/dialog_form.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

// The order is the row order: addFormatList fills the list from it and followSelection indexes it
// by row, so row 2 is SVG.
constexpr ExportFormat formats[] = {ExportFormat::PNG, ExportFormat::JPG, ExportFormat::SVG,
                                    ExportFormat::PDF};
constexpr int rowPadding = 12;
constexpr int offeredScales = 4;

QString formatLabel(ExportFormat format) {
    return exporter::extension(format).toUpper();
}

// A format missing from the array would give 4, one past the last row; callers pass format_, which
// is taken from the array.
int rowOf(ExportFormat format) {
    return int(std::ranges::find(formats, format) - std::ranges::begin(formats));
}

QStringList scaleLabels() {
    QStringList labels;
    for (int scale = 1; scale <= offeredScales; ++scale)
        labels << QStringLiteral("%1x").arg(scale);
    return labels;
}

} // namespace

ExportDialog::ExportDialog(ExportAction onExport, QWidget* parent)
    : QWidget(parent), onExport_(std::move(onExport)), formats_(new QListWidget),
      scale_(new QComboBox), background_(new QComboBox) {
    DialogForm form(*this, QStringLiteral("Export Options"),
                    DialogForm::ButtonPlacement::atBothEnds);
    addFormatList(form);
    addPictureChoices(form);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    // This is not a confirm button because startExport closes the window itself, after checking
    // that the dialog still exists.
    exportButton_ = form.addDefaultButton(QStringLiteral("exportButton"), QStringLiteral("Export"));
    exportButton_->setEnabled(false);
    connect(exportButton_, &QPushButton::clicked, this, [this] { startExport(); });
    // With no format yet this hides both choices. It has to follow addPictureChoices, which puts
    // them into the parents that get hidden.
    showChoicesFor(std::nullopt);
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
    // The row height includes the padding from the style sheet and is read from row 0, so the
    // style and the items must be in place first.
    formats_->setFixedHeight(formats_->sizeHintForRow(0) * formats_->count());
    form.addWidget(formats_);
    connect(formats_, &QListWidget::itemSelectionChanged, this, [this] { followSelection(); });
}

// The first entries keep today's picture: one pixel per pixel of the drawing, transparent.
void ExportDialog::addPictureChoices(DialogForm& form) {
    scale_->setObjectName(QStringLiteral("scaleChoice"));
    scale_->addItems(scaleLabels());
    form.addLabeledWidget(QStringLiteral("Scale"), scale_);
    background_->setObjectName(QStringLiteral("backgroundChoice"));
    background_->addItems({QStringLiteral("Transparent"), QStringLiteral("White")});
    form.addLabeledWidget(QStringLiteral("Background"), background_);
}

// Each choice is shown with its label, which the form keeps in the widget around it.
void ExportDialog::showChoicesFor(std::optional<ExportFormat> format) {
    // An empty optional equals no format, so both choices stay hidden until a row is selected.
    const bool picture = format == ExportFormat::PNG || format == ExportFormat::JPG;
    scale_->parentWidget()->setVisible(picture);
    background_->parentWidget()->setVisible(format == ExportFormat::PNG);
}

// A Ctrl+click on the chosen row would clear the selection; the choice stays instead.
void ExportDialog::followSelection() {
    const QList<QListWidgetItem*> selected = formats_->selectedItems();
    if (selected.isEmpty()) {
        // Selecting the row again emits the signal once more; that second pass finds a selection
        // and sets the same format.
        if (format_)
            formats_->item(rowOf(*format_))->setSelected(true);
        return;
    }
    format_ = formats[formats_->row(selected.first())];
    showChoicesFor(format_);
    exportButton_->setEnabled(true);
}

void ExportDialog::startExport() {
    if (!format_)
        return;
    ExportSettings settings;
    settings.format = *format_;
    // A scale picked for PNG stays in its hidden drop-down after a switch to SVG, so it is read
    // for picture formats only. Index 2, "3x", gives scale 3.
    if (*format_ == ExportFormat::PNG || *format_ == ExportFormat::JPG)
        settings.scale = scale_->currentIndex() + 1;
    if (*format_ == ExportFormat::PNG && background_->currentIndex() == 1)
        settings.background = Background::white;
    // The callback may lead to this dialog being deleted. The local copy keeps the function alive
    // while it runs, and the guarded pointer tells whether there is still a window to close.
    const QPointer<ExportDialog> alive(this);
    const ExportAction onExport = onExport_;
    onExport(settings);
    if (alive)
        window()->close();
}
