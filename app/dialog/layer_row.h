#pragma once

#include <QWidget>

class QToolButton;
class QVBoxLayout;

// One layer in the layer manager dialog: "Layer n", which opens and closes the layer's list of
// steps, and its buttons to move it up or down, show or hide, lock or unlock and delete it.
class LayerRow : public QWidget {
    Q_OBJECT

public:
    LayerRow(int index, int count, bool isVisible, bool isLocked, bool expanded,
             QWidget* parent = nullptr);

    // Adds a row under the layer, shown while the layer is expanded.
    void addStepRow(QWidget* row);

signals:
    void expandToggled(bool expanded);
    void moveUpClicked();
    void moveDownClicked();
    void visibilityClicked();
    void lockClicked();
    void deleteClicked();

private:
    QToolButton* addButton(const QString& name, const QString& icon, const QString& toolTip);

    QWidget* header_;
    QWidget* steps_;
    QVBoxLayout* stepLayout_;
};
