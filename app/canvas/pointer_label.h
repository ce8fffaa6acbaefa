#pragma once

#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

// A few words beside the pointer while a drag lasts, such as a shape's size or a guide's
// position, on a light box that keeps them readable over any drawing.
namespace pointer_label {

// Below and to the right of pointer, unless that leaves a widget of size within; empty for no
// text.
QRect place(const QFontMetrics& metrics, const QString& text, QPoint pointer, QSize within);
void paint(QPainter& painter, const QRect& area, const QString& text);

} // namespace pointer_label
