#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace testing {

// Where a run of random edits first broke a rule, with the operations that led there.
struct RandomEditFailure {
    quint64 seed;
    int operation; // counted from 0
    QString problem;
    QStringList log;

    QString report() const;
};

// Edits a fresh drawing with count operations from seed, checking the rules after each one:
// the cheap ones every time, the save and reopen ones at every save and every few operations.
std::optional<RandomEditFailure> runRandomEdits(quint64 seed, int count, const QString& picture);

} // namespace testing
