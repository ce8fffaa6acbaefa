#include "canvas/view_navigation.h"

#include <cmath>

// A new viewport, page or margins keep a zoom about one point going: scroll bars that appear
// as the page grows must not end it.
void ViewNavigation::setMargins(double before, double after) {
    before_ = before;
    after_ = after;
    refresh();
}

void ViewNavigation::setPage(QSizeF page) {
    if (page == page_)
        return;
    page_ = page;
    if (!refresh())
        emit changed();
}

void ViewNavigation::setViewport(QSizeF viewport) {
    if (viewport == viewport_)
        return;
    viewport_ = viewport;
    const bool canShow = !viewport.isEmpty() && !page_.isEmpty();
    if (!placed_ && canShow) {
        placed_ = true;
        const QSizeF needed = page_ + QSizeF(before_ + after_, before_ + after_);
        if (needed.width() > viewport.width() || needed.height() > viewport.height()) {
            fitPage();
            return;
        }
    }
    if (!refresh())
        emit changed();
}

// The first zoom about a point holds what the person sees there; zooms about the same point
// that follow hold the same document point, unrounded and where the page's margins held the
// view back, so that once they let it the point is under the anchor again.
void ViewNavigation::zoomAbout(double zoom, QPointF anchor) {
    ViewTransform next = zoomAnchor_ == anchor ? exact_ : view_;
    next.zoomAbout(zoom, anchor);
    show(next);
    zoomAnchor_ = anchor;
}

void ViewNavigation::zoomBy(double factor, QPointF anchor) {
    if (std::isfinite(factor) && factor > 0)
        zoomAbout(view_.zoom() * factor, anchor);
}

void ViewNavigation::zoomTo(double zoom) {
    zoomAbout(zoom, centre());
}

void ViewNavigation::zoomIn() {
    zoomTo(ViewTransform::nextLevel(view_.zoom()));
}

void ViewNavigation::zoomOut() {
    zoomTo(ViewTransform::previousLevel(view_.zoom()));
}

void ViewNavigation::fitPage() {
    ViewTransform next = exact_;
    next.fit(page_, viewport_ - QSizeF(before_ + after_, before_ + after_), 0);
    apply(next);
}

void ViewNavigation::showActualSize() {
    zoomTo(1.0);
}

void ViewNavigation::scrollTo(QPointF offset) {
    ViewTransform next = exact_;
    next.setOffset(offset);
    apply(next);
}

void ViewNavigation::scrollBy(QPointF delta) {
    scrollTo(view_.offset() + delta);
}

QSizeF ViewNavigation::scrollExtent() const {
    return page_ * view_.zoom() + QSizeF(before_ + after_, before_ + after_);
}

QPointF ViewNavigation::scrollPosition() const {
    return QPointF(before_, before_) - view_.offset();
}

void ViewNavigation::scrollToPosition(QPointF position) {
    scrollTo(QPointF(before_, before_) - position);
}

QPointF ViewNavigation::centre() const {
    return QPointF(viewport_.width() / 2, viewport_.height() / 2);
}

void ViewNavigation::confine(ViewTransform& view) const {
    view.confine(page_, viewport_, before_, after_);
}

bool ViewNavigation::refresh() {
    return zoomAnchor_ ? show(exact_) : apply(exact_);
}

bool ViewNavigation::apply(const ViewTransform& next) {
    zoomAnchor_.reset();
    ViewTransform confined = next;
    confine(confined);
    return show(confined);
}

bool ViewNavigation::show(const ViewTransform& next) {
    exact_ = next;
    ViewTransform shown = next;
    confine(shown);
    shown.setOffset(QPointF(std::round(shown.offset().x()), std::round(shown.offset().y())));
    const bool zoomed = shown.zoom() != view_.zoom();
    if (!zoomed && shown.offset() == view_.offset())
        return false;
    view_ = shown;
    emit changed();
    if (zoomed)
        emit zoomChanged(view_.zoom());
    return true;
}
