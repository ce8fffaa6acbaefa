/*
 * Checks how drawing steps and layers are written to json and read back. Written steps are
 * compared as exact text, so key order and number form count as well as values. On reading, the
 * tests cover round trips, defaults, and the messages for broken input, and the error tests run
 * through both JsonDocument and Json because DrawStep::fromJson takes a view of either. The last
 * tests move up to layers, read on their own and as part of a whole document.
 */
#include "drawing/delete_step.h"
#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/json_document.h"
#include "drawing/line.h"
#include "drawing/move_step.h"
#include "drawing/order_step.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/rotate_step.h"
#include "drawing/round_shape.h"
#include "drawing/scale_step.h"
#include "drawing/star.h"
#include "drawing/text_entry_step.h"
#include "file/document_parser.h"
#include "file/document_rebuild.h"
#include "layers/layer.h"

#include <QTest>

#include <functional>
#include <stdexcept>

using StepFactory = std::function<StepPtr()>;
Q_DECLARE_METATYPE(StepFactory)

namespace {

constexpr quint32 kBlack = 0xFF000000;

// Comparing the dumped text also catches a changed key order or 2 written in place of 2.0, which a
// comparison of parsed values could miss.
QString dump(const Json& json) {
    return QString::fromStdString(json.dump());
}

Json parse(const char* text) {
    return Json::parse(text);
}

// The contour is a round shape of its own, with a different colour and radii larger by 1, so a
// test can tell which of the two it got. Each call builds a new pair, so a test may change its
// copy.
std::shared_ptr<RoundShape> filledRoundShape() {
    auto shape = std::make_shared<RoundShape>(QPointF(10, 20), 0xFFFF0000, PaintingStyle::fill, 1.0,
                                              30.0, 20.0);
    shape->setContour(std::make_shared<RoundShape>(QPointF(10, 20), 0xFF0000FF,
                                                   PaintingStyle::stroke, 2.0, 31.0, 21.0));
    return shape;
}

// The step itself is dropped; a successful read is reported as "(no error)", which contains none
// of the fragments the tests look for.
QString readError(JsonView json) {
    try {
        DrawStep::fromJson(json);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(no error)");
}

} // namespace

class StepJsonTest : public QObject {
    Q_OBJECT

private slots:
    void writesThePolygonExactly();
    void writesAContourInFull();
    void textsAndImagesWriteTheirOwnKeys();
    void editsCarryACompleteCopyOfTheirObject();
    void everyKindReadsBackAsWritten_data();
    void everyKindReadsBackAsWritten();
    void readingForgetsTheRotation();
    void readerErrors_data();
    void readerErrors();
    void readerDefaults();
    void colourKeepsItsLowBits();
    void editLevelContourBelongsToTheObject();
    void hostileNestingIsRefused();
    void layerKeysAndDefaults();
    void layerReadingFailsWithItsSteps_data();
    void layerReadingFailsWithItsSteps();
};

void StepJsonTest::writesThePolygonExactly() {
    Polygon polygon({20, 15}, kBlack, PaintingStyle::stroke, 2, {{20, 15}}, 100, 80, 5);
    // 4278190080 is 0xFF000000 in decimal. The sizes and the number of sides are integers and stay
    // without a fraction, while the stroke width 2 is a double and is written as 2.0.
    QCOMPARE(dump(polygon.toJson()),
             QString(R"({"color":4278190080,"paintingStyle":"PaintingStyle.stroke",)"
                     R"("strokeWidth":2.0,"rotation":0.0,"objectType":"polygon",)"
                     R"("center":[20.0,15.0],"contour":null,"points":[[20.0,15.0]],)"
                     R"("width":100,"height":80,"numberOfSides":5})"));
}

void StepJsonTest::writesAContourInFull() {
    QCOMPARE(dump(filledRoundShape()->toJson()),
             QString(R"({"color":4294901760,"paintingStyle":"PaintingStyle.fill",)"
                     R"("strokeWidth":1.0,"rotation":0.0,"objectType":"roundShape",)"
                     R"("center":[10.0,20.0],"contour":{"color":4278190335,)"
                     R"("paintingStyle":"PaintingStyle.stroke","strokeWidth":2.0,"rotation":0.0,)"
                     R"("objectType":"roundShape","center":[10.0,20.0],"contour":null,)"
                     R"("radiusX":31.0,"radiusY":21.0},"radiusX":30.0,"radiusY":20.0})"));

    // Read back through the base type, so the casts also check that the kind tag restored the
    // right class for both the shape and its contour.
    const auto read =
        std::dynamic_pointer_cast<RoundShape>(DrawStep::fromJson(filledRoundShape()->toJson()));
    QVERIFY(read);
    const auto contour = std::dynamic_pointer_cast<RoundShape>(read->contour());
    QVERIFY(contour);
    QCOMPARE(contour->radiusX(), 31.0);
    QCOMPARE(contour->color(), 0xFF0000FFu);
}

void StepJsonTest::textsAndImagesWriteTheirOwnKeys() {
    // The centre (1, 2) and the position (4, 5) differ on purpose: only the position is written.
    // The stroke width and the painting style do not appear in the text either.
    TextEntryStep text({1, 2}, 0xFF112233, PaintingStyle::fill, 3, "Hi <b>", "Roboto", 18,
                       TextAlign::center, {4, 5});
    text.setRotation(1.0);
    QCOMPARE(dump(text.toJson()),
             QString(R"({"text":"Hi <b>","fontFamily":"Roboto","fontSize":18.0,)"
                     R"("color":4279312947,"textAlign":"TextAlign.center","position":[4.0,5.0],)"
                     R"("objectType":"text","contour":null,"rotation":1.0})"));

    // Here the colour is left out as well, along with the centre, the style and the stroke width.
    ImageStep image({1, 2}, 0, PaintingStyle::fill, 1, "/pictures/cat.png", {6, 7}, 120, 80.5);
    QCOMPARE(dump(image.toJson()),
             QString(R"({"imagePath":"/pictures/cat.png","position":[6.0,7.0],)"
                     R"("imageWidth":120.0,"imageHeight":80.5,"objectType":"image",)"
                     R"("contour":null,"rotation":0.0})"));
}

void StepJsonTest::editsCarryACompleteCopyOfTheirObject() {
    const auto shape = filledRoundShape();
    MoveStep move(shape->center(), shape->color(), shape->paintingStyle(), shape->strokeWidth(),
                  shape, {10, 20}, {30, 50});
    const Json json = move.toJson();
    // The move's own contour is null although its shape has one; that contour is inside the nested
    // copy. This check also proves that "drawStep" exists before the lookup below, which on a
    // const Json needs the key to be present.
    QVERIFY(dump(json).startsWith(
        QString(R"({"color":4294901760,"paintingStyle":"PaintingStyle.fill",)"
                R"("strokeWidth":1.0,"rotation":0.0,"objectType":"moveStep",)"
                R"("center":[10.0,20.0],"contour":null,"startOffset":[10.0,20.0],)"
                R"("endOffset":[30.0,50.0],"drawStep":{)")));
    QCOMPARE(dump(json["drawStep"]), dump(shape->toJson()));

    // A deletion stores its object under a key of its own, "deletedDrawStep".
    DeleteStep deletion({1, 1}, kBlack, PaintingStyle::stroke, 1, shape);
    QCOMPARE(dump(deletion.toJson()["deletedDrawStep"]), dump(shape->toJson()));
}

void StepJsonTest::everyKindReadsBackAsWritten_data() {
    QTest::addColumn<StepFactory>("make");
    // The factories run after this function has returned, so they capture the list and the target
    // by value. 4e-7 puts a number with an exponent into the round trip.
    const QList<QPointF> pts{{1.5, 2}, {-3, 4e-7}};
    // The edit rows share this one shape; the round trip reads it and does not change it.
    const StepPtr target = filledRoundShape();

    QTest::newRow("round shape") << StepFactory([] { return filledRoundShape(); });
    // The negative height must survive as it is, in the polygon and in its contour.
    QTest::newRow("polygon") << StepFactory([pts] {
        auto p = std::make_shared<Polygon>(QPointF(1, 2), 0x80FF00FF, PaintingStyle::fill, 2.5, pts,
                                           40, -30, 6);
        p->setContour(std::make_shared<Polygon>(QPointF(1, 2), kBlack, PaintingStyle::stroke, 1,
                                                pts, 42, -28, 6));
        return p;
    });
    QTest::newRow("star") << StepFactory([pts] {
        return std::make_shared<Star>(QPointF(1, 2), kBlack, PaintingStyle::fill, 2, pts, 10, 20,
                                      7);
    });
    QTest::newRow("pen") << StepFactory([pts] {
        return std::make_shared<Pen>(QPointF(3, 4), kBlack, PaintingStyle::stroke, 2.25, pts);
    });
    QTest::newRow("line") << StepFactory([] {
        return std::make_shared<Line>(QPointF(3.5, 4), kBlack, PaintingStyle::stroke, 2, true, 50,
                                      3.141592653589793);
    });
    QTest::newRow("eraser") << StepFactory([pts] {
        return std::make_shared<Eraser>(QPointF(3, 4), 0xFFFFFFFF, PaintingStyle::stroke, 9, pts);
    });
    // Quotes and the line break have to be escaped in the json, while the accents and the closing
    // tag must come back as the same characters.
    QTest::newRow("text with line breaks and accents") << StepFactory([] {
        return std::make_shared<TextEntryStep>(QPointF(0, 0), 0xFF123456, PaintingStyle::fill, 1,
                                               "Grüße\n\"quoted\" </layers>", "Roboto", 12.5,
                                               TextAlign::justify, QPointF(7, 8));
    });
    QTest::newRow("image") << StepFactory([] {
        return std::make_shared<ImageStep>(QPointF(0, 0), 0, PaintingStyle::fill, 1, "missing.png",
                                           QPointF(1, 2), 33, 44);
    });
    QTest::newRow("move") << StepFactory([target] {
        return std::make_shared<MoveStep>(QPointF(1, 1), kBlack, PaintingStyle::fill, 2, target,
                                          QPointF(1, 1), QPointF(-5, 9.5));
    });
    QTest::newRow("scale") << StepFactory([target] {
        return std::make_shared<ScaleStep>(QPointF(1, 1), kBlack, PaintingStyle::fill, 2, target,
                                           1.0, 1.5, 1.0, 0.25);
    });
    QTest::newRow("rotate") << StepFactory([target] {
        return std::make_shared<RotateStep>(QPointF(1, 1), kBlack, PaintingStyle::fill, 2, target,
                                            0.0, -1.25);
    });
    QTest::newRow("delete") << StepFactory([target] {
        return std::make_shared<DeleteStep>(QPointF(1, 1), kBlack, PaintingStyle::fill, 2, target);
    });
    QTest::newRow("order") << StepFactory([target] {
        return std::make_shared<OrderStep>(QPointF(1, 1), kBlack, PaintingStyle::fill, 2, target, 3,
                                           0);
    });
}

void StepJsonTest::everyKindReadsBackAsWritten() {
    QFETCH(StepFactory, make);

    // The factories leave the rotation at 0. A turned step would not match its own text after
    // reading, because fromJson does not restore the rotation.
    const StepPtr original = make();
    const Json written = original->toJson();
    // The dumped string and the document are temporaries that last until the end of this
    // statement, by which time fromJson has returned a finished step.
    const StepPtr read = DrawStep::fromJson(JsonDocument::parse(written.dump()).root());
    QCOMPARE(read->kind(), original->kind());
    QCOMPARE(dump(read->toJson()), dump(written));
    // Reading fills in the fields but does not build the path; a caller who needs it has to call
    // updatePath().
    QVERIFY(read->path().isEmpty());
}

void StepJsonTest::readingForgetsTheRotation() {
    const auto shape = filledRoundShape();
    shape->setRotation(0.5);
    const Json json = shape->toJson();
    // Shows that the value was in the json, so the 0.0 on the next line comes from the reader and
    // not from a missing key.
    QCOMPARE(json["rotation"].get<double>(), 0.5);
    QCOMPARE(DrawStep::fromJson(json)->rotation(), 0.0);
}

void StepJsonTest::readerErrors_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");

    // An open fragment of a valid round shape without its radii; the rows add the braces and
    // whatever they want to break.
    const QByteArray shape = R"("objectType":"roundShape","center":[1,2],"color":1,)"
                             R"("paintingStyle":"PaintingStyle.fill")";
    QTest::newRow("no kind tag") << QByteArray(R"({"color":1})") << "Invalid JSON for DrawStep";
    QTest::newRow("unknown kind") << QByteArray(R"({"objectType":"blob"})")
                                  << "Unknown objectType: blob";
    QTest::newRow("kind tag not a string") << QByteArray(R"({"objectType":7})") << "objectType";
    // The radius has to be written with a fraction: 30 is refused where 30.0 would be a
    // floating-point number.
    QTest::newRow("integer radius") << "{" + shape + R"(,"radiusX":30,"radiusY":20.0})"
                                    << "radiusX";
    QTest::newRow("round shape without style")
        << QByteArray(R"({"objectType":"roundShape","center":[1,2],"color":1,"radiusX":1.0,)"
                      R"("radiusY":1.0})")
        << "paintingStyle";
    QTest::newRow("colour as text") << QByteArray(R"({"objectType":"eraser","color":"red",)"
                                                  R"("center":[0,0],"points":[]})")
                                    << "color";
    QTest::newRow("no colour") << QByteArray(
                                      R"({"objectType":"eraser","center":[0,0],"points":[]})")
                               << "color";
    QTest::newRow("pen centre of three numbers")
        << QByteArray(R"({"objectType":"pen","center":[1,2,3],"points":[],"color":1})")
        << "Invalid center format for Pen";
    QTest::newRow("pen stroke width as integer")
        << QByteArray(R"({"objectType":"pen","center":[1,2],"points":[],"color":1,)"
                      R"("strokeWidth":2})")
        << "strokeWidth";
    // A line's centre needs floating-point numbers, unlike a pen's, where [1,2] is accepted.
    QTest::newRow("line centre of integers")
        << QByteArray(R"({"objectType":"line","center":[1,2],"length":5,"angle":0.0,)"
                      R"("isRoundLine":false,"color":1})")
        << "center";
    QTest::newRow("fractional polygon width")
        << QByteArray(R"({"objectType":"polygon","center":[1,2],"color":1,"points":[],)"
                      R"("width":2.5,"height":2,"numberOfSides":3})")
        << "width";
    // 10^20 is beyond even an unsigned 64-bit integer, whose limit is about 1.8 * 10^19.
    QTest::newRow("width beyond any integer")
        << QByteArray(R"({"objectType":"polygon","center":[1,2],"color":1,"points":[],)"
                      R"("width":100000000000000000000,"height":2,"numberOfSides":3})")
        << "width";
    QTest::newRow("point of one number")
        << QByteArray(R"({"objectType":"eraser","center":[0,0],"color":1,"points":[[1]]})")
        << "points";
    QTest::newRow("text of a number")
        << QByteArray(R"({"objectType":"text","position":[0,0],"text":5})") << "text";
    QTest::newRow("text without position") << QByteArray(R"({"objectType":"text"})") << "position";
    // Edits require a stroke width, whereas a pen may leave it out, as the one nested here does.
    QTest::newRow("edit without stroke width")
        << QByteArray(R"({"objectType":"rotateStep","center":[0,0],"color":1,)"
                      R"("paintingStyle":"PaintingStyle.fill","startRotation":0,)"
                      R"("endRotation":1,"drawStep":{"objectType":"pen","center":[1.0,2.0],)"
                      R"("points":[],"color":1}})")
        << "strokeWidth";
    QTest::newRow("edited object not an object")
        << QByteArray(R"({"objectType":"deleteStep","center":[0,0],"color":1,"strokeWidth":1,)"
                      R"("paintingStyle":"PaintingStyle.fill","deletedDrawStep":[1]})")
        << "deletedDrawStep";
    // The error of the nested object comes through with its own message.
    QTest::newRow("broken edited object")
        << QByteArray(
               R"({"objectType":"deleteStep","center":[0,0],"color":1,"strokeWidth":1,)"
               R"("paintingStyle":"PaintingStyle.fill","deletedDrawStep":{"objectType":"x"}})")
        << "Unknown objectType: x";
    // The contour is complete for a pen, but the message names the radius it lacks as the contour
    // of a round shape.
    QTest::newRow("contour of another shape")
        << "{" + shape +
               R"(,"radiusX":1.0,"radiusY":1.0,"contour":{"objectType":"pen","center":[0,0],)"
               R"("color":1,"paintingStyle":"PaintingStyle.fill","points":[]}})"
        << "radius";
    // Everything but "after" is valid, so the message can only come from what a row passes in. An
    // empty argument leaves the key out altogether, while null counts as missing too.
    const auto restyle = [](const QByteArray& after) {
        return QByteArray(R"({"objectType":"styleStep","center":[0,0],"color":1,"strokeWidth":1,)"
                          R"("paintingStyle":"PaintingStyle.fill","before":{"color":1,)"
                          R"("paintingStyle":"PaintingStyle.fill","strokeWidth":1.0},)"
                          R"("drawStep":{"objectType":"pen","center":[1.0,2.0],"points":[],)"
                          R"("color":1})") +
               after + "}";
    };
    // The three members that a style needs, without braces, so that the rows can append a contour
    // colour or the text members.
    const QByteArray style =
        R"("color":2,"paintingStyle":"PaintingStyle.stroke","strokeWidth":2.0)";
    QTest::newRow("restyle without after") << restyle("") << R"("after" is missing)";
    QTest::newRow("restyle after of null")
        << restyle(R"(,"after":null)") << R"("after" is missing)";
    QTest::newRow("restyle after not an object")
        << restyle(R"(,"after":[1])") << "after must be a JSON object";
    QTest::newRow("restyle colour as text")
        << restyle(R"(,"after":{"color":"red","paintingStyle":"PaintingStyle.fill",)"
                   R"("strokeWidth":1.0})")
        << R"("after": "color" must be an integer)";
    // An unknown painting style is an error in a restyle, whereas a polygon falls back to stroke,
    // as readerDefaults shows.
    QTest::newRow("restyle of no painting style")
        << restyle(R"(,"after":{"color":2,"paintingStyle":"PaintingStyle.dots",)"
                   R"("strokeWidth":1.0})")
        << R"("after": "paintingStyle" must name a painting style)";
    QTest::newRow("restyle width as text")
        << restyle(R"(,"after":{"color":2,"paintingStyle":"PaintingStyle.fill",)"
                   R"("strokeWidth":"thick"})")
        << R"("after": "strokeWidth" must be a number)";
    QTest::newRow("restyle contour colour as text")
        << restyle(",\"after\":{" + style + R"(,"contourColor":true})")
        << R"("after": "contourColor" must be an integer)";
    // With a text given, the font family has no default here, although a text step without one
    // reads as Arial.
    QTest::newRow("restyle text without font") << restyle(",\"after\":{" + style +
                                                          R"(,"text":"a","fontSize":3.0,)"
                                                          R"("textAlign":"TextAlign.left"})")
                                               << R"("after": "fontFamily" is missing)";
    QTest::newRow("restyle text of a number")
        << restyle(",\"after\":{" + style +
                   R"(,"text":5,"fontFamily":"Arial","fontSize":3.0,)"
                   R"("textAlign":"TextAlign.left"})")
        << R"("after": "text" must be a string)";
    QTest::newRow("restyle font size as text")
        << restyle(",\"after\":{" + style +
                   R"(,"text":"a","fontFamily":"Arial",)"
                   R"("fontSize":"big","textAlign":"TextAlign.left"})")
        << R"("after": "fontSize" must be a number)";
    QTest::newRow("restyle text of no alignment")
        << restyle(",\"after\":{" + style +
                   R"(,"text":"a","fontFamily":"Arial",)"
                   R"("fontSize":3.0,"textAlign":"TextAlign.middle"})")
        << R"("after": "textAlign" must name a text alignment)";
    QTest::newRow("step not an object") << QByteArray("[1,2]") << "object";
    // Ends with a comma after the edited object, so each row supplies the two places and the
    // closing brace.
    const QByteArray order = R"({"objectType":"orderStep","center":[0,0],"color":1,)"
                             R"("strokeWidth":1,"paintingStyle":"PaintingStyle.fill",)"
                             R"("drawStep":{"objectType":"pen","center":[1.0,2.0],"points":[],)"
                             R"("color":1},)";
    QTest::newRow("order without its new place") << order + R"("fromIndex":2})"
                                                 << "\"toIndex\" is missing";
    QTest::newRow("order from a fractional place") << order + R"("fromIndex":1.5,"toIndex":0})"
                                                   << "\"fromIndex\" must be an integer";
    QTest::newRow("order to a negative place") << order + R"("fromIndex":1,"toIndex":-1})"
                                               << "\"toIndex\" must not be negative";
    QTest::newRow("order to a place as text") << order + R"("fromIndex":1,"toIndex":"0"})"
                                              << "\"toIndex\" must be an integer";
    // Cuts the fragment just before "drawStep"; the comma ahead of it remains, so the appended
    // members still make valid json.
    QTest::newRow("order without its object")
        << order.left(order.indexOf("\"drawStep\"")) + R"("fromIndex":1,"toIndex":0})"
        << "drawStep";
}

void StepJsonTest::readerErrors() {
    QFETCH(QByteArray, json);
    QFETCH(QString, message);

    // Both sources must give the same message word for word; the fragment from the row then shows
    // that it is the intended error.
    const QString error = readError(JsonDocument::parse(json.toStdString()).root());
    QCOMPARE(readError(Json::parse(json.toStdString())), error);
    QVERIFY2(error.contains(message), qPrintable(error));
}

void StepJsonTest::readerDefaults() {
    // A null coordinate reads as 0, so [null,3] becomes (0, 3). The centre stays at (0, 0) and
    // does not follow the position.
    const auto text = std::dynamic_pointer_cast<TextEntryStep>(
        DrawStep::fromJson(parse(R"({"objectType":"text","position":[null,3]})")));
    QVERIFY(text);
    QCOMPARE(text->text(), QString());
    QCOMPARE(text->fontFamily(), QString("Arial"));
    QCOMPARE(text->fontSize(), 16.0);
    QCOMPARE(text->color(), kBlack);
    QCOMPARE(text->textAlign(), TextAlign::start);
    QCOMPARE(text->paintingStyle(), PaintingStyle::fill);
    QCOMPARE(text->position(), QPointF(0, 3));
    QCOMPARE(text->center(), QPointF(0, 0));

    const auto image = std::dynamic_pointer_cast<ImageStep>(
        DrawStep::fromJson(parse(R"({"objectType":"image","position":[1,2]})")));
    QVERIFY(image);
    QCOMPARE(image->imageWidth(), 100.0);
    QCOMPARE(image->imageHeight(), 100.0);
    // A missing colour means 0 for an image but opaque black for a text.
    QCOMPARE(image->color(), 0u);
    QCOMPARE(image->imagePath(), QString());

    // An unknown painting style and a missing stroke width do not stop a polygon from being read:
    // they become stroke and 1.0.
    const StepPtr polygon = DrawStep::fromJson(
        parse(R"({"objectType":"polygon","center":[1,2],"color":1,"points":[[1,2]],"width":2,)"
              R"("height":2,"numberOfSides":3,"paintingStyle":"PaintingStyle.glitter"})"));
    QCOMPARE(polygon->paintingStyle(), PaintingStyle::stroke);
    QCOMPARE(polygon->strokeWidth(), 1.0);
    QCOMPARE(polygon->center(), QPointF(1, 2));

    // "left" without the "TextAlign." prefix is not recognised and falls back to start.
    const StepPtr text2 =
        DrawStep::fromJson(parse(R"({"objectType":"text","position":[0,0],"textAlign":"left"})"));
    QCOMPARE(std::static_pointer_cast<TextEntryStep>(text2)->textAlign(), TextAlign::start);
}

void StepJsonTest::colourKeepsItsLowBits() {
    const auto read = [](const char* color) {
        return DrawStep::fromJson(
                   JsonDocument::parse(
                       std::string(R"({"objectType":"eraser","center":[0,0],"points":[],)") +
                       R"("color":)" + color + "}")
                       .root())
            ->color();
    };
    QCOMPARE(read("4278190080"), 0xFF000000u);
    // 8573157376 is 0x1FF000000: the bit above the lower 32 is dropped and 0xFF000000 remains. In
    // the same way -1, with all its bits set, becomes 0xFFFFFFFF.
    QCOMPARE(read("8573157376"), 0xFF000000u);
    QCOMPARE(read("-1"), 0xFFFFFFFFu);
}

void StepJsonTest::editLevelContourBelongsToTheObject() {
    // The contour stands beside "drawStep", at the level of the edit. Reading hands it to the
    // star, which has none of its own, and leaves the move without one; the colours 1 and 2 tell
    // the two stars apart.
    const auto move = std::dynamic_pointer_cast<MoveStep>(DrawStep::fromJson(
        parse(R"({"objectType":"moveStep","center":[0,0],"color":1,"strokeWidth":1,)"
              R"("paintingStyle":"PaintingStyle.fill","startOffset":[0,0],"endOffset":[5,5],)"
              R"("drawStep":{"objectType":"star","center":[0,0],"color":1,"points":[],)"
              R"("innerRadius":1,"outerRadius":2,"numberOfSides":5},)"
              R"("contour":{"objectType":"star","center":[0,0],"color":2,"points":[],)"
              R"("innerRadius":2,"outerRadius":3,"numberOfSides":5}})")));
    QVERIFY(move);
    QVERIFY(!move->contour());
    QVERIFY(move->drawStep()->contour());
    QCOMPARE(move->drawStep()->contour()->color(), 2u);
    QCOMPARE(move->endOffset(), QPointF(5, 5));
}

void StepJsonTest::hostileNestingIsRefused() {
    Json contour = parse(R"({"objectType":"pen","center":[1.0,2.0],"points":[],"color":1})");
    // Builds the chain from the inside out, each round wrapping the previous value in a new pen.
    // The moves matter: copying the growing value each time would add up to millions of copied
    // objects.
    for (int i = 0; i < 5000; ++i) {
        Json outer = parse(R"({"objectType":"pen","center":[1.0,2.0],"points":[],"color":1})");
        outer["contour"] = std::move(contour);
        contour = std::move(outer);
    }
    QVERIFY(readError(contour).contains("nested too deeply"));

    // The same depth through edited objects instead of contours, because the limit has to hold for
    // both ways of nesting.
    Json edit = parse(R"({"objectType":"pen","center":[1.0,2.0],"points":[],"color":1})");
    for (int i = 0; i < 5000; ++i) {
        Json outer = parse(R"({"objectType":"deleteStep","center":[0,0],"color":1,)"
                           R"("strokeWidth":1,"paintingStyle":"PaintingStyle.fill"})");
        outer["deletedDrawStep"] = std::move(edit);
        edit = std::move(outer);
    }
    QVERIFY(readError(edit).contains("nested too deeply"));
}

void StepJsonTest::layerKeysAndDefaults() {
    // The flags are the opposite of what a layer gets when the keys are missing, so losing either
    // of them in the round trip would show.
    Layer layer({filledRoundShape()}, 533.33, 300, false, true);
    const QString text = dump(layer.toJson());
    QVERIFY2(text.startsWith(R"({"width":533.33,"height":300.0,"isVisible":false,)"
                             R"("isLocked":true,"steps":[{"color":)"),
             qPrintable(text));

    // Without the two flags a layer is visible and not locked; whole numbers are accepted for its
    // size.
    const LayerPtr read = Layer::fromJson(parse(R"({"width":800,"height":600,"steps":[]})"));
    QCOMPARE(read->width(), 800.0);
    QCOMPARE(read->height(), 600.0);
    QVERIFY(read->isVisible());
    QVERIFY(!read->isLocked());

    const LayerPtr again = Layer::fromJson(layer.toJson());
    QCOMPARE(dump(again->toJson()), text);

    // The same two cases inside a document: a minimal layer first, then the full one, so the
    // result also shows that their order is kept.
    const auto loaded = document_rebuild::load(DocumentParser::parseText(
        R"(<documentInfo>{}</documentInfo><layers>[{"width":800,"height":600,"steps":[]},)" +
        QByteArray::fromStdString(layer.toJson().dump()) + "]</layers>"));
    QCOMPARE(loaded.layers.size(), 2);
    QCOMPARE(loaded.layers[0]->width(), 800.0);
    QCOMPARE(loaded.layers[0]->height(), 600.0);
    QVERIFY(loaded.layers[0]->isVisible());
    QVERIFY(!loaded.layers[0]->isLocked());
    QCOMPARE(dump(loaded.layers[1]->toJson()), dump(layer.toJson()));
}

void StepJsonTest::layerReadingFailsWithItsSteps_data() {
    // The rows are well-formed json. A syntax error would make Json::parse throw its own exception
    // type before the layer reader ran.
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("steps not an array") << QByteArray(R"({"width":1,"height":1,"steps":{}})");
    QTest::newRow("a step not an object") << QByteArray(R"({"width":1,"height":1,"steps":[3]})");
    QTest::newRow("no steps") << QByteArray(R"({"width":1,"height":1})");
    QTest::newRow("width as text") << QByteArray(R"({"width":"1","height":1,"steps":[]})");
    QTest::newRow("no height") << QByteArray(R"({"width":1,"steps":[]})");
    QTest::newRow("visibility as text")
        << QByteArray(R"({"width":1,"height":1,"steps":[],"isVisible":"yes"})");
    QTest::newRow("a broken step")
        << QByteArray(R"({"width":1,"height":1,"steps":[{"objectType":"blob"}]})");
    QTest::newRow("not an object") << QByteArray("[]");
}

void StepJsonTest::layerReadingFailsWithItsSteps() {
    QFETCH(QByteArray, json);
    // The layer on its own and the whole document must both fail with the same exception type, so
    // one bad step or field stops the load and is not skipped.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             Layer::fromJson(Json::parse(json.toStdString())));
    const QByteArray document = "<documentInfo>{}</documentInfo><layers>[" + json + "]</layers>";
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             document_rebuild::load(DocumentParser::parseText(document)));
}

// Runs without a GUI application. The generated include has to come after the class, because a
// class with Q_OBJECT defined in a source file needs its moc output compiled in that same file.
QTEST_GUILESS_MAIN(StepJsonTest)
#include "test_step_json.moc"
