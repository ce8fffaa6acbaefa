#pragma once

#include "canvas/view_transform.h"

#include <QObject>
#include <QSizeF>

#include <optional>

// Where the page lies in the canvas's viewport and how large it is shown: the view transform
// kept within reach of the page, and the ways a person moves it. It knows no widget; the
// canvas tells it the viewport's size and the page's, and scroll bars and rulers follow it.
class ViewNavigation : public QObject {
    Q_OBJECT

public:
    // The room left before the page's start and after its end, in screen pixels: at least
    // its border's.
    void setMargins(double before, double after);

    const ViewTransform& transform() const { return view_; }
    double zoom() const { return view_.zoom(); }
    QSizeF page() const { return page_; }
    QSizeF viewport() const { return viewport_; }

    void setPage(QSizeF page);
    // The first viewport that can show anything places the page: fitted when it is larger
    // than the viewport, else at 100 %.
    void setViewport(QSizeF viewport);

    // Zooms so that the document point under anchor (viewport pixels) stays under it, as far
    // as the page's margins allow.
    void zoomAbout(double zoom, QPointF anchor);
    void zoomBy(double factor, QPointF anchor);
    // The zoom, about the viewport's centre.
    void zoomTo(double zoom);
    // The next usual level, about the viewport's centre.
    void zoomIn();
    void zoomOut();
    // The whole page in the viewport.
    void fitPage();
    // 100 %, about the viewport's centre.
    void showActualSize();

    // Where the document's origin lies in the viewport.
    void scrollTo(QPointF offset);
    void scrollBy(QPointF delta);

    // What scroll bars show: the page at its zoom with its margins, and how far into that the
    // viewport starts.
    QSizeF scrollExtent() const;
    QPointF scrollPosition() const;
    // Scrolls to where scroll bars at position show the page.
    void scrollToPosition(QPointF position);

signals:
    // The zoom, the offset, the page or the viewport changed.
    void changed();
    void zoomChanged(double zoom);

private:
    QPointF centre() const;
    // Shows next, kept within reach of the page, and goes on from there. Whether the view
    // changed, which it then tells.
    bool apply(const ViewTransform& next);
    // Shows next kept within reach of the page, but goes on from next itself.
    bool show(const ViewTransform& next);
    // Shows the view again for a new viewport, page or margins.
    bool refresh();
    void confine(ViewTransform& view) const;

    double before_ = 1;
    double after_ = 1;
    // What the canvas shows: its offset in whole pixels, so that what is painted for one offset
    // lands on whole pixels at every other.
    ViewTransform view_{QPointF(before_, before_)};
    // What the view would be without rounding, and without the page's margins while zooms
    // about one point follow each other, and that point: a zoom about it goes on from there.
    ViewTransform exact_ = view_;
    std::optional<QPointF> zoomAnchor_;
    QSizeF page_;
    QSizeF viewport_;
    bool placed_ = false;
};
