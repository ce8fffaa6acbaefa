#include "canvas/drawing_area.h"
#include "drawing/image_loader.h"
#include "drawing/image_step.h"
#include "drawing/text_entry_step.h"
#include "file/document_manager.h"
#include "file/document_writer.h"
#include "page/document_flows.h"
#include "page/lumatrace_application.h"
#include "platform/preferences.h"
#include "support/app_window.h"
#include "support/bad_pictures.h"
#include "support/canvas.h"
#include "support/documents_dir.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

using namespace testing;

namespace {

constexpr quint32 kRed = 0xFFFF0000;
constexpr quint32 kGreen = 0xFF00FF00;
const QPoint kInDisc(40, 50);
const QPoint kInGoodPicture(130, 50);
const QPoint kEmpty(580, 280);

std::shared_ptr<ImageStep> picture(const QString& path, double left) {
    return std::make_shared<ImageStep>(QPointF(), 0, PaintingStyle::fill, 1, path,
                                       QPointF(left, 20), 60, 60);
}

} // namespace

// A document naming pictures that cannot be drawn and a font that is not there opens in the
// window like any other: its canvas shows the rest, and the pipette picks from it.
class BadPicturesPageTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void theCanvasShowsWhatCanBeDrawn();
    void missingPicturesAreNamedOnceAfterOpening();

private:
    std::unique_ptr<DocumentsDir> docs_;
    std::unique_ptr<QTemporaryDir> settingsDir_;
    QTemporaryDir pictures_;
};

void BadPicturesPageTest::init() {
    docs_.reset();
    docs_ = std::make_unique<DocumentsDir>();
    settingsDir_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
    preferences::setHasUnderstoodInfoPage(true);
}

void BadPicturesPageTest::theCanvasShowsWhatCanBeDrawn() {
    QImage green(8, 8, QImage::Format_ARGB32);
    green.fill(QColor::fromRgba(kGreen));
    const QByteArray png = encoded(noise({64, 64}), "png");
    const QList<std::pair<QString, QByteArray>> files{
        {"green.png", encoded(green, "png")},
        {"truncated.png", png.left(png.size() / 2)},
        {"not a picture.png", "no picture"},
        {"huge.png", pngDeclaring(30000, 30000)},
    };
    for (const auto& [name, bytes] : files)
        QVERIFY(writeBytes(pictures_.filePath(name), bytes));
    StepList steps{makeRoundShape(QPointF(kInDisc), 20, 20, kRed),
                   picture(pictures_.filePath("green.png"), 100)};
    const QStringList bad{"gone.png", "truncated.png", "not a picture.png", "huge.png"};
    for (int i = 0; i < bad.size(); ++i)
        steps << picture(pictures_.filePath(bad[i]), 200 + 80 * i);
    steps << std::make_shared<TextEntryStep>(QPointF(), 0xFF0000FF, PaintingStyle::fill, 1, "Hello",
                                             "No Such Family 7f3a", 40, TextAlign::left,
                                             QPointF(100, 150));
    DocumentManager documents;
    document_writer::saveDocument("drawing", {std::make_shared<Layer>(steps, 600, 300)}, documents);

    AppWindow w;
    QCOMPARE(w.models().documentManager.documentInfo().title, QString("drawing"));
    QCOMPARE(w.models().layerManager.layers().first()->steps().value().size(), steps.size());
    ImageLoader::instance().waitForPending();
    DrawingArea* area = w.page()->drawingArea();
    // Where the canvas shows a page position.
    const auto at = [area](QPoint page) { return page + area->canvasOrigin(); };
    QTRY_COMPARE(hex(area->grab().toImage().pixel(at(kInGoodPicture))), hex(kGreen));
    QVERIFY(!shown<QMessageBox>("failureMessage"));
    QTRY_VERIFY(shown<QMessageBox>("missingPicturesMessage"));
    shown<QMessageBox>("missingPicturesMessage")->accept();

    const QImage shot = area->grab().toImage();
    QCOMPARE(hex(shot.pixel(at(kInDisc))), hex(kRed));
    for (int i = 0; i < bad.size(); ++i) {
        const QPoint inside(230 + 80 * i, 50);
        QVERIFY2(shot.pixel(at(inside)) == shot.pixel(at(kEmpty)), qPrintable(bad[i]));
    }
    bool textShows = false;
    for (int x = 100; x < 200 && !textShows; ++x)
        textShows = qBlue(shot.pixel(at({x, 170}))) > 200 && qRed(shot.pixel(at({x, 170}))) < 100;
    QVERIFY2(textShows, "the text is drawn in a font that is there");

    QTest::mouseClick(w.page()->toolBox()->button("color_picker.svg"), Qt::LeftButton);
    QTest::mouseClick(area, Qt::LeftButton, {}, at(kInDisc));
    QCOMPARE(hex(w.models().drawingSettings.selectedColor()), hex(kRed));
    QTest::mouseClick(area, Qt::LeftButton, {}, at(QPoint(230 + 80 * 3, 50)));
    QCOMPARE(hex(w.models().drawingSettings.selectedColor()), hex(0x00000000));
    QTest::mouseClick(area, Qt::LeftButton, {}, at(kInGoodPicture));
    QCOMPARE(hex(w.models().drawingSettings.selectedColor()), hex(kGreen));
}

// One message after opening names every picture whose file is not there, each once; neither
// painting again nor a picture decoded later repeats it.
void BadPicturesPageTest::missingPicturesAreNamedOnceAfterOpening() {
    QImage green(8, 8, QImage::Format_ARGB32);
    green.fill(QColor::fromRgba(kGreen));
    QVERIFY(writeBytes(pictures_.filePath("green.png"), encoded(green, "png")));
    const QString gone = pictures_.filePath("gone.png");
    const QString lost = pictures_.filePath("lost.png");
    DocumentManager documents;
    document_writer::saveDocument(
        "drawing",
        {std::make_shared<Layer>(
             StepList{picture(gone, 0), picture(pictures_.filePath("green.png"), 100)}, 600, 300),
         std::make_shared<Layer>(StepList{picture(lost, 200), picture(gone, 300)}, 600, 300,
                                 false)},
        documents);
    document_writer::saveDocument(
        "whole",
        {std::make_shared<Layer>(StepList{picture(pictures_.filePath("green.png"), 0)}, 600, 300)},
        documents);
    QVERIFY(makeOlder(docs_->lumatrace() + "/whole.lmt"));

    const auto messages = [] {
        QList<QMessageBox*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->objectName() == "missingPicturesMessage")
                found << qobject_cast<QMessageBox*>(widget);
        }
        return found;
    };
    AppWindow w;
    QTRY_COMPARE(messages().size(), 1);
    QMessageBox* message = messages().first();
    QCOMPARE(message->text(),
             QString("2 pictures of this document cannot be found and are not shown."));
    const QString listed = message->informativeText();
    QVERIFY2(listed.startsWith(QDir::toNativeSeparators(gone) + "\n" +
                               QDir::toNativeSeparators(lost) + "\n\n"),
             qPrintable(listed));
    QCOMPARE(listed.count("gone.png"), 1);
    QVERIFY(!listed.contains("green.png"));
    message->accept();
    ImageLoader::instance().waitForPending();
    w.page()->drawingArea()->repaint();
    QTest::qWait(100);
    QVERIFY(messages().isEmpty());

    w.page()->documentFlows().open("whole", nullptr);
    w.waitForPage();
    QTest::qWait(100);
    QVERIFY(messages().isEmpty());
    w.page()->documentFlows().open("drawing", nullptr);
    w.waitForPage();
    QTRY_COMPARE(messages().size(), 1);
    messages().first()->accept();
}

int main(int argc, char** argv) {
    LumatraceApplication app(argc, argv);
    BadPicturesPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_bad_pictures_page.moc"
