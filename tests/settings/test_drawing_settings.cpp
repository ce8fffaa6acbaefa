/*
 * Checks the starting values of DrawingSettings, how changes are stored, and which of them emit
 * the changed signal of Observable. Two table-driven tests share one path: a _data slot fills rows
 * with an action and a check, Qt Test calls the slot of the same name once per row, and that slot
 * passes the expected signal count to runChange. Every row works on a fresh DrawingSettings, so no
 * row depends on another. The two tables keep notifying operations apart from silent setters, so
 * moving a row between them changes what is promised to listeners.
 */
#include "settings/drawing_settings.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using SettingsAction = std::function<void(DrawingSettings&)>;
using SettingsCheck = std::function<bool(const DrawingSettings&)>;

class TestDrawingSettings : public QObject {
    Q_OBJECT

private:
    // Shared by both tables because QFETCH in runChange looks the columns up by these names and
    // types. Rows wrap their lambdas in SettingsAction and SettingsCheck explicitly, since a bare
    // lambda has a type of its own that would not match the column.
    static void addChangeColumns() {
        QTest::addColumn<SettingsAction>("action");
        QTest::addColumn<SettingsCheck>("stored");
    }

    // Runs the current row: applies its action to new settings, then tests the stored value and
    // the number of signals. A failed check returns from this helper only, so callers should do
    // nothing after it.
    static void runChange(int expectedNotifications) {
        QFETCH(SettingsAction, action);
        QFETCH(SettingsCheck, stored);
        DrawingSettings settings;
        // Connected before the action runs, because a spy counts only signals emitted after it is
        // created.
        QSignalSpy spy(&settings, &Observable::changed);

        action(settings);

        QVERIFY(stored(settings));
        QCOMPARE(spy.count(), expectedNotifications);
    }

private slots:
    // The first failed comparison ends this test, so the fields below it stay unchecked until that
    // one passes.
    void startsFromFixedDefaults() {
        const DrawingSettings settings;
        QCOMPARE(settings.paintingStyle(), PaintingStyle::stroke);
        // Alpha sits in the top byte: FF with zero red, green and blue is opaque black.
        QCOMPARE(settings.selectedColor(), 0xFF000000u);
        QCOMPARE(settings.strokeWidth(), 1.0);
        QCOMPARE(settings.selectedTool(), DrawingTool::none);
        QVERIFY(settings.isSaved());
        QCOMPARE(settings.imageWidth(), 100.0);
        QCOMPARE(settings.imageHeight(), 100.0);
        QCOMPARE(settings.contourColor(), 0xFF000000u);
        QCOMPARE(settings.contourWidth(), 1.0);
        QCOMPARE(settings.radiusX(), 30.0);
        QCOMPARE(settings.radiusY(), 20.0);
        QCOMPARE(settings.lineAngle(), 180.0);
        QCOMPARE(settings.polygonWidth(), 25);
        QCOMPARE(settings.polygonHeight(), 25);
        QCOMPARE(settings.numberOfSides(), 3);
        QCOMPARE(settings.lineLength(), 10);
        QCOMPARE(settings.fontFamily(), QStringLiteral("Arial"));
        QCOMPARE(settings.fontSize(), 16.0);
        // isEmpty holds for a null string as well as an empty one, so this does not fix which of
        // the two is the default.
        QVERIFY(settings.text().isEmpty());
        QCOMPARE(settings.starInnerRadius(), 30);
        QCOMPARE(settings.starOuterRadius(), 60);
        QVERIFY(settings.imagePath().isEmpty());
    }

    // Each action here must emit exactly one signal, including the rows whose action leaves the
    // value as it was.
    void notifyingOperationsStoreAndNotifyOnce_data() {
        addChangeColumns();
        QTest::newRow("setColor") << SettingsAction([](auto& s) {
            s.setColor(0x80FF0000);
        }) << SettingsCheck([](auto& s) { return s.selectedColor() == 0x80FF0000; });
        // Fully transparent zero differs from the opaque black default, so a call that stored
        // nothing would fail the check.
        QTest::newRow("updateContourColor")
            << SettingsAction([](auto& s) { s.updateContourColor(0x00000000); })
            << SettingsCheck([](auto& s) { return s.contourColor() == 0x00000000; });
        QTest::newRow("setImagePath")
            << SettingsAction([](auto& s) { s.setImagePath("/tmp/cat.png"); })
            << SettingsCheck([](auto& s) { return s.imagePath() == "/tmp/cat.png"; });
        QTest::newRow("setDrawingTool")
            << SettingsAction([](auto& s) { s.setDrawingTool(DrawingTool::star); })
            << SettingsCheck([](auto& s) { return s.selectedTool() == DrawingTool::star; });
        // A fresh object already has the tool none, so this row shows that the signal is sent
        // without a change of value. Skipping equal values in setDrawingTool would give 0 signals
        // and break it.
        QTest::newRow("setDrawingTool to the current tool")
            << SettingsAction([](auto& s) { s.setDrawingTool(DrawingTool::none); })
            << SettingsCheck([](auto& s) { return s.selectedTool() == DrawingTool::none; });
        QTest::newRow("setText") << SettingsAction([](auto& s) { s.setText("Hello"); })
                                 << SettingsCheck([](auto& s) { return s.text() == "Hello"; });
        // The text starts empty, so here too one signal is expected although nothing changes.
        QTest::newRow("setText empty") << SettingsAction([](auto& s) { s.setText(QString()); })
                                       << SettingsCheck([](auto& s) { return s.text().isEmpty(); });
        // 24.5 has an exact binary form, which lets the check use == on a floating-point value.
        QTest::newRow("updateTextSize")
            << SettingsAction([](auto& s) { s.updateTextSize(24.5); })
            << SettingsCheck([](auto& s) { return s.fontSize() == 24.5; });
        QTest::newRow("updateTextFont")
            << SettingsAction([](auto& s) { s.updateTextFont("Roboto"); })
            << SettingsCheck([](auto& s) { return s.fontFamily() == "Roboto"; });
        QTest::newRow("markUnsaved") << SettingsAction([](auto& s) { s.markUnsaved(); })
                                     << SettingsCheck([](auto& s) { return !s.isSaved(); });
        // New settings count as saved, so the flag stays true and only the signal shows that the
        // call did something.
        QTest::newRow("markSaved while saved")
            << SettingsAction([](auto& s) { s.markSaved(); })
            << SettingsCheck([](auto& s) { return s.isSaved(); });
    }

    void notifyingOperationsStoreAndNotifyOnce() { runChange(1); }

    // Every value written here differs from its default, for example 4.5 against a stroke width of
    // 1.0, so a setter that stores nothing is caught.
    void plainSettersStoreWithoutNotifying_data() {
        addChangeColumns();
        QTest::newRow("paintingStyle")
            << SettingsAction([](auto& s) { s.setPaintingStyle(PaintingStyle::fill); })
            << SettingsCheck([](auto& s) { return s.paintingStyle() == PaintingStyle::fill; });
        QTest::newRow("strokeWidth")
            << SettingsAction([](auto& s) { s.setStrokeWidth(4.5); })
            << SettingsCheck([](auto& s) { return s.strokeWidth() == 4.5; });
        QTest::newRow("imageWidth")
            << SettingsAction([](auto& s) { s.setImageWidth(320.0); })
            << SettingsCheck([](auto& s) { return s.imageWidth() == 320.0; });
        QTest::newRow("imageHeight")
            << SettingsAction([](auto& s) { s.setImageHeight(240.0); })
            << SettingsCheck([](auto& s) { return s.imageHeight() == 240.0; });
        QTest::newRow("contourWidth")
            << SettingsAction([](auto& s) { s.setContourWidth(2.5); })
            << SettingsCheck([](auto& s) { return s.contourWidth() == 2.5; });
        QTest::newRow("radiusX") << SettingsAction([](auto& s) { s.setRadiusX(12.0); })
                                 << SettingsCheck([](auto& s) { return s.radiusX() == 12.0; });
        QTest::newRow("radiusY") << SettingsAction([](auto& s) { s.setRadiusY(8.0); })
                                 << SettingsCheck([](auto& s) { return s.radiusY() == 8.0; });
        QTest::newRow("lineAngle") << SettingsAction([](auto& s) { s.setLineAngle(45.0); })
                                   << SettingsCheck([](auto& s) { return s.lineAngle() == 45.0; });
        // Width and height both start at 25 but get 40 and 50 in separate rows; a setter writing
        // to the other field would leave its own at 25 and fail.
        QTest::newRow("polygonWidth")
            << SettingsAction([](auto& s) { s.setPolygonWidth(40); })
            << SettingsCheck([](auto& s) { return s.polygonWidth() == 40; });
        QTest::newRow("polygonHeight")
            << SettingsAction([](auto& s) { s.setPolygonHeight(50); })
            << SettingsCheck([](auto& s) { return s.polygonHeight() == 50; });
        QTest::newRow("numberOfSides")
            << SettingsAction([](auto& s) { s.setNumberOfSides(7); })
            << SettingsCheck([](auto& s) { return s.numberOfSides() == 7; });
        QTest::newRow("lineLength") << SettingsAction([](auto& s) { s.setLineLength(80); })
                                    << SettingsCheck([](auto& s) { return s.lineLength() == 80; });
        QTest::newRow("starInnerRadius")
            << SettingsAction([](auto& s) { s.setStarInnerRadius(15); })
            << SettingsCheck([](auto& s) { return s.starInnerRadius() == 15; });
        QTest::newRow("starOuterRadius")
            << SettingsAction([](auto& s) { s.setStarOuterRadius(90); })
            << SettingsCheck([](auto& s) { return s.starOuterRadius() == 90; });
        // Read back through the same getter as setDrawingTool, but silent: callers that need
        // listeners to react must use setDrawingTool.
        QTest::newRow("selectedTool")
            << SettingsAction([](auto& s) { s.setSelectedTool(DrawingTool::star); })
            << SettingsCheck([](auto& s) { return s.selectedTool() == DrawingTool::star; });
        // The silent counterpart of setColor, which writes the value selectedColor returns and
        // also notifies.
        QTest::newRow("selectedColor")
            << SettingsAction([](auto& s) { s.setSelectedColor(0xFF00FF00); })
            << SettingsCheck([](auto& s) { return s.selectedColor() == 0xFF00FF00u; });
    }

    void plainSettersStoreWithoutNotifying() { runChange(0); }

    // Follows the flag through several marks on one object, which the single-action rows cannot
    // do.
    void savedFlagFollowsMarks() {
        DrawingSettings settings;
        QSignalSpy spy(&settings, &Observable::changed);

        settings.markUnsaved();
        // Repeated on purpose: the flag is already false, yet the signal is still expected.
        settings.markUnsaved();
        QVERIFY(!settings.isSaved());
        settings.markSaved();
        QVERIFY(settings.isSaved());
        // Two markUnsaved calls and one markSaved give 3; signalling only real flips of the flag
        // would give 2.
        QCOMPARE(spy.count(), 3);
    }
};

// Starts the tests without a GUI application, so no widgets can be created here. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDrawingSettings)
#include "test_drawing_settings.moc"
