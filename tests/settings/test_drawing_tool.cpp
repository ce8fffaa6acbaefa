/*
 * Checks how drawing tools map to icon file names, keys and text forms. Tables cover the icon
 * lookup and the text form row by row, while a loop over the enum values goes from tool to icon or
 * key and back again. A failed icon lookup yields the tool none, whereas a failed key lookup
 * yields an empty optional.
 */
#include "settings/drawing_tool.h"

#include <QSet>
#include <QTest>

// QCOMPARE cannot print a DrawingTool: the tool's own toString (a QString) shadows QTest's, so
// the tests compare text forms, which also name both tools when a check fails.

class TestDrawingTool : public QObject {
    Q_OBJECT

private slots:
    // The lookup wants the exact file name: a different case, a missing extension or a leading
    // folder all give none.
    void toolForAssetName_data() {
        QTest::addColumn<QString>("assetName");
        QTest::addColumn<DrawingTool>("tool");

        QTest::newRow("pen") << "pen.svg" << DrawingTool::pen;
        // Icon and enumerator names can differ, as here and for the pipette, so neither can be
        // derived from the other.
        QTest::newRow("circle") << "circle.svg" << DrawingTool::roundShape;
        QTest::newRow("line") << "line.svg" << DrawingTool::line;
        QTest::newRow("polygon") << "polygon.svg" << DrawingTool::polygon;
        QTest::newRow("star") << "star.svg" << DrawingTool::star;
        QTest::newRow("object selection") << "object_selection.svg" << DrawingTool::objectSelection;
        QTest::newRow("color picker") << "color_picker.svg" << DrawingTool::pipette;
        QTest::newRow("text") << "text.svg" << DrawingTool::text;
        QTest::newRow("graphic") << "graphic.svg" << DrawingTool::graphic;
        QTest::newRow("eraser") << "eraser.svg" << DrawingTool::eraser;
        QTest::newRow("unknown icon") << "ruler.svg" << DrawingTool::none;
        QTest::newRow("capital first letter") << "Pen.svg" << DrawingTool::none;
        QTest::newRow("without extension") << "pen" << DrawingTool::none;
        QTest::newRow("with folder") << "assets/svg/pen.svg" << DrawingTool::none;
        QTest::newRow("empty") << "" << DrawingTool::none;
    }

    void toolForAssetName() {
        QFETCH(QString, assetName);
        QFETCH(DrawingTool, tool);
        QCOMPARE(getDrawingToolForAssetName(assetName), tool);
    }

    // Every tool is picked by its icon and by a key of its own, and each finds its tool back.
    void everyToolHasAnIconAndAKey() {
        QSet<int> keys;
        // Starts at 1 to skip none and relies on graphic having the highest value; a tool added
        // after it is not visited until this bound moves.
        for (int i = 1; i <= static_cast<int>(DrawingTool::graphic); ++i) {
            const auto tool = static_cast<DrawingTool>(i);
            QCOMPARE(getDrawingToolForAssetName(assetNameForDrawingTool(tool)), tool);
            const std::optional<int> key = keyForDrawingTool(tool);
            // Must come before the dereferences below, as it leaves the test when the optional is
            // empty.
            QVERIFY(key);
            QVERIFY(!keys.contains(*key));
            keys.insert(*key);
            // Compares optionals, so a key that finds no tool fails the check instead of being
            // dereferenced.
            QCOMPARE(drawingToolForKey(*key), std::optional(tool));
        }
        QVERIFY(assetNameForDrawingTool(DrawingTool::none).isEmpty());
        QVERIFY(!keyForDrawingTool(DrawingTool::none));
        // Stands for a key that no tool uses; giving Z to a tool means choosing another key here.
        QVERIFY(!drawingToolForKey(Qt::Key_Z));
    }

    // The text is "DrawingTool." followed by the enumerator's exact spelling, so renaming an
    // enumerator affects these rows.
    void textForm_data() {
        QTest::addColumn<DrawingTool>("tool");
        QTest::addColumn<QString>("text");

        QTest::newRow("first") << DrawingTool::none << "DrawingTool.none";
        QTest::newRow("camel case") << DrawingTool::roundShape << "DrawingTool.roundShape";
        QTest::newRow("pipette") << DrawingTool::pipette << "DrawingTool.pipette";
        QTest::newRow("last") << DrawingTool::graphic << "DrawingTool.graphic";
    }

    void textForm() {
        QFETCH(DrawingTool, tool);
        QFETCH(QString, text);
        QCOMPARE(drawingToolText(tool), text);
    }
};

QTEST_GUILESS_MAIN(TestDrawingTool)
#include "test_drawing_tool.moc"
