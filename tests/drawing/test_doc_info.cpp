/*
 * Pins down how DocumentInfo is written to JSON and read back, and how Format values map to their
 * names. Reading is lenient about what is absent: a missing key, a null value or an unknown format
 * name gives a default. It is strict about types: a value of the wrong type, or a document that
 * isn't an object, throws std::invalid_argument. The format tests run the same name table in both
 * directions.
 */
#include "drawing/doc_info.h"

#include <QTest>

#include <stdexcept>

using Json = nlohmann::ordered_json;

// QCOMPARE cannot print a Format: its own toString (a QString) shadows QTest's, so formats are
// compared by their text forms, which also name both values when a check fails.
class TestDocInfo : public QObject {
    Q_OBJECT

private slots:
    // Compares the whole text, so key order counts; ordered_json keeps keys in the order they were
    // inserted. The height appears as 300.0 because sizes are stored as doubles.
    void initialDocumentWritesItsFieldsInOrder() {
        QCOMPARE(QString::fromStdString(initialDocumentInfo().toJson().dump()),
                 QStringLiteral(R"({"title":"LumatraceInitialArtWork","selectedFormat":"max",)"
                                R"("canvasWidth":533.33,"canvasHeight":300.0,"unit":"px",)"
                                R"("isLandscape":false})"));
    }

    // Goes through real text, with a non-ASCII letter and angle brackets in the title. Each field
    // differs from its reading default, so one lost on reading would change the second dump.
    void roundTripKeepsEveryField() {
        const DocumentInfo info{
            .title = QStringLiteral("Pläne <draft>"),
            .selectedFormat = Format::custom,
            .canvasWidth = 30.5,
            .canvasHeight = 20.0,
            .unit = QStringLiteral("cm"),
            .isLandscape = true,
        };
        const DocumentInfo read = DocumentInfo::fromJson(Json::parse(info.toJson().dump()));
        QCOMPARE(read.toJson().dump(), info.toJson().dump());
    }

    // The defaults for reading are not the initial document: that one has format max and a canvas
    // of 533.33 x 300, while an empty object gives sixteenNine and 0 x 0.
    void emptyObjectReadsNeutralDefaults() {
        const DocumentInfo info = DocumentInfo::fromJson(Json::object());
        QCOMPARE(info.title, QString());
        QCOMPARE(info.selectedFormat, Format::sixteenNine);
        QCOMPARE(info.canvasWidth, 0.0);
        QCOMPARE(info.canvasHeight, 0.0);
        QCOMPARE(info.unit, QString());
        QCOMPARE(info.isLandscape, false);
    }

    void nullValuesReadLikeMissingKeys() {
        const Json json = Json::parse(R"({"title":null,"selectedFormat":null,"canvasWidth":null,)"
                                      R"("canvasHeight":null,"unit":null,"isLandscape":null})");
        QVERIFY(DocumentInfo::fromJson(json) == DocumentInfo::fromJson(Json::object()));
    }

    // A whole number in the JSON is accepted as a size and written back with a decimal point, 800
    // becoming 800.0. A negative size is read as it stands.
    void integerSizesReadAsDoubles() {
        const DocumentInfo info =
            DocumentInfo::fromJson(Json::parse(R"({"canvasWidth":800,"canvasHeight":-3})"));
        QCOMPARE(info.canvasWidth, 800.0);
        QCOMPARE(info.canvasHeight, -3.0);
        QCOMPARE(info.toJson()["canvasWidth"].dump(), std::string("800.0"));
    }

    // A string that names no format is tolerated, whereas a number under the same key throws.
    void unknownFormatNameReadsAsSixteenNine() {
        const DocumentInfo info =
            DocumentInfo::fromJson(Json::parse(R"({"selectedFormat":"letter"})"));
        QCOMPARE(info.selectedFormat, Format::sixteenNine);
    }

    // Types aren't converted into each other: "800" is no width, true no height and 1 no landscape
    // flag.
    void wrongTypesThrow_data() {
        QTest::addColumn<QString>("json");

        QTest::newRow("number as title") << R"({"title":42})";
        QTest::newRow("number as format") << R"({"selectedFormat":3})";
        QTest::newRow("string as width") << R"({"canvasWidth":"800"})";
        QTest::newRow("boolean as height") << R"({"canvasHeight":true})";
        QTest::newRow("array as unit") << R"({"unit":["px"]})";
        QTest::newRow("string as landscape") << R"({"isLandscape":"true"})";
        QTest::newRow("number as landscape") << R"({"isLandscape":1})";
        // From here on the document itself has the wrong type. A null document throws, although a
        // null under a key counts as missing.
        QTest::newRow("array") << R"([])";
        QTest::newRow("string") << R"("LumatraceInitialArtWork")";
        QTest::newRow("null") << R"(null)";
    }

    void wrongTypesThrow() {
        QFETCH(QString, json);
        // The rows are all valid JSON, so parsing succeeds and the exception has to come from
        // fromJson. The library's own exceptions don't derive from std::invalid_argument and
        // wouldn't satisfy the check.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 DocumentInfo::fromJson(Json::parse(json.toStdString())));
    }

    // The title is valid, so the message has to name the key that failed and not simply the first
    // one read.
    void wrongTypeNamesTheKey() {
        try {
            DocumentInfo::fromJson(Json::parse(R"({"title":"a","canvasWidth":"wide"})"));
            // Reached only if fromJson returned normally.
            QFAIL("a string width was accepted");
        } catch (const std::invalid_argument& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains("canvasWidth"), error.what());
        }
    }

    void formatNames_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("name");

        QTest::newRow("a5") << Format::a5 << "a5";
        QTest::newRow("a4") << Format::a4 << "a4";
        QTest::newRow("a3") << Format::a3 << "a3";
        QTest::newRow("sixteenTen") << Format::sixteenTen << "sixteenTen";
        QTest::newRow("sixteenNine") << Format::sixteenNine << "sixteenNine";
        QTest::newRow("fourThree") << Format::fourThree << "fourThree";
        QTest::newRow("threeTwo") << Format::threeTwo << "threeTwo";
        QTest::newRow("custom") << Format::custom << "custom";
        QTest::newRow("max") << Format::max << "max";
    }

    // Each row is checked four ways: value to name, value to prefixed text such as Format.a4, name
    // back to value, and the member function against the free one.
    void formatNames() {
        QFETCH(Format, format);
        QFETCH(QString, name);
        QCOMPARE(formatToString(format), name);
        QCOMPARE(formatText(format), "Format." + name);
        QCOMPARE(formatFromString(name), format);
        DocumentInfo info;
        info.selectedFormat = format;
        QCOMPARE(info.formatToString(), name);
    }

    // Names match exactly: other capitals, the Format. prefix or a leading space make a text
    // unknown, and it falls back to sixteenNine.
    void formatFromOtherTexts_data() {
        QTest::addColumn<QString>("text");

        QTest::newRow("upper case") << "A4";
        QTest::newRow("capitalised") << "ThreeTwo";
        QTest::newRow("text form") << "Format.a4";
        QTest::newRow("padded") << " a4";
        QTest::newRow("empty") << "";
    }

    void formatFromOtherTexts() {
        QFETCH(QString, text);
        QCOMPARE(formatFromString(text), Format::sixteenNine);
    }
};

QTEST_GUILESS_MAIN(TestDocInfo)
#include "test_doc_info.moc"
