#include "dialog_frame.h"

#include "page/lmt_theme.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

DialogFrame::DialogFrame(QWidget* content, QSize size, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), content_(content) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(lmt_theme::dialogMargin, lmt_theme::dialogMargin,
                               lmt_theme::dialogMargin, lmt_theme::dialogMargin);
    layout->addWidget(content);
    setFixedSize(size + QSize(2 * lmt_theme::dialogMargin, 2 * lmt_theme::dialogMargin));
    connect(content, &QObject::destroyed, this, [this] { content_ = nullptr; });
}

void DialogFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()), lmt_theme::dialogCornerRadius,
                         lmt_theme::dialogCornerRadius);
    painter.fillPath(frame, lmt_theme::pageBackground);
}

void DialogFrame::showEvent(QShowEvent* event) {
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
}

void DialogFrame::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !parentWidget())
        return false;
    const auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != parentWidget()->window())
        return false;
    close();
    return true;
}
