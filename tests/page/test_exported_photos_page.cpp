/*
 * Runs the exported photos page and its preview loader against real files that the tests write.
 * The page reads the png, jpg and svg folders while it is constructed, so the files have to be in
 * place before that. Tests then find rows and controls through object names such as fileName,
 * preview and deleteButton, which ties them to the names the page gives its widgets. Previews
 * arrive later from the background, so their pixels are read only after loadedPreview() has waited
 * for them.
 */
#include "page/exported_files.h"
#include "page/exported_photos_page.h"
#include "platform/share.h"
#include "support/documents_dir.h"
#include "support/page_fixture.h"
#include "support/screenshot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace testing;

namespace {

// Writes a file into one of the export folders below the documents directory, creating the
// folder on the way as the export does.
QString putFile(const DocumentsDir& documents, const QString& relativePath,
                const QByteArray& bytes) {
    const QString path = documents.lumatrace() + '/' + relativePath;
    // mkpath() also succeeds when the folder exists, so several files can go into one folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure too. qFatal() ends the whole run, since a missing test
    // file would otherwise show up as a misleading failure of the page. The file is closed as the
    // function returns, so its bytes are written before a page is built.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

// Encodes a picture of one colour in memory. The bytes are PNG whatever name the file gets, as
// with drop.jpg.
QByteArray png(QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Wraps markup in a drawing of 100 by 50 units. The markup starts on a line of its own, which
// matters to the tests that tell one-line style blocks from longer ones.
QByteArray svg(const QByteArray& inner) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" "
           "viewBox=\"0 0 100 50\">\n" +
           inner + "\n</svg>\n";
}

// Collects the names in child order, which the tests take as the order of the list. It works
// before the page is shown, since findChildren() does not look at visibility.
QStringList rowNames(const ExportedPhotosPage& page) {
    QStringList names;
    for (const QLabel* label : page.findChildren<QLabel*>("fileName"))
        names << label->text();
    return names;
}

// The row is taken to be the direct parent of its fileName label; with an extra container in
// between, the buttons and the preview might not be found below it. If two folders hold the same
// name the first match wins, and nullptr means no such row.
QWidget* rowNamed(const ExportedPhotosPage& page, const QString& name) {
    for (QLabel* label : page.findChildren<QLabel*>("fileName"))
        if (label->text() == name)
            return label->parentWidget();
    return nullptr;
}

// The preview of a row once it has arrived from the background.
const QLabel* loadedPreview(QWidget* row) {
    // A null row becomes a null preview, so callers can nest rowNamed() in the call and check only
    // the result.
    if (!row)
        return nullptr;
    const auto* progress = row->findChild<QProgressBar*>("previewProgress");
    // The bar is hidden once loading is over, also for files that are broken or no picture.
    // isHidden() reads the bar's own state, so the wait works on a page that was never shown,
    // where isVisible() is false from the start. qWaitFor() runs the event loop meanwhile, which
    // lets the result reach the page; a timeout gives nullptr.
    if (!QTest::qWaitFor([progress] { return progress->isHidden(); }))
        return nullptr;
    return row->findChild<QLabel*>("preview");
}

} // namespace

class TestExportedPhotosPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installTheme(); }
    // Runs after each test, also a failed one. The handler set in sharesTheRowsFile() refers to a
    // local list there and must not stay installed once that list is gone.
    void cleanup() { setShareHandler({}); }

    void showsNoPhotosWithoutExportFolders() {
        DocumentsDir documents;
        ExportedPhotosPage page;
        QVERIFY(showPage(page));
        QVERIFY(page.files().isEmpty());
        QVERIFY(page.findChild<QLabel*>("emptyLabel")->isVisible());
        QCOMPARE(page.findChild<QLabel*>("emptyLabel")->text(), QString("No photos found."));
        QVERIFY(!page.findChild<QWidget*>("photoList")->isVisible());
        // Looking for photos must not create the export folder as a side effect.
        QVERIFY(!QDir(documents.lumatrace()).exists());
        QVERIFY(saveScreenshot(page, "exported_photos_empty"));
    }

    // No PDF is drawn here: its preview is a sheet of its page's proportions, read from the
    // file; a file that is no PDF of a page says it cannot be read.
    void aPdfShowsASheetOfItsPage() {
        QTemporaryDir folder;
        const QString path = folder.filePath("sheet.pdf");
        {
            // The painter is declared after the writer and so is destroyed first, at the end of
            // this block. That finishes the PDF before loadPreview() reads it.
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            painter.drawText(QPointF(100, 100), "page");
        }
        const exported_files::Preview sheet = exported_files::loadPreview(path);
        QVERIFY(!sheet.unreadable);
        // A4 is 210 by 297 mm, so a sheet 175 wide is about 247.5 high, expected as 248.
        QCOMPARE(sheet.image.size(), QSize(exported_files::kPreviewWidth, 248));

        QFile broken(folder.filePath("broken.pdf"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Only the header looks like a PDF, so a loader that trusts the first bytes fails this
        // check.
        broken.write("%PDF-1.4\nno page here");
        broken.close();
        QVERIFY(exported_files::loadPreview(broken.fileName()).unreadable);
    }

    void listsPngThenJpgThenSvgFiles() {
        DocumentsDir documents;
        putFile(documents, "svg/a.svg", svg("<rect width=\"100\" height=\"50\"/>"));
        putFile(documents, "jpg/b.jpg", png({20, 10}, Qt::red));
        putFile(documents, "jpg/notes.txt", "not a picture");
        putFile(documents, "png/z.png", png({20, 10}, Qt::blue));
        QDir().mkpath(documents.lumatrace() + "/png/older");
        putFile(documents, "png/older/hidden.png", png({20, 10}, Qt::blue));

        ExportedPhotosPage page;
        const QStringList names = rowNames(page);
        // notes.txt counts although it is no picture, while the folder older and the file in it do
        // not: the listing stays on the top level.
        QCOMPARE(names.size(), 4);
        QCOMPARE(names.first(), QString("z.png"));
        // The range covers positions 1 and 2, the jpg folder. They are compared as a set because
        // this test leaves the order within a folder open.
        QCOMPARE(QSet<QString>(names.begin() + 1, names.begin() + 3),
                 QSet<QString>({"b.jpg", "notes.txt"}));
        QCOMPARE(names.last(), QString("a.svg"));
        QCOMPARE(page.files().first(), documents.lumatrace() + "/png/z.png");
        // isVisible() would be false here in any case, as the page is never shown. isVisibleTo()
        // tells whether the label would appear together with the page.
        QVERIFY(!page.findChild<QLabel*>("emptyLabel")->isVisibleTo(&page));
    }

    void missingFoldersAddNothing() {
        DocumentsDir documents;
        putFile(documents, "svg/only.svg", svg("<rect width=\"100\" height=\"50\"/>"));
        ExportedPhotosPage page;
        QCOMPARE(rowNames(page), QStringList{"only.svg"});
        QVERIFY(!QDir(documents.lumatrace() + "/png").exists());
        QVERIFY(!QDir(documents.lumatrace() + "/jpg").exists());
    }

    void previewsEachFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QSize>("size");    // of the preview; empty for no picture
        QTest::addColumn<QColor>("centre"); // the preview's middle pixel
        QTest::addColumn<bool>("broken");

        QTest::newRow("png drawn 175 wide, aspect ratio kept")
            << "png/wide.png" << png({350, 100}, Qt::blue) << QSize(175, 50) << QColor(Qt::blue)
            << false;
        // The drawing lies in the png folder, so the folder may not decide how it is read. Its
        // height is 50 * 175 / 100 = 87.5, expected as 88.
        QTest::newRow("svg in upper case is drawn as svg")
            << "png/drawing.SVG" << svg("<rect width=\"100\" height=\"50\" fill=\"#00ff00\"/>")
            << QSize(175, 88) << QColor(Qt::green) << false;
        // QSize() is -1 by -1, so isValid() is false and the test takes the branch for no picture.
        QTest::newRow("text in the jpg folder shows no picture")
            << "jpg/notes.txt" << QByteArray("just notes") << QSize() << QColor() << false;
        QTest::newRow("svg that cannot be parsed shows a broken image")
            << "svg/broken.svg" << QByteArray("<svg><rect") << QSize() << QColor() << true;
    }

    void previewsEachFile() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QSize, size);
        QFETCH(QColor, centre);
        QFETCH(bool, broken);
        DocumentsDir documents;
        putFile(documents, file, content);

        ExportedPhotosPage page;
        const QLabel* preview = loadedPreview(rowNamed(page, QFileInfo(file).fileName()));
        QVERIFY(preview);
        const QImage image = preview->pixmap().toImage();
        // A tooltip on the preview marks a broken file; a text file has none, though it shows no
        // picture either.
        QCOMPARE(!preview->toolTip().isEmpty(), broken);
        if (broken)
            QVERIFY(!image.isNull());
        else if (!size.isValid())
            QVERIFY(image.isNull());
        else {
            QCOMPARE(image.size(), size);
            // For 175 by 88 this is pixel 87, 44, far from the smoothed edges.
            QCOMPARE(image.pixelColor(size.width() / 2, size.height() / 2), centre);
        }
    }

    void svgPreviewLeavesOutOneLineStyleBlocks_data() {
        QTest::addColumn<QByteArray>("markup");
        QTest::addColumn<QColor>("fill");

        const QByteArray rect = "<rect class=\"a\" width=\"100\" height=\"50\"/>";
        const QByteArray red = "<style>.a { fill: #ff0000 }</style>";
        // SVG fills shapes black by default, so a black middle shows both that the rule was left
        // out and that the shape was still drawn.
        const QColor unstyled(Qt::black);
        QTest::newRow("no style") << rect << unstyled;
        QTest::newRow("one line") << red + '\n' + rect << unstyled;
        QTest::newRow("one line with attributes")
            << "<style type=\"text/css\">.a { fill: #ff0000 }</style>\n" + rect << unstyled;
        // Removing only the first block of a line would leave the red rule in force.
        QTest::newRow("two blocks on one line")
            << "<style>.b { fill: #00ff00 }</style>" + red + '\n' + rect << unstyled;
        // Each block must be cut on its own. A cut from the first opening tag to the last closing
        // tag would take the rectangle away too, and the middle would not be black.
        QTest::newRow("shape between blocks on one line stays")
            << "<style>.b { fill: #00ff00 }</style>" + rect + red << unstyled;
        QTest::newRow("over several lines")
            << "<style>\n.a { fill: #ff0000 }\n</style>\n" + rect << QColor(Qt::red);
        // Blue shows that the cut ends with the one-line block and leaves the next block working.
        QTest::newRow("one line removed, several lines kept")
            << red + "\n<style>\n.a { fill: #0000ff }\n</style>\n" + rect << QColor(Qt::blue);
    }

    void svgPreviewLeavesOutOneLineStyleBlocks() {
        QFETCH(QByteArray, markup);
        QFETCH(QColor, fill);
        DocumentsDir documents;
        putFile(documents, "svg/styled.svg", svg(markup));

        ExportedPhotosPage page;
        const QLabel* preview = loadedPreview(rowNamed(page, "styled.svg"));
        QVERIFY(preview);
        QCOMPARE(preview->pixmap().toImage().pixelColor(87, 44), fill);
    }

    void sharesTheRowsFile() {
        DocumentsDir documents;
        putFile(documents, "png/first.png", png({20, 10}, Qt::blue));
        const QString second = putFile(documents, "svg/second.svg", svg(""));
        QStringList shared;
        setShareHandler([&shared](const QString& path) { shared << path; });

        ExportedPhotosPage page;
        QVERIFY(showPage(page));
        // The second row is clicked, so a page that shared its first file whatever the row would
        // fail.
        QTest::mouseClick(rowNamed(page, "second.svg")->findChild<QToolButton*>("shareButton"),
                          Qt::LeftButton);
        QCOMPARE(shared, QStringList{second});
        QCOMPARE(rowNames(page), QStringList({"first.png", "second.svg"}));
    }

    void deleteRemovesTheFileAtOnce() {
        DocumentsDir documents;
        putFile(documents, "png/keep.png", png({20, 10}, Qt::blue));
        const QString drop = putFile(documents, "jpg/drop.jpg", png({20, 10}, Qt::red));

        ExportedPhotosPage page;
        QVERIFY(showPage(page));
        QTest::mouseClick(rowNamed(page, "drop.jpg")->findChild<QToolButton*>("deleteButton"),
                          Qt::LeftButton);
        QVERIFY(!QFile::exists(drop));
        // Read right after the click without waiting, so the row has to be gone once the click has
        // been handled.
        QCOMPARE(rowNames(page), QStringList{"keep.png"});
    }

    void deletingTheLastFileShowsNoPhotos() {
        DocumentsDir documents;
        const QString only = putFile(documents, "svg/only.svg", svg(""));
        ExportedPhotosPage page;
        QVERIFY(showPage(page));
        QVERIFY(saveScreenshot(page, "exported_photos_one"));

        // With a single row, the first deleteButton found is the right one.
        QTest::mouseClick(page.findChild<QToolButton*>("deleteButton"), Qt::LeftButton);
        QVERIFY(!QFile::exists(only));
        QVERIFY(page.files().isEmpty());
        QVERIFY(page.findChild<QLabel*>("emptyLabel")->isVisible());
        // Only the file goes; its folder stays, even when empty.
        QVERIFY(QDir(documents.lumatrace() + "/svg").exists());
    }

    void failedDeletionKeepsTheList() {
        DocumentsDir documents;
        const QString gone = putFile(documents, "png/gone.png", png({20, 10}, Qt::blue));
        ExportedPhotosPage page;
        QVERIFY(showPage(page));
        QWidget* row = rowNamed(page, "gone.png");

        QVERIFY(QFile::remove(gone)); // gone behind the page's back: its deletion fails
        QTest::mouseClick(row->findChild<QToolButton*>("deleteButton"), Qt::LeftButton);
        // Comparing pointers shows more than an unchanged name: the row is still the same widget,
        // so the list was not rebuilt.
        QCOMPARE(rowNamed(page, "gone.png"), row);
        QCOMPARE(page.files(), QStringList{gone});
    }

    void backControlAsksToLeave() {
        DocumentsDir documents;
        ExportedPhotosPage page;
        QVERIFY(showPage(page));
        QSignalSpy back(&page, &ExportedPhotosPage::backRequested);
        QTest::mouseClick(page.findChild<QToolButton*>("backButton"), Qt::LeftButton);
        QCOMPARE(back.count(), 1);
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        // The key goes to the window and not to a chosen widget, so the window has to be active
        // first. The check retries while events are processed, and expects 2 because the spy still
        // holds the signal from the click.
        QTest::keyClick(page.windowHandle(), Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(back.count(), 2);
    }

    void screenshotOfSeveralFiles() {
        DocumentsDir documents;
        putFile(documents, "png/sunset.png", png({400, 300}, QColor(255, 140, 0)));
        putFile(documents, "jpg/notes.txt", "not a picture");
        putFile(documents, "svg/plan.svg",
                svg("<circle cx=\"50\" cy=\"25\" r=\"20\" fill=\"#3366cc\"/>"));
        putFile(documents, "svg/broken.svg", "<svg");
        ExportedPhotosPage page;
        QVERIFY(showPage(page));
        // Waits for each row, so that the screenshot shows finished previews and no progress bars.
        for (QWidget* row : page.findChildren<QWidget*>("photoRow"))
            QVERIFY(loadedPreview(row));
        QVERIFY(saveScreenshot(page, "exported_photos_list"));
    }
};

QTEST_MAIN(TestExportedPhotosPage)
#include "test_exported_photos_page.moc"
