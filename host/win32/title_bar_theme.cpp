/*
 * Reads the light or dark choice from the registry, turns it into a decision and hands that to the
 * window manager. Nothing is cached, so calling updateTheme again picks up a changed setting.
 */
#include "title_bar_theme.h"

#include <dwmapi.h>

namespace win32 {
namespace {

// Older SDKs lack the name of the immersive dark mode attribute.
constexpr DWORD immersiveDarkModeAttribute = 20;

} // namespace

std::optional<DWORD> appsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The flag makes a value of another type fail, so it counts as missing.
    const LSTATUS status = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<bool> darkTitleBar(std::optional<DWORD> appsUseLightTheme) {
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

void updateTheme(HWND window) {
    const std::optional<bool> dark = darkTitleBar(appsUseLightTheme());
    if (!dark)
        return;
    // The attribute is a BOOL, whose size differs from that of a C++ bool.
    const BOOL enabled = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, immersiveDarkModeAttribute, &enabled, sizeof(enabled));
}

} // namespace win32
