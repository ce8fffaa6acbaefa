#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class LabeledField;

// Asks for the name the document is saved under, starting from initialFileName, and hands it
// on exactly as typed, blanks included; an empty name is answered by a request for one.
class SaveDocDialog : public QWidget {
    Q_OBJECT

public:
    // Returns whether the document was saved; only then does the dialog close. The action may
    // ask before replacing another document and close the dialog itself later.
    using SaveAction = std::function<bool(const QString& name)>;

    SaveDocDialog(SaveAction onSave, const QString& initialFileName, QWidget* parent = nullptr);

private:
    void save();

    SaveAction onSave_;
    LabeledField* fileName_;
};
