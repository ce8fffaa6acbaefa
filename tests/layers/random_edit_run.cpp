/*
 * Drives a RandomEditSession one operation at a time and checks the drawing after each. The first
 * problem, whether a broken rule or a thrown exception, ends the run and is returned with the
 * seed, the operation's index and the log so far. A run without problems returns nothing.
 */
#include "random_edit_run.h"

#include "random_edit_checks.h"
#include "random_edit_session.h"

#include <exception>

namespace testing {
namespace {

// Saving, reading back and painting twice costs far more than an edit.
constexpr int kRoundTripEvery = 25;

// A check runs only while those before it found nothing, so the text returned is that of the first
// failure.
QString problemAfter(RandomEditSession& session, int index, bool last) {
    using namespace edit_checks;
    LayerManager& layers = session.layers();
    QString problem = nonFiniteNumbers(layers);
    if (problem.isEmpty())
        problem = misplacedSteps(layers);
    if (problem.isEmpty() && session.justSaved())
        problem = reopenedFile(QString::fromLatin1(RandomEditSession::kDocumentName),
                               session.savedLayers());
    // Counted from 1: the round trip follows the operations with index 24, 49 and so on, and also
    // the last one.
    if (problem.isEmpty() && (last || (index + 1) % kRoundTripEvery == 0)) {
        problem = roundTrip(session.models().documents.documentInfo(), layers.layers());
        // Comes last because it undoes and redoes steps on the live layers.
        if (problem.isEmpty() && !session.layerDialogOpen())
            problem = undoThenRedo(layers, session.stepEditsSinceSave());
    }
    return problem;
}

} // namespace

QString RandomEditFailure::report() const {
    QString text = QStringLiteral("seed %1 failed at operation %2: %3\noperations:\n")
                       .arg(seed)
                       .arg(operation)
                       .arg(problem);
    for (int i = 0; i < log.size(); ++i)
        text += QStringLiteral("  %1 %2\n").arg(i, 5).arg(log[i]);
    return text;
}

std::optional<RandomEditFailure> runRandomEdits(quint64 seed, int count, const QString& picture) {
    RandomEditSession session(seed, picture);
    for (int index = 0; index < count; ++index) {
        QString problem;
        try {
            session.performOne();
            problem = problemAfter(session, index, index + 1 == count);
        } catch (const std::exception& error) {
            problem = QStringLiteral("threw: ") + QString::fromUtf8(error.what());
        }
        if (!problem.isEmpty())
            return RandomEditFailure{seed, index, problem, session.log()};
    }
    return std::nullopt;
}

} // namespace testing
