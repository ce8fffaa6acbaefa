/*
 * Themes the title bar once on construction and again when a native message to the window reports
 * a colour change. It returns false throughout, so Qt still handles the messages.
 */
#include "title_bar_theme_filter.h"

#include "title_bar_theme.h"

#include <cwchar>

namespace {

bool changesColours(const MSG& message) {
    if (message.message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    // A theme switch arrives as a setting change naming the "ImmersiveColorSet" area.
    const auto* area = reinterpret_cast<const wchar_t*>(message.lParam);
    // lParam is read as text only for WM_SETTINGCHANGE; elsewhere it need not be a pointer.
    return message.message == WM_SETTINGCHANGE && area &&
           std::wcscmp(area, L"ImmersiveColorSet") == 0;
}

} // namespace

TitleBarThemeFilter::TitleBarThemeFilter(QWidget* window) : window_(window) {
    win32::updateTheme(reinterpret_cast<HWND>(window->winId()));
}

bool TitleBarThemeFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // window_ becomes null once the widget is destroyed; winId() must not be called then.
    if (eventType != "windows_generic_MSG" || !window_)
        return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    const auto handle = reinterpret_cast<HWND>(window_->winId());
    if (msg.hwnd == handle && changesColours(msg))
        win32::updateTheme(handle);
    return false;
}
