#pragma once

#include <QWidget>

class GuidelinesProvider;
class LabeledField;

// Edits the guideline positions as comma-separated whole numbers. "Save" sets both lists,
// "Clear All" removes every guideline at once and keeps the dialog open, "Cancel" keeps what
// is set. Only digits and commas can be typed.
class GuidelinesDialog : public QWidget {
    Q_OBJECT

public:
    explicit GuidelinesDialog(GuidelinesProvider& guidelines, QWidget* parent = nullptr);

private:
    void save();
    void clearAll();

    GuidelinesProvider& guidelines_;
    LabeledField* horizontal_;
    LabeledField* vertical_;
};
