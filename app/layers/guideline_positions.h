#pragma once

#include <QList>
#include <QString>

// The written form of guideline positions: whole numbers separated by commas.
namespace guideline_positions {

// A position that cannot be read: far enough left of and above the canvas to stay off the page.
constexpr int unreadable = -500;

QString toText(const QList<int>& positions);

// One position per comma-separated piece, in order; a piece that is no whole number (empty, or
// too large for a position) becomes unreadable, so an empty text gives one such position.
QList<int> parse(const QString& text);

// The text of an edit with every character that is neither a digit nor a comma taken out of
// what the edit inserted; the rest of before stays as it was. cursor moves with the removal.
QString filterInserted(const QString& before, const QString& after, int& cursor);

} // namespace guideline_positions
