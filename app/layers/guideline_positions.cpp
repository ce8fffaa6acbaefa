/*
 * Turns guideline positions into comma-separated text and back, and cleans edits made to that
 * text. parse keeps a place for unreadable pieces, so the positions stay in step with the pieces.
 */
#include "layers/guideline_positions.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace guideline_positions {

namespace {

bool isAllowed(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u',';
}

int readPosition(const QString& piece) {
    bool ok = false;
    const qlonglong value = piece.trimmed().toLongLong(&ok);
    // 3000000000 fits a qlonglong but not an int; without the range check the cast would change
    // its value.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return unreadable;
    return static_cast<int>(value);
}

} // namespace

QString toText(const QList<int>& positions) {
    QStringList pieces;
    for (int position : positions)
        pieces.append(QString::number(position));
    return pieces.join(u',');
}

QList<int> parse(const QString& text) {
    QList<int> positions;
    for (const QString& piece : text.split(u','))
        positions.append(readPosition(piece));
    return positions;
}

QString filterInserted(const QString& before, const QString& after, int& cursor) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Stopping at shorter - prefix keeps a character from counting on both sides: from 11 to 111
    // the prefix is 2, the suffix 0.
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    QString kept;
    std::copy_if(inserted.begin(), inserted.end(), std::back_inserter(kept), isAllowed);
    const auto removed = static_cast<int>(inserted.size() - kept.size());
    // When 10,20 becomes 10,a5b20 with the cursor at 6, the prefix is 3 and two characters go, so
    // the cursor moves to 4, just after the 5.
    if (cursor > prefix)
        cursor = std::max(static_cast<int>(prefix), cursor - removed);
    return after.left(prefix) + kept + after.right(suffix);
}

} // namespace guideline_positions
