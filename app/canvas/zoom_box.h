#pragma once

#include <QComboBox>

#include <optional>

class ViewNavigation;

// The zoom in percent, shown as it changes and typed or picked from the usual levels; "Fit
// page" fits the page in the window. Return applies what was typed; what is no zoom puts the
// shown one back.
class ZoomBox : public QComboBox {
    Q_OBJECT

public:
    explicit ZoomBox(ViewNavigation& navigation, QWidget* parent = nullptr);

    static QString percentText(double zoom);
    // "150", "150 %", "150%" and "12,5 %" are zooms; the result is the factor, 1.5 for 150.
    static std::optional<double> parsePercent(const QString& text);

signals:
    // A zoom was chosen here: the canvas may take the keys back.
    void chosen();

private:
    void applyTyped();
    void applyPicked(int index);
    void showZoom();

    ViewNavigation& navigation_;
};
