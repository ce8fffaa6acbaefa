/*
 * Draws a sample text through TextLayout; sizeHint and paintEvent build the same layout from the
 * stored family and size, so the measured and painted text agree.
 */
#include "font_preview.h"

#include "render/text_layout.h"
#include "theme/lmt_theme.h"

#include <QPainter>

#include <cmath>

FontPreview::FontPreview(const QString& sample, QWidget* parent)
    : QWidget(parent), sample_(sample) {}

void FontPreview::showIn(const QString& family, double size) {
    family_ = family;
    size_ = size;
    // The size hint depends on family and size, so the surrounding layout has to ask for it again.
    updateGeometry();
    update();
}

QSize FontPreview::sizeHint() const {
    const TextLayout layout(sample_, family_, size_, TextAlign::left);
    // toSize rounds to the nearest pixel, so a width of 40.4 becomes 40; the extra pixel makes it
    // 41 and keeps the edge from being cut.
    return layout.size().toSize().grownBy({0, 0, 1, 1});
}

void FontPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(lmt_theme::text);
    const TextLayout layout(sample_, family_, size_, TextAlign::left);
    layout.draw(painter, {0.0, 0.0});
}
