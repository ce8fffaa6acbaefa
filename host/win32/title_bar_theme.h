#pragma once

#include <optional>
#include <windows.h>

// The title bar follows the user's app theme (Settings > Personalisation > Colours), which
// Windows does not apply to a program's title bar by itself.
namespace win32 {

// The "AppsUseLightTheme" value of the current user, none when it cannot be read.
std::optional<DWORD> appsUseLightTheme();

// Dark for 0, light for any other value, no decision when the value is missing.
std::optional<bool> darkTitleBar(std::optional<DWORD> appsUseLightTheme);

// Applies the user's theme to the window's title bar; a missing value leaves it alone.
void updateTheme(HWND window);

} // namespace win32
