#pragma once

#include <QByteArray>
#include <QImage>

// A PNG file of the picture: 8-bit straight RGBA, rows unfiltered and packed with the fastest
// deflate level, in parts packed side by side on every core. Throws std::runtime_error for
// a null picture or when packing fails.
namespace png_encoder {

QByteArray encode(const QImage& image);

} // namespace png_encoder
