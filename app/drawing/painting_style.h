#pragma once

enum class PaintingStyle { fill, stroke };
enum class TextAlign { left, right, center, justify, start, end };
