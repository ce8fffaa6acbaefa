/*
 * Tests choosing a picture, previewing it and handing it to the drawing settings. The file chooser
 * is replaced by a list of prepared paths, so a click on the choose button takes the next path
 * without opening a system window. Pictures are written to a temporary directory shared by the
 * tests, while settings and dialog are made anew in each test. Most checks compare a text
 * description of the settings from before and after, together with the change notifications heard,
 * to show that choosing alone writes nothing and that adding writes once.
 */
#include "dialog/image_entry_dialog.h"
#include "settings/drawing_settings.h"
#include "support/dialogs.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using testing::FramedDialog;

namespace {

// The image dialog with its file chooser answering from a list, one path per question.
testing::DialogFactory answeringWith(QStringList* answers) {
    // Only the pointer is captured, so the list must outlive the dialog. The chooser removes a
    // path per question and the list must not run out: takeFirst needs a non-empty list. An empty
    // string stands for a cancelled chooser.
    return [answers](DrawingSettings& settings) {
        auto* dialog = new ImageEntryDialog(settings);
        dialog->setFileChooser([answers] { return answers->takeFirst(); });
        return dialog;
    };
}

} // namespace

class TestImageEntryDialog : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    // A picture of the given size; a size of 0 x 0 gives a file that is no picture at all.
    QString picture(QSize size) const {
        // The name comes from the size alone, so asking twice for one size gives the same path and
        // rewrites the file.
        const QString path =
            dir_.filePath(QStringLiteral("%1x%2.png").arg(size.width()).arg(size.height()));
        if (size.isEmpty()) {
            QFile file(path);
            // The file has a picture's extension but plain text inside, so it can be refused only
            // by reading it.
            if (file.open(QIODevice::WriteOnly))
                file.write("not a picture");
            return path;
        }
        QImage image(size, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so it is filled before saving.
        image.fill(Qt::darkCyan);
        image.save(path);
        return path;
    }

private slots:
    // A failure here stops the run before the tests that need files in the directory.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void addDoesNothingBeforeAPictureIsChosen() {
        DrawingSettings settings;
        const QString before = testing::describe(settings);
        QStringList answers{QString()};
        const FramedDialog dialog(answeringWith(&answers), settings);
        QSignalSpy changes(&settings, &Observable::changed);

        QVERIFY(dialog.click("chooseImageButton"));
        // The click is sent straight to the button, which is expected to be disabled and must
        // ignore it.
        QTest::mouseClick(dialog.find<QAbstractButton>("addButton"), Qt::LeftButton);

        QVERIFY(!dialog.find<QAbstractButton>("addButton")->isEnabled());
        QVERIFY(dialog.find("noImageLabel")->isVisible());
        // The one answer is gone, so the chooser really was asked and its empty reply was taken as
        // no choice.
        QVERIFY(answers.isEmpty());
        QVERIFY(dialog.isOpen());
        QCOMPARE(testing::describe(settings), before);
        QCOMPARE(changes.count(), 0);
        dialog.screenshot("image_entry_dialog_empty");
    }

    void placesTheLongerSideAt100_data() {
        QTest::addColumn<QList<QSize>>("picks");
        QTest::addColumn<QSizeF>("placed");
        // The longer side becomes 100 and the other follows: 300 x 150 is scaled by 100/300 to 100
        // x 50.
        QTest::newRow("wide") << QList<QSize>{{300, 150}} << QSizeF(100, 50);
        QTest::newRow("tall") << QList<QSize>{{200, 400}} << QSizeF(50, 100);
        // Small pictures are enlarged too, here from 64 to 100.
        QTest::newRow("square") << QList<QSize>{{64, 64}} << QSizeF(100, 100);
        // The height is 66.67. The settings must keep the fraction, while the preview pixmap is
        // rounded to 100 x 67.
        QTest::newRow("uneven ratio") << QList<QSize>{{300, 200}} << QSizeF(100, 100 / 1.5);
        QTest::newRow("later pick replaces")
            << QList<QSize>{{300, 150}, {150, 300}} << QSizeF(50, 100);
    }

    void placesTheLongerSideAt100() {
        QFETCH(QList<QSize>, picks);
        QFETCH(QSizeF, placed);
        QStringList answers;
        for (QSize size : picks)
            answers << picture(size);
        // Taken before any click, because the chooser empties the list as it answers.
        const QString chosen = answers.last();
        DrawingSettings settings;
        const FramedDialog dialog(answeringWith(&answers), settings);
        for (qsizetype i = 0; i < picks.size(); ++i)
            QVERIFY(dialog.click("chooseImageButton"));
        QVERIFY(!dialog.find("noImageLabel")->isVisible());
        QCOMPARE(dialog.find<QLabel>("imagePreview")->pixmap().size(), placed.toSize());
        dialog.screenshot(QString(QTest::currentDataTag()).replace(' ', '_'));
        QStringList heard;
        // Connected after the picks, so the list holds just what "Add" causes. The description is
        // taken inside the handler and shows the settings as a listener finds them at that moment.
        connect(&settings, &Observable::changed, this,
                [&] { heard << testing::describe(settings); });

        QVERIFY(dialog.click("addButton"));

        QCOMPARE(settings.imagePath(), chosen);
        QCOMPARE(settings.imageWidth(), placed.width());
        QCOMPARE(settings.imageHeight(), placed.height());
        // Listeners hear of the new picture once, with its size already in place.
        QCOMPARE(heard, QStringList{testing::describe(settings)});
        QVERIFY(!dialog.isOpen());
    }

    // A file that is no picture is told about by name and never reaches the settings, so the
    // canvas cannot place an object nobody sees.
    void refusesAFileThatIsNoPicture_data() {
        QTest::addColumn<QList<QSize>>("picks");
        QTest::newRow("first pick") << QList<QSize>{{0, 0}};
        QTest::newRow("after a picture") << QList<QSize>{{300, 150}, {0, 0}};
        QTest::newRow("picture after it") << QList<QSize>{{0, 0}, {300, 150}};
    }

    void refusesAFileThatIsNoPicture() {
        QFETCH(QList<QSize>, picks);
        QStringList answers;
        for (QSize size : picks)
            answers << picture(size);
        // The path expected in the end is that of the last readable pick. For {300 x 150, 0 x 0}
        // it is 300x150.png, since a refused file must not displace the picture chosen before it.
        QString lastPicture;
        for (qsizetype i = 0; i < picks.size(); ++i) {
            if (!picks[i].isEmpty())
                lastPicture = answers[i];
        }
        const bool endsRefused = picks.last().isEmpty();
        DrawingSettings settings;
        const QString before = testing::describe(settings);
        const FramedDialog dialog(answeringWith(&answers), settings);
        for (qsizetype i = 0; i < picks.size(); ++i)
            QVERIFY(dialog.click("chooseImageButton"));

        auto* message = dialog.find<QLabel>("notPictureLabel");
        // The message belongs to the latest pick alone: a good picture chosen after a refused file
        // hides it again.
        QCOMPARE(message->isVisible(), endsRefused);
        if (endsRefused)
            QVERIFY2(message->text().contains("0x0.png") &&
                         message->text().contains("not a picture"),
                     qPrintable(message->text()));
        QCOMPARE(dialog.find<QAbstractButton>("addButton")->isEnabled(), !lastPicture.isEmpty());
        QCOMPARE(dialog.find("noImageLabel")->isVisible(), lastPicture.isEmpty());
        dialog.screenshot(QStringLiteral("image_entry_refused_") +
                          QString(QTest::currentDataTag()).replace(' ', '_'));

        // Clicked in every row, also where the button is disabled; there the settings must stay as
        // they were and the dialog open.
        QTest::mouseClick(dialog.find<QAbstractButton>("addButton"), Qt::LeftButton);
        if (lastPicture.isEmpty()) {
            QCOMPARE(testing::describe(settings), before);
            QVERIFY(dialog.isOpen());
        } else {
            QCOMPARE(settings.imagePath(), lastPicture);
            // The kept picture is 300 x 150, placed as 100 x 50.
            QCOMPARE(settings.imageHeight(), 50.0);
        }
    }

    // The picture in use shows at the size in use, kept within the dialog, and "Add" puts the
    // same back with one notification; a path that no longer reads opens as with none.
    void opensWithThePictureInUse_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSizeF>("inUse");
        QTest::addColumn<QSize>("preview");
        // The local variable hides the method of the same name, so the method has to be called
        // through this.
        const QString picture = this->picture({300, 150});
        // The preview takes the size in use, 40 x 30, and not the 2:1 shape of the picture file.
        QTest::newRow("at its size") << picture << QSizeF(40, 30) << QSize(40, 30);
        // Scaled down with its 2:1 ratio kept, so the width stops at 400 and the height at 200.
        QTest::newRow("larger than the box") << picture << QSizeF(1e12, 5e11) << QSize(400, 200);
        // Each side is raised to at least one pixel, also from a negative value, so there is still
        // something to show.
        QTest::newRow("below a pixel") << picture << QSizeF(0.2, -3) << QSize(1, 1);
        // An invalid QSize counts as empty, which the test reads as no preview expected.
        QTest::newRow("none") << QString() << QSizeF(40, 30) << QSize();
        QTest::newRow("missing file") << dir_.filePath("missing.png") << QSizeF(40, 30) << QSize();
        QTest::newRow("no picture") << this->picture({0, 0}) << QSizeF(40, 30) << QSize();
    }

    void opensWithThePictureInUse() {
        QFETCH(QString, file);
        QFETCH(QSizeF, inUse);
        QFETCH(QSize, preview);
        DrawingSettings settings;
        settings.setImagePath(file);
        settings.setImageWidth(inUse.width());
        settings.setImageHeight(inUse.height());
        const QString before = testing::describe(settings);
        QStringList answers;
        const FramedDialog dialog(answeringWith(&answers), settings);
        auto* add = dialog.find<QAbstractButton>("addButton");
        const bool shown = !preview.isEmpty();

        QCOMPARE(dialog.find("noImageLabel")->isVisible(), !shown);
        QCOMPARE(dialog.find("imagePreview")->isVisible(), shown);
        QCOMPARE(add->isEnabled(), shown);
        if (shown)
            QCOMPARE(dialog.find<QLabel>("imagePreview")->pixmap().size(), preview);
        dialog.screenshot(QStringLiteral("image_entry_in_use_") +
                          QString(QTest::currentDataTag()).replace(' ', '_'));
        QStringList heard;
        connect(&settings, &Observable::changed, this,
                [&] { heard << testing::describe(settings); });

        QTest::mouseClick(add, Qt::LeftButton);

        // "Add" must write back the exact size in use, for example 1e12 x 5e11, and not the
        // limited 400 x 200 of the preview.
        QCOMPARE(testing::describe(settings), before);
        QCOMPARE(heard, shown ? QStringList{before} : QStringList{});
        QCOMPARE(dialog.isOpen(), !shown);
    }

    void cancelledChooserKeepsThePicture() {
        // The second answer is the cancelled chooser; it must leave the first choice standing for
        // "Add".
        QStringList answers{picture({300, 150}), QString()};
        const QString chosen = answers.first();
        DrawingSettings settings;
        const FramedDialog dialog(answeringWith(&answers), settings);

        QVERIFY(dialog.click("chooseImageButton"));
        QVERIFY(dialog.click("chooseImageButton"));
        QVERIFY(dialog.click("addButton"));

        QCOMPARE(settings.imagePath(), chosen);
        QCOMPARE(settings.imageHeight(), 50.0);
    }

    void cancelWritesNothing() {
        QStringList answers{picture({300, 150})};
        DrawingSettings settings;
        const QString before = testing::describe(settings);
        const FramedDialog dialog(answeringWith(&answers), settings);
        // The spy is in place before the choice, so a picture written to the settings too early
        // would be counted even if Cancel took it back.
        QSignalSpy changes(&settings, &Observable::changed);

        QVERIFY(dialog.click("chooseImageButton"));
        QVERIFY(dialog.click("cancelButton"));

        QCOMPARE(testing::describe(settings), before);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!dialog.isOpen());
    }
};

QTEST_MAIN(TestImageEntryDialog)
#include "test_image_entry_dialog.moc"
