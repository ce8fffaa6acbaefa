/*
 * Keeps an editable combo box in step with the zoom held by the navigation object. Typed text and
 * picked entries become a zoomTo or fitPage call, after which the text is rewritten from
 * navigation's zoom, as it also is on zoomChanged. The box stores no zoom of its own.
 */
#include "canvas/zoom_box.h"

#include "canvas/view_navigation.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr double kPickedLevels[] = {0.1, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0};

// The list entry that stands for fitting rather than for a zoom.
constexpr double kFitPage = 0;

} // namespace

ZoomBox::ZoomBox(ViewNavigation& navigation, QWidget* parent)
    : QComboBox(parent), navigation_(navigation) {
    setObjectName(QStringLiteral("zoomBox"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setToolTip(QStringLiteral("Zoom: type a percentage or pick one (Ctrl+Plus and Ctrl+Minus "
                              "zoom in and out, Ctrl+0 fits the page, Ctrl+1 shows 100 %)"));
    for (double level : kPickedLevels)
        addItem(percentText(level), level);
    addItem(QStringLiteral("Fit page"), kFitPage);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &ZoomBox::applyTyped);
    connect(this, &QComboBox::activated, this, &ZoomBox::applyPicked);
    connect(&navigation_, &ViewNavigation::zoomChanged, this, &ZoomBox::showZoom);
    // Adding the first item made it current, so the text would read 10 % without this call.
    showZoom();
}

QString ZoomBox::percentText(double zoom) {
    const double percent = zoom * 100;
    // One decimal below 100, none from there on: 0.125 gives 12.5 %, 1/3 gives 33.3 % and 1.5
    // gives 150 %.
    const double shown = percent < 100 ? std::round(percent * 10) / 10 : std::round(percent);
    return QString::number(shown) + QStringLiteral(" %");
}

std::optional<double> ZoomBox::parsePercent(const QString& text) {
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d+(?:[.,]\d*)?)\s*%?\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double percent = digits.toDouble(&ok);
    // Zero and numbers too large for a double end here; a minus sign already fails the pattern.
    if (!ok || !(percent > 0))
        return std::nullopt;
    return percent / 100;
}

void ZoomBox::applyTyped() {
    if (const std::optional<double> zoom = parsePercent(currentText()))
        navigation_.zoomTo(*zoom);
    showZoom();
    emit chosen();
}

void ZoomBox::applyPicked(int index) {
    const double level = itemData(index).toDouble();
    // Exact comparison works because the entry carries this same constant, and the picked levels
    // start at 0.1.
    if (level == kFitPage)
        navigation_.fitPage();
    else
        navigation_.zoomTo(level);
    showZoom();
    emit chosen();
}

void ZoomBox::showZoom() {
    setEditText(percentText(navigation_.zoom()));
}
