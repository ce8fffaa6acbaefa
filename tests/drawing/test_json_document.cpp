/*
 * Checks that JsonDocument and Json::parse agree, both on the steps that come out of a text and on
 * the messages for texts they refuse. The data functions supply json texts; the tests decode each
 * one both ways and compare the results as strings, so a thrown error can be compared like a
 * value. Each text is then decoded a second time as the front part of a longer buffer, which must
 * change nothing.
 */
#include "drawing/json_document.h"
#include "drawing/step.h"

#include <QTest>

#include <exception>
#include <string>

namespace {

// What reading a step from json gives: its stored form again, or the error.
QString readStep(JsonView json) {
    try {
        return QString::fromStdString(DrawStep::fromJson(json)->toJson().dump());
    } catch (const std::exception& e) {
        return QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
}

template <typename Decode>
QString decodingError(const Decode& decode) {
    // Catches only the library's own exception type, so a decoder that threw something else would
    // fail the test instead of passing as a matching message.
    try {
        decode();
    } catch (const Json::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(no error)");
}

std::string nested(int depth, const std::string& inner) {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Left open after a comma and without a colour, which an eraser requires, so a row can add its own
// members before the closing brace.
const std::string kEraser = R"({"objectType":"eraser","center":[0,0],"points":[],)";

// A text decoded where it lies is followed by whatever the file holds next: never part of it.
std::string followedByJunk(const std::string& text) {
    // The brackets would close arrays that the text leaves open, so reading past its end would
    // change the outcome.
    return text + std::string(JsonDocument::readAhead, ']') + "{\"1\":[";
}

} // namespace

class JsonDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void readsAsJsonDoes_data();
    void readsAsJsonDoes();
    void refusesAsJsonDoes_data();
    void refusesAsJsonDoes();
};

void JsonDocumentTest::readsAsJsonDoes_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    const auto eraser = [](const std::string& rest) {
        return QByteArray::fromStdString(kEraser + rest + "}");
    };
    const auto polygonWidth = [](const char* width) {
        return QByteArray(R"({"objectType":"polygon","center":[1,2],"color":1,"points":[],)"
                          R"("height":2,"numberOfSides":3,"width":)") +
               width + "}";
    };
    QTest::newRow("a repeated key: the last counts")
        << eraser(R"("color":1,"color":2)") << R"("color":2,)";
    QTest::newRow("a repeated key last null: missing")
        << eraser(R"("color":1,"color":null)") << R"("color" is missing)";
    QTest::newRow("an escaped key") << eraser(R"("\u0063olor":3)") << R"("color":3,)";
    // Distinct keys with a trailing comma: fillers(0, 2) gives "note0":0,"note1":1, and the next
    // member can follow directly.
    const auto fillers = [](int from, int count) {
        std::string members;
        for (int i = from; i < from + count; ++i)
            members += "\"note" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        return members;
    };
    // With the three members of kEraser, two colours and 20 fillers the object has 25 members; the
    // next row, with 8 fillers, stays at 13.
    QTest::newRow("a key repeated beyond sixteen members")
        << eraser(R"("color":1,)" + fillers(0, 20) + R"("color":7)") << R"("color":7,)";
    QTest::newRow("a key repeated among sixteen members")
        << eraser(R"("color":1,)" + fillers(0, 8) + R"("color":8)") << R"("color":8,)";
    QTest::newRow("a repeated key null beyond sixteen members")
        << eraser(R"("color":1,)" + fillers(0, 20) + R"("color":null)") << R"("color" is missing)";
    // Without a fraction the value counts as an integer, which a pen's stroke width refuses; -0.0
    // in the next row is accepted and keeps its sign.
    QTest::newRow("minus zero is a whole number")
        << QByteArray(R"({"objectType":"pen","center":[1,2],"points":[],"color":1,)"
                      R"("strokeWidth":-0})")
        << "floating-point";
    QTest::newRow("minus zero with a fraction")
        << QByteArray(R"({"objectType":"pen","center":[1,2],"points":[],"color":1,)"
                      R"("strokeWidth":-0.0})")
        << R"("strokeWidth":-0.0)";
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds, so it no
    // longer counts as an integer. One less, in the next row, is accepted and keeps its low 32
    // bits, 4294967295.
    QTest::newRow("a colour beyond 64 bits")
        << eraser(R"("color":18446744073709551616)") << R"("color" must be an integer)";
    QTest::newRow("the largest colour")
        << eraser(R"("color":18446744073709551615)") << R"("color":4294967295,)";
    QTest::newRow("a whole number with an exponent")
        << polygonWidth("1e2") << R"("width" must be an integer)";
    // 2^63 still fits an unsigned integer but not the signed width, hence a message of its own.
    QTest::newRow("a width beyond signed 64 bits")
        << polygonWidth("9223372036854775808") << R"("width" is too large)";
    QTest::newRow("the smallest width")
        << polygonWidth("-9223372036854775808") << R"("width":-9223372036854775808)";
    QTest::newRow("a number too small to tell from zero")
        << QByteArray(R"({"objectType":"pen","center":[1e-400,2],"points":[],"color":1})")
        << R"("center":[0.0,2.0])";
    QTest::newRow("nesting deeper than simdjson takes, in a key nobody reads")
        << eraser(R"("color":5,"notes":)" + nested(5000, "1")) << R"("color":5,)";
    QTest::newRow("a byte order mark first")
        << "\xEF\xBB\xBF" + eraser(R"("color":6)") << R"("color":6,)";
    QTest::newRow("a text of escapes")
        << QByteArray(R"({"objectType":"text","position":[0,0],)"
                      R"("text":"\ud83d\ude00 \u00e9\n\"\\\/\u0000"})")
        << R"("text":"😀 é\n\"\\/\u0000")";
}

// Whatever simdjson takes reads as it would from a Json value, and what it refuses is
// decoded by Json.
void JsonDocumentTest::readsAsJsonDoes() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);

    const std::string text = json.toStdString();
    // The document is a temporary that lives until the end of this statement; the result is a
    // string of its own, so nothing points into the document afterwards.
    const QString fast = readStep(JsonDocument::parse(text).root());
    QCOMPARE(fast, readStep(Json::parse(text)));
    QVERIFY2(fast.contains(expected), qPrintable(fast));
    const std::string followed = followedByJunk(text);
    // The view ends where the text ends, while the second argument gives the size of the whole
    // buffer, junk included.
    QCOMPARE(readStep(JsonDocument::parse(std::string_view(followed).substr(0, text.size()),
                                          followed.size())
                          .root()),
             fast);
}

void JsonDocumentTest::refusesAsJsonDoes_data() {
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a number too large") << QByteArray("[1e400]");
    QTest::newRow("a lone high surrogate") << QByteArray(R"(["\ud800"])");
    QTest::newRow("a lone low surrogate") << QByteArray(R"(["\udc00x"])");
    // C3 opens a two-byte sequence, but 28 cannot continue one.
    QTest::newRow("invalid UTF-8") << QByteArray("[\"\xC3\x28\"]");
    QTest::newRow("a control character in a string") << QByteArray("[\"a\tb\"]");
    QTest::newRow("a trailing comma") << QByteArray("[1,]");
    QTest::newRow("a leading zero") << QByteArray("[01]");
    QTest::newRow("a bare word") << QByteArray("[nul]");
    QTest::newRow("two values") << QByteArray("[] []");
    QTest::newRow("unclosed deep nesting") << QByteArray::fromStdString(std::string(3000, '['));
    QTest::newRow("a key without a value") << QByteArray(R"({"a"})");
}

void JsonDocumentTest::refusesAsJsonDoes() {
    QFETCH(QByteArray, json);

    const std::string text = json.toStdString();
    const QString error = decodingError([&] { JsonDocument::parse(text); });
    QCOMPARE(error, decodingError([&] { [[maybe_unused]] const Json json = Json::parse(text); }));
    // Rules out the "(no error)" result, which would also compare equal if both decoders accepted
    // the text.
    QVERIFY(error.startsWith("[json.exception."));
    const std::string followed = followedByJunk(text);
    QCOMPARE(decodingError([&] {
                 JsonDocument::parse(std::string_view(followed).substr(0, text.size()),
                                     followed.size());
             }),
             error);
}

QTEST_GUILESS_MAIN(JsonDocumentTest)
#include "test_json_document.moc"
