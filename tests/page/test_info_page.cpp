#include "page/info_page.h"
#include "page/info_tile.h"
#include "support/page_fixture.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace testing;

namespace {

QString labelText(const QWidget& parent, const char* name) {
    const auto* label = parent.findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

} // namespace

class TestInfoPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installTheme(); }

    void showsTheIntroductionAndTitle() {
        InfoPage page;
        QCOMPARE(labelText(page, "titleLabel"), QString("Tool Info Page"));
        QCOMPARE(labelText(page, "introduction"),
                 QString("Here you can find detailed information about each tool available in "
                         "the app. Explore the svg below to learn more about the functionalities "
                         "they offer.\nYou can achieve eraser funcionality with Pen using non "
                         "transparent background color.\nAt initial new art work, there is no "
                         "background set."));
    }

    void showsOneTilePerTool_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");

        auto row = [index = 0](const char* icon, const char* name,
                               const char* description) mutable {
            QTest::newRow(name) << index++ << QString("assets/svg/") + icon << QString(name)
                                << QString::fromUtf8(description);
        };
        row("new.svg", "New",
            "Create a new drawing. You can select between several formats and the orientation "
            "of the new art work.");
        row("open.svg", "Open", "Open an existing drawing.");
        row("save.svg", "Save", "Save the current drawing.");
        row("export.svg", "Export",
            "Export the drawing as a file. Exporting to svg, jpg and png is supported.");
        row("graphic.svg", "Graphic",
            "Add a graphic to the drawing. You can select a picture on your phone and insert it "
            "in your art work. Svg support is not supported. You would have to redraw the "
            "picture manually, to achieve this.");
        row("layer_manager.svg", "Layer Manager",
            "Manage drawing layers. Only one layer can be unlocked with this logic. You can move "
            "steps between the layers and\n select the visibility of the layers.");
        row("object_selection.svg", "Object Selection",
            "Select and manipulate objects with precise clicks on the object. Manipulative "
            "operations: Copy, scale, rotate, move and delete.\nYou have to click on the "
            "object. Then click again and drag it to the position you want to have it.\nThe "
            "other operations are supported with right click (long click for mobile devices).");
        row("ruler.svg", "Ruler",
            "Measure distances in the drawing. It helps you, to position the drawing objects "
            "more precisely.");
        row("pen.svg", "Pen", "Draw freehand lines, like a pen.");
        row("circle.svg", "Round shapes",
            "Draw circles. Therefore a dialog is opened. There you can customize the round "
            "shape (circle or ellipse).\nTapping down creates the object. If you hold and move, "
            "you can change its position.");
        row("polygon.svg", "Polygon",
            "Draw polygons. Therefore a dialog is opened. There you can customize the "
            "object.\nTapping down creates the object. If you hold and move, you can change its "
            "position.");
        row("star.svg", "Star",
            "Draw stars. Therefore a dialog is opened. There you can customize the object.\n"
            "Tapping down creates the object. If you hold and move, you can change its "
            "position.");
        row("line.svg", "Line",
            "Draw straight lines. Therefore a dialog is opened. There you can customize the "
            "line.\nTapping down creates the object. If you hold and move, you can change its "
            "position.");
        row("text.svg", "Text", "Add text to the drawing. Svg support is not supported.");
        row("color_tool.svg", "Color Tool", "Change the drawing color.");
        row("color_picker.svg", "Color Picker",
            "Pick a color from the drawing. You have to click precisely.");
        row("backward.svg", "Backward", "Undo the last action.");
        row("forward.svg", "Forward", "Redo the last undone action.");
    }

    void showsOneTilePerTool() {
        QFETCH(int, index);
        QFETCH(QString, icon);
        QFETCH(QString, name);
        QFETCH(QString, description);
        InfoPage page;
        const QList<InfoTile*> tiles = page.findChildren<InfoTile*>();
        QCOMPARE(tiles.size(), 18);
        const InfoTile& tile = *tiles.at(index);
        QCOMPARE(tile.icon(), icon);
        QCOMPARE(labelText(tile, "toolName"), name);
        QCOMPARE(labelText(tile, "toolDescription"), description);
    }

    void tilesFollowTheTableTopToBottom() {
        InfoPage page;
        QVERIFY(showPage(page));
        const QList<InfoTile*> tiles = page.findChildren<InfoTile*>();
        QVERIFY(!tiles.isEmpty());
        for (qsizetype i = 1; i < tiles.size(); ++i)
            QVERIFY(tiles[i]->geometry().top() >= tiles[i - 1]->geometry().bottom());
    }

    void drawsTheIconAssetOrNothing_data() {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("drawn");

        QTest::newRow("asset present") << "assets/svg/tile_icon.svg" << true;
        QTest::newRow("asset missing") << "assets/svg/no_such_icon.svg" << false;
    }

    void drawsTheIconAssetOrNothing() {
        QFETCH(QString, icon);
        QFETCH(bool, drawn);
        InfoTile tile(icon, "Pen", "Draw freehand lines, like a pen.");
        const auto* iconLabel = tile.findChild<QLabel*>("toolIcon");
        QCOMPARE(iconLabel->size(), QSize(52, 52));
        const QImage image = iconLabel->pixmap().toImage();
        QCOMPARE(!image.isNull(), drawn);
        if (drawn) {
            QCOMPARE(image.size() / image.devicePixelRatio(), QSize(50, 50));
            QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::blue));
        }
    }

    void scrollsVertically() {
        InfoPage page;
        QVERIFY(showPage(page, {400, 500}));
        auto* scroll = page.findChild<QScrollArea*>("infoScrollArea");
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QVERIFY(saveScreenshot(page, "info_page_top"));
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(saveScreenshot(page, "info_page_bottom"));
    }

    void backControlAsksToLeave() {
        InfoPage page;
        QSignalSpy back(&page, &InfoPage::backRequested);
        QTest::mouseClick(page.findChild<QToolButton*>("backButton"), Qt::LeftButton);
        QCOMPARE(back.count(), 1);
    }
};

QTEST_MAIN(TestInfoPage)
#include "test_info_page.moc"
