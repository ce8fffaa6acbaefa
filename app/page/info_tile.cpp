/*
 * Lays out one tile: a fixed box with the icon on the left, and the bold name above the
 * description on the right. The SVG is drawn into a pixmap once, when the tile is built, at the
 * pixel ratio the tile has then. A missing or invalid resource gives a null pixmap, and the box
 * keeps its size.
 */
#include "info_tile.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 50;
// Leaves one pixel free on each side of the icon: 52 - 50 = 2.
constexpr int kIconBox = 52;

QPixmap renderIcon(const QString& asset, qreal devicePixelRatio) {
    const QString resource = QStringLiteral(":/") + asset;
    if (!QFile::exists(resource))
        return {};
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return {};
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    // At a ratio of 2 this makes 100 x 100 real pixels, while the painter still works in 50 x 50
    // units because the pixmap knows its ratio.
    QPixmap pixmap(QSize(kIconSize, kIconSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined contents, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, kIconSize, kIconSize));
    return pixmap;
}

QLabel* textLabel(const QString& text, const char* objectName, const QString& style,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setStyleSheet(style);
    label->setWordWrap(true);
    return label;
}

} // namespace

InfoTile::InfoTile(const QString& icon, const QString& name, const QString& description,
                   QWidget* parent)
    : QWidget(parent), icon_(icon) {
    setObjectName(QStringLiteral("infoTile"));

    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("toolIcon"));
    iconLabel->setFixedSize(kIconBox, kIconBox);
    iconLabel->setAlignment(Qt::AlignCenter);
    iconLabel->setPixmap(renderIcon(icon, devicePixelRatioF()));

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(textLabel(
        name, "toolName",
        QStringLiteral("color: rgba(0, 0, 0, 222); font-size: 15px; font-weight: bold;"), this));
    text->addWidget(textLabel(description, "toolDescription",
                              QStringLiteral("color: rgba(0, 0, 0, 222); font-size: 12px;"), this));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(16);
    // Keeps the icon level with the name when the description runs over many lines.
    layout->addWidget(iconLabel, 0, Qt::AlignTop);
    layout->addLayout(text, 1);
}
