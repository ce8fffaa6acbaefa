#pragma once

#include "drawing/painting_style.h"
#include "platform/observable.h"
#include "settings/drawing_tool.h"

#include <QString>
#include <QtGlobal>

// The tool and the parameters the next object is drawn with, plus the document's saved flag.
// Only the named operations (setColor ... markUnsaved) notify. The plain set... setters store
// without notifying: the preference dialogs write several of those fields in a row and then
// notify once, so that listeners see them all changed together.
class DrawingSettings : public Observable {
    Q_OBJECT

public:
    using Observable::Observable;

    PaintingStyle paintingStyle() const { return paintingStyle_; }
    quint32 selectedColor() const { return selectedColor_; }
    double strokeWidth() const { return strokeWidth_; }
    // The eraser keeps a width of its own: erasing must not thin or thicken the pen.
    double eraserWidth() const { return eraserWidth_; }
    DrawingTool selectedTool() const { return selectedTool_; }
    bool isSaved() const { return isSaved_; }
    double imageWidth() const { return imageWidth_; }
    double imageHeight() const { return imageHeight_; }
    quint32 contourColor() const { return contourColor_; }
    double contourWidth() const { return contourWidth_; }
    double radiusX() const { return radiusX_; }
    double radiusY() const { return radiusY_; }
    double lineAngle() const { return lineAngle_; }
    qint64 polygonWidth() const { return polygonWidth_; }
    qint64 polygonHeight() const { return polygonHeight_; }
    qint64 numberOfSides() const { return numberOfSides_; }
    qint64 lineLength() const { return lineLength_; }
    const QString& fontFamily() const { return fontFamily_; }
    double fontSize() const { return fontSize_; }
    const QString& text() const { return text_; }
    TextAlign textAlign() const { return textAlign_; }
    qint64 starInnerRadius() const { return starInnerRadius_; }
    qint64 starOuterRadius() const { return starOuterRadius_; }
    const QString& imagePath() const { return imagePath_; }

    void setColor(quint32 color);
    void updateContourColor(quint32 color);
    void setImagePath(const QString& path);
    void setDrawingTool(DrawingTool tool);
    void setText(const QString& text);
    void updateTextSize(double size);
    void updateTextFont(const QString& family);
    void markSaved();
    // Every change of the drawing passes here; it also emits drawingChanged.
    void markUnsaved();

    void setPaintingStyle(PaintingStyle style) { paintingStyle_ = style; }
    // The preference dialogs store a tool and a colour among their other values before they
    // notify; setDrawingTool and setColor are the notifying forms.
    void setSelectedTool(DrawingTool tool) { selectedTool_ = tool; }
    void setSelectedColor(quint32 color) { selectedColor_ = color; }
    void setStrokeWidth(double width) { strokeWidth_ = width; }
    void setEraserWidth(double width) { eraserWidth_ = width; }
    void setImageWidth(double width) { imageWidth_ = width; }
    void setImageHeight(double height) { imageHeight_ = height; }
    void setContourWidth(double width) { contourWidth_ = width; }
    void setRadiusX(double radius) { radiusX_ = radius; }
    void setRadiusY(double radius) { radiusY_ = radius; }
    void setLineAngle(double degrees) { lineAngle_ = degrees; }
    void setPolygonWidth(qint64 width) { polygonWidth_ = width; }
    void setPolygonHeight(qint64 height) { polygonHeight_ = height; }
    void setNumberOfSides(qint64 sides) { numberOfSides_ = sides; }
    void setLineLength(qint64 length) { lineLength_ = length; }
    void setStarInnerRadius(qint64 radius) { starInnerRadius_ = radius; }
    void setStarOuterRadius(qint64 radius) { starOuterRadius_ = radius; }
    void setTextAlign(TextAlign align) { textAlign_ = align; }

signals:
    // The drawing changed, apart from any other setting: work a save would keep.
    void drawingChanged();

private:
    PaintingStyle paintingStyle_ = PaintingStyle::stroke;
    quint32 selectedColor_ = 0xFF000000;
    double strokeWidth_ = 1.0;
    double eraserWidth_ = 10.0;
    DrawingTool selectedTool_ = DrawingTool::none;
    bool isSaved_ = true;
    double imageWidth_ = 100.0;
    double imageHeight_ = 100.0;
    quint32 contourColor_ = 0xFF000000;
    double contourWidth_ = 1.0;
    double radiusX_ = 30.0;
    double radiusY_ = 20.0;
    double lineAngle_ = 180.0;
    qint64 polygonWidth_ = 25;
    qint64 polygonHeight_ = 25;
    qint64 numberOfSides_ = 3;
    qint64 lineLength_ = 10;
    QString fontFamily_ = QStringLiteral("Arial");
    double fontSize_ = 16.0;
    QString text_;
    TextAlign textAlign_ = TextAlign::center;
    qint64 starInnerRadius_ = 30;
    qint64 starOuterRadius_ = 60;
    QString imagePath_;
};
