#pragma once

// Where the main window opens: at (10, 10), 1280 x 720, in logical pixels. The toolkit places
// it in logical pixels; physicalGeometry() is what that becomes on a monitor of a given DPI.
namespace window_geometry {

struct Rect {
    int x;
    int y;
    int width;
    int height;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr Rect logical{10, 10, 1280, 720};

// Windows counts 96 DPI as one physical pixel per logical pixel; a partial pixel is cut off.
constexpr Rect physicalGeometry(const Rect& rect, int dpi) {
    const auto scaled = [dpi](int value) { return static_cast<int>(value * (dpi / 96.0)); };
    return {scaled(rect.x), scaled(rect.y), scaled(rect.width), scaled(rect.height)};
}

} // namespace window_geometry
