#pragma once

#include <QFrame>
#include <QList>

class QComboBox;

// One step in the layer manager dialog: "Step n" with the step's kind below, highlighted while
// selected, and a drop-down that moves the step to another layer. A click on the row selects it.
class StepRow : public QFrame {
    Q_OBJECT

public:
    // targetLayers: the indexes of the layers the step may move to, in list order.
    StepRow(int number, const QString& kind, bool selected, QList<int> targetLayers,
            QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }

signals:
    void tapped();
    void moveChosen(int layerIndex);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QComboBox* makeMoveBox();

    bool selected_;
    QList<int> targetLayers_;
};
