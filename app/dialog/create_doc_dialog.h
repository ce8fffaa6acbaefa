#pragma once

#include "dialog/size_rule.h"
#include "drawing/doc_info.h"

#include <QSizeF>
#include <QWidget>

#include <functional>

class DialogForm;
class LabeledField;
class QComboBox;
class QLabel;
class SwitchBox;

// Asks for the title, page format and orientation of a new document, or for the width, height
// and unit of a custom page. A custom size is checked against the size rule when "Create" is
// pressed, never while typing; its errors stay under the fields until the next press.
class CreateDocumentDialog : public QWidget {
    Q_OBJECT

public:
    // The canvas size of a page format other than custom.
    using CanvasSizeFor = std::function<QSizeF(const DocumentInfo&)>;
    using CreateAction = std::function<void(const DocumentInfo&)>;

    // maxCanvasSize: the canvas the format max gives in the current orientation, which bounds
    // a custom size.
    CreateDocumentDialog(QSizeF maxCanvasSize, CanvasSizeFor canvasSizeFor, CreateAction onCreate,
                         QWidget* parent = nullptr);

private:
    void addFormatChoice(DialogForm& form);
    void addCustomSize(DialogForm& form);
    void selectFormat(Format format);
    void showFormatControls();
    bool checkCustomSize();
    DocumentInfo documentInfo() const;
    void create();

    SizeRule sizeRule_;
    CanvasSizeFor canvasSizeFor_;
    CreateAction onCreate_;
    Format format_ = Format::a4;
    QString unit_ = QStringLiteral("px");
    bool landscape_ = false;
    LabeledField* title_;
    SwitchBox* landscapeSwitch_;
    QLabel* maxValues_;
    LabeledField* width_;
    LabeledField* height_;
    QComboBox* unitBox_;
};
