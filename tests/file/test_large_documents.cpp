/*
 * Checks how document_writer writes layers of thousands of steps: the text must hold the same JSON
 * that a layer dumps in one piece, and a number that is not finite must be reported by the first
 * place where it stands. Both tests take their steps from one generated list and change or repeat
 * it as they need. The writer reports a bad number by throwing, and a helper turns that exception
 * into a string whose wording can be compared.
 */
#include "drawing/doc_info.h"
#include "drawing/text_entry_step.h"
#include "file/document_writer.h"
#include "support/steps.h"

#include <QTest>

#include <limits>
#include <stdexcept>

using namespace testing;

namespace {

// Enough steps that a layer is written in several runs at once.
constexpr int kManySteps = 5000;

StepList manySteps() {
    StepList steps;
    // Step i stands in column i % 500 of row i / 500: step 1234 is at (234, 2), and the 5000 steps
    // fill ten rows.
    for (int i = 0; i < kManySteps; ++i)
        steps.append(makePolygon(QPointF(i % 500, i / 500)));
    // A text that holds a tag, which is written escaped wherever it stands.
    steps[2500] = std::make_shared<TextEntryStep>(
        QPointF(1, 2), 0xFF000000, PaintingStyle::fill, 1.0, QStringLiteral("a</layers>b"),
        QStringLiteral("Roboto"), 12.0, TextAlign::left, QPointF(1, 2));
    return steps;
}

// An empty result means that nothing was thrown, and it fails both checks on the message.
QString failure(const QList<LayerPtr>& layers) {
    try {
        document_writer::documentText(initialDocumentInfo(), layers);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

class LargeDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void aLargeLayerIsWrittenAsItsWholeJson();
    void theFirstNumberThatIsNotFiniteIsNamed_data();
    void theFirstNumberThatIsNotFiniteIsNamed();
};

// The layer's text is exactly what its JSON dumps, every "<" escaped.
void LargeDocumentsTest::aLargeLayerIsWrittenAsItsWholeJson() {
    const auto layer = std::make_shared<Layer>(manySteps(), 500, 300, false, true);
    // The same layer goes in twice, so the comma between two layers is checked as well.
    const QByteArray text = document_writer::documentText(initialDocumentInfo(), {layer, layer});

    QByteArray whole = QByteArray::fromStdString(layer->toJson().dump());
    whole.replace("<", "\\u003c");
    const QByteArray layers = "<layers>[" + whole + ',' + whole + "]</layers>";
    QVERIFY(text.contains(layers));
    QCOMPARE(text.count("<layers>"), 1);
}

void LargeDocumentsTest::theFirstNumberThatIsNotFiniteIsNamed_data() {
    QTest::addColumn<QList<int>>("badSteps");
    QTest::addColumn<double>("secondLayerWidth");
    QTest::addColumn<QString>("named");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Steps count from 0 here and from 1 in the message, so step 3000 is object 3001. The larger
    // index is listed first, yet the smaller one has to be named.
    QTest::newRow("two in later runs")
        << QList<int>{4500, 3000} << 10.0 << "object 3001 of layer 1";
    QTest::newRow("the very last")
        << QList<int>{kManySteps - 1} << 10.0 << "object 5000 of layer 1";
    QTest::newRow("the very first, and a run later")
        << QList<int>{4000, 0} << 10.0 << "object 1 of layer 1";
    QTest::newRow("objects come before a later layer's size")
        << QList<int>{2049} << nan << "object 2050 of layer 1";
    QTest::newRow("a later layer's size") << QList<int>{} << nan << "the size of layer 2";
}

void LargeDocumentsTest::theFirstNumberThatIsNotFiniteIsNamed() {
    QFETCH(QList<int>, badSteps);
    QFETCH(double, secondLayerWidth);
    QFETCH(QString, named);

    StepList steps = manySteps();
    for (int bad : badSteps)
        steps[bad] = makePolygon(QPointF(std::numeric_limits<double>::infinity(), 0));
    // The second layer has no steps, so its width is the one thing in it that can be bad.
    const QString error = failure({std::make_shared<Layer>(steps, 500, 300),
                                   std::make_shared<Layer>(StepList{}, secondLayerWidth, 10)});
    QVERIFY2(error.contains(named), qPrintable(error));
    QVERIFY2(error.contains("not finite"), qPrintable(error));
}

QTEST_GUILESS_MAIN(LargeDocumentsTest)
#include "test_large_documents.moc"
