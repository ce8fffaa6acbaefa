/*
 * Collects the input for a new document and turns it into a DocumentInfo for the caller's action.
 * The constructor builds the controls for page formats and custom sizes together, and
 * showFormatControls shows the set that suits format_. Format, unit and orientation are mirrored
 * in members as they change, while title and size are read from their fields on creation. create
 * then checks a custom size, assembles the info, runs the action and closes the window.
 */
#include "create_doc_dialog.h"

#include "dialog/dialog_form.h"
#include "dialog/number_text.h"
#include "dialog/switch_box.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// The drop-down lists the formats in this order, and its row index is used directly to look up the
// format here.
constexpr Format formats[] = {Format::a5,         Format::a4,          Format::a3,
                              Format::sixteenTen, Format::sixteenNine, Format::fourThree,
                              Format::threeTwo,   Format::custom,      Format::max};

// "A4", "SixteenNine": the format's name with its first letter upper-cased.
QString formatLabel(Format format) {
    QString name = formatToString(format);
    name[0] = name[0].toUpper();
    return name;
}

} // namespace

CreateDocumentDialog::CreateDocumentDialog(QSizeF maxCanvasSize, CanvasSizeFor canvasSizeFor,
                                           CreateAction onCreate, QWidget* parent)
    : QWidget(parent), sizeRule_(maxCanvasSize), canvasSizeFor_(std::move(canvasSizeFor)),
      onCreate_(std::move(onCreate)) {
    DialogForm form(*this, QStringLiteral("New Art Work"), DialogForm::ButtonPlacement::atBothEnds);
    title_ = form.addTextField(QStringLiteral("titleField"), QStringLiteral("Title"), QString());
    addFormatChoice(form);
    landscapeSwitch_ =
        form.addSwitch(QStringLiteral("landscapeSwitch"), QStringLiteral("Landscape"));
    addCustomSize(form);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    auto* createButton =
        form.addDefaultButton(QStringLiteral("createButton"), QStringLiteral("Create"));
    // Needs all the controls above to exist; this first call hides the custom ones, as format_
    // starts at a4.
    showFormatControls();

    connect(landscapeSwitch_, &SwitchBox::toggled, this, [this](bool on) { landscape_ = on; });
    // A plain default button, because a confirm button would close the window even when the size
    // check fails.
    connect(createButton, &QPushButton::clicked, this, [this] { create(); });
}

void CreateDocumentDialog::addFormatChoice(DialogForm& form) {
    QStringList labels;
    for (Format format : formats)
        labels.append(formatLabel(format));
    auto* box = form.addDropDown(QStringLiteral("formatBox"), labels);
    // Set before the connection below, so selectFormat does not run while the size fields are
    // still unset.
    box->setCurrentIndex(labels.indexOf(formatLabel(format_)));
    connect(box, &QComboBox::currentIndexChanged, this,
            [this](int index) { selectFormat(formats[index]); });
}

void CreateDocumentDialog::addCustomSize(DialogForm& form) {
    maxValues_ = new QLabel(sizeRule_.maxValuesText());
    maxValues_->setObjectName(QStringLiteral("maxValuesLabel"));
    maxValues_->setWordWrap(true);
    form.addWidget(maxValues_);
    width_ = form.addField(QStringLiteral("widthField"), QStringLiteral("Width"), QString());
    height_ = form.addField(QStringLiteral("heightField"), QStringLiteral("Height"), QString());
    unitBox_ = form.addDropDown(QStringLiteral("unitBox"),
                                {QStringLiteral("px"), QStringLiteral("cm"), QStringLiteral("mm")});
    // unit_ starts as px, the first entry, so box and member agree before any change is signalled.
    connect(unitBox_, &QComboBox::currentTextChanged, this,
            [this](const QString& unit) { unit_ = unit; });
}

// The size fields come back empty and without errors each time custom is chosen again.
void CreateDocumentDialog::selectFormat(Format format) {
    format_ = format;
    if (format_ == Format::custom) {
        for (LabeledField* field : {width_, height_}) {
            field->setText(QString());
            field->setError(QString());
        }
    }
    showFormatControls();
}

void CreateDocumentDialog::showFormatControls() {
    const bool custom = format_ == Format::custom;
    // Hiding the switch leaves landscape_ as it was, so going back from custom restores the
    // earlier orientation.
    landscapeSwitch_->setVisible(!custom);
    maxValues_->setVisible(custom);
    width_->setVisible(custom);
    height_->setVisible(custom);
    unitBox_->setVisible(custom);
}

bool CreateDocumentDialog::checkCustomSize() {
    const QString width = width_->text();
    const QString height = height_->text();
    // Each side is checked together with the other, and both results are taken before they are
    // combined, so one press can show an error under both fields.
    const QString widthError = sizeRule_.error(SizeRule::Side::width, width, height);
    const QString heightError = sizeRule_.error(SizeRule::Side::height, height, width);
    width_->setError(widthError);
    height_->setError(heightError);
    return widthError.isEmpty() && heightError.isEmpty();
}

// A custom page keeps its numbers as entered, in its unit, and lies the way its sides do; any
// other format takes the canvas size of its format and orientation.
DocumentInfo CreateDocumentDialog::documentInfo() const {
    DocumentInfo info;
    info.title = title_->text();
    info.selectedFormat = format_;
    info.unit = unit_;
    info.isLandscape = landscape_;
    if (format_ == Format::custom) {
        info.canvasWidth = decimalValue(width_->text()).value_or(0.0);
        info.canvasHeight = decimalValue(height_->text()).value_or(0.0);
        // 30 by 20 is landscape; 20 by 30 and a square 20 by 20 are not.
        info.isLandscape = info.canvasWidth > info.canvasHeight;
    } else {
        // The callback gets title, format, unit and orientation already filled in, but not yet the
        // canvas size it is asked for.
        const QSizeF size = canvasSizeFor_(info);
        info.canvasWidth = size.width();
        info.canvasHeight = size.height();
    }
    return info;
}

void CreateDocumentDialog::create() {
    if (format_ == Format::custom && !checkCustomSize())
        return;
    const DocumentInfo info = documentInfo();
    // The action may take down the dialog and its frame, replacing the page they belong to.
    const QPointer<CreateDocumentDialog> alive(this);
    // The local copy keeps the callable alive while it runs, even if it destroys the dialog and
    // the member with it.
    const CreateAction onCreate = onCreate_;
    onCreate(info);
    if (alive)
        window()->close();
}
