#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

// Re-applies the title-bar theme when the user changes the colour settings while the program
// runs; Windows tells every top-level window with a colour or setting change message.
class TitleBarThemeFilter : public QAbstractNativeEventFilter {
public:
    explicit TitleBarThemeFilter(QWidget* window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
};
