#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;

// Lists the saved documents, the first one chosen, and hands the chosen name to the open
// action. Without a name to hand on, "Öffnen" only asks for one.
class OpenDocDialog : public QWidget {
    Q_OBJECT

public:
    // Returns whether the document was opened; only then does the dialog close.
    using OpenAction = std::function<bool(const QString& name)>;

    explicit OpenDocDialog(OpenAction onOpen, QWidget* parent = nullptr);

private:
    void open();

    OpenAction onOpen_;
    QComboBox* documents_;
};
