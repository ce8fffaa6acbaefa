/*
 * Draws a check box as text, track and thumb, while QCheckBox keeps the state and does the
 * toggling. sizeHint() and paintEvent() build on the same text width and constants, so a change to
 * the layout has to be made in both.
 */
#include "switch_box.h"

#include "theme/lmt_theme.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QSize trackSize{36, 14};
constexpr int thumbDiameter = 20;
constexpr int textGap = 12;

} // namespace

SwitchBox::SwitchBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

QSize SwitchBox::sizeHint() const {
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // A text 100 pixels wide asks for 100 + 12 + 36 + 10 = 158 pixels.
    return {textWidth + textGap + trackSize.width() + thumbDiameter / 2,
            std::max(thumbDiameter, fontMetrics().height()) + 8};
}

void SwitchBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(lmt_theme::text);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    painter.drawText(QRect(0, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());

    const QRectF track(textWidth + textGap, (height() - trackSize.height()) / 2.0,
                       trackSize.width(), trackSize.height());
    // When on, the track takes the thumb's colour at half opacity, so the thumb still stands out
    // from it.
    QColor trackColor = isChecked() ? lmt_theme::primary : lmt_theme::text;
    if (isChecked())
        trackColor.setAlphaF(0.5f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    // Measured from the track's left edge, the thumb's centre lies at 6 when off and at 26 when
    // on.
    const double thumbX =
        isChecked() ? track.right() - thumbDiameter / 2.0 : track.left() + thumbDiameter / 2.0 - 4;
    painter.setBrush(lmt_theme::primary);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    // The radius is 9 instead of 10, which leaves room for the outline within the thumb's
    // diameter.
    painter.drawEllipse(QPointF(thumbX, track.center().y()), thumbDiameter / 2.0 - 1,
                        thumbDiameter / 2.0 - 1);
}
