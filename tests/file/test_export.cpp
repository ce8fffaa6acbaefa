#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/round_shape.h"
#include "file/exporter.h"
#include "render/painter.h"
#include "support/documents_dir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <stdexcept>

using namespace testing;

namespace {

StepPtr redDisc(QPointF center, double radius) {
    auto disc =
        std::make_shared<RoundShape>(center, 0xFFFF0000, PaintingStyle::fill, 1.0, radius, radius);
    disc->updatePath();
    return disc;
}

LayerPtr layer(double width, double height, StepList steps = {}, bool visible = true) {
    return std::make_shared<Layer>(std::move(steps), width, height, visible);
}

QImage exportedImage(ExportFormat format, const QList<LayerPtr>& layers) {
    return QImage::fromData(exporter::encode(format, layers));
}

QString svgAttribute(const QByteArray& svg, const char* name) {
    QXmlStreamReader reader(svg);
    while (reader.readNextStartElement())
        return reader.attributes().value(name).toString();
    return {};
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void rasterSizeIsTheLargestLayerCutToWholePixels_data();
    void rasterSizeIsTheLargestLayerCutToWholePixels();
    void svgKeepsTheExactSize();
    void hiddenLayersAreLeftOut();
    void jpgFlattensTransparencyOntoWhite();
    void scaledPicturesArePaintedAtTheirSize_data();
    void scaledPicturesArePaintedAtTheirSize();
    void pngOnWhiteFillsWhatIsLeftOpen();
    void scalesOutOfRangeAreRefused();
    void picturesAreLoadedBeforePainting();
    void exportsGoToTheirFormatFolderNamedAfterTheTitle();
    void exportingAgainReplacesTheFile();
    void nothingIsWrittenWhenThereIsNothingToExport();
    void namesBecomeFileNamesInsideTheFolder_data();
    void namesBecomeFileNamesInsideTheFolder();
    void failuresSayWhatToDo_data();
    void failuresSayWhatToDo();
};

void ExportTest::rasterSizeIsTheLargestLayerCutToWholePixels_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("png") << ExportFormat::PNG;
    QTest::newRow("jpg") << ExportFormat::JPG;
}

void ExportTest::rasterSizeIsTheLargestLayerCutToWholePixels() {
    QFETCH(ExportFormat, format);

    QCOMPARE(exportedImage(format, {layer(800, 600), layer(640, 480)}).size(), QSize(800, 600));
    QCOMPARE(exportedImage(format, {layer(300, 700.9), layer(533.33, 20)}).size(), QSize(533, 700));
}

void ExportTest::svgKeepsTheExactSize() {
    const QByteArray svg = exporter::encode(ExportFormat::SVG, {layer(533.33, 300.0)});
    QCOMPARE(svgAttribute(svg, "width"), QString("533.33"));
    QCOMPARE(svgAttribute(svg, "height"), QString("300.0"));
}

// The export shows what the window shows: a hidden layer leaves nothing, neither its shapes
// nor its eraser strokes, but still counts for the size.
void ExportTest::hiddenLayersAreLeftOut() {
    auto eraser = std::make_shared<Eraser>(QPointF(), 0xFF000000, PaintingStyle::stroke, 30.0,
                                           QList<QPointF>{{70, 10}, {70, 90}});
    eraser->updatePath();
    const QList<LayerPtr> layers{layer(100, 100, {redDisc({70, 50}, 20)}),
                                 layer(200, 150, {redDisc({20, 50}, 15), eraser}, false)};
    const QImage png = exportedImage(ExportFormat::PNG, layers);
    QCOMPARE(png.size(), QSize(200, 150));
    QCOMPARE(qAlpha(png.pixel(20, 50)), 0);
    QCOMPARE(png.pixel(70, 50), 0xFFFF0000u);
    const QImage jpg = exportedImage(ExportFormat::JPG, layers);
    QVERIFY(jpg.pixelColor(20, 50).lightness() > 250);
    QCOMPARE(jpg.pixelColor(70, 50).red(), 254);
    QVERIFY(exporter::encode(ExportFormat::SVG, layers).count("ellipse") == 1);

    layers.last()->setVisible(true);
    const QImage shown = exportedImage(ExportFormat::PNG, layers);
    QCOMPARE(shown.pixel(20, 50), 0xFFFF0000u);
    QCOMPARE(qAlpha(shown.pixel(70, 50)), 0);
}

void ExportTest::jpgFlattensTransparencyOntoWhite() {
    const QImage jpg = exportedImage(ExportFormat::JPG, {layer(40, 40)});
    QVERIFY(jpg.pixelColor(20, 20).lightness() > 250);
}

void ExportTest::scaledPicturesArePaintedAtTheirSize_data() {
    QTest::addColumn<int>("scale");
    QTest::newRow("2x") << 2;
    QTest::newRow("3x") << 3;
}

// Painted from the vectors at that size, as one painter scaled so would: a circle's edge is
// as smooth as at that size, where an enlarged picture would show blocks of equal pixels.
void ExportTest::scaledPicturesArePaintedAtTheirSize() {
    QFETCH(int, scale);
    const StepList steps{redDisc({20.3, 15.7}, 11.2)};
    ExportSettings settings;
    settings.scale = scale;
    const QImage png = QImage::fromData(exporter::encode(settings, {layer(40.6, 30.9, steps)}));

    QImage expected(QSize(40, 30) * scale, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        painter.scale(scale, scale);
        const ObservableValue<StepList> list(steps);
        Painter(list, nullptr).paint(painter, QSizeF(40.6, 30.9));
    }
    QCOMPARE(png.convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
    const QImage upscaled = exportedImage(ExportFormat::PNG, {layer(40.6, 30.9, steps)})
                                .scaled(png.size())
                                .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(upscaled != png.convertToFormat(QImage::Format_ARGB32));
}

// Erased and empty places alike are white; what is drawn keeps its colour.
void ExportTest::pngOnWhiteFillsWhatIsLeftOpen() {
    auto eraser = std::make_shared<Eraser>(QPointF(5, 20), 0xFF000000, PaintingStyle::stroke, 6.0,
                                           QList<QPointF>{{5, 20}, {35, 20}});
    eraser->updatePath();
    ExportSettings settings;
    settings.background = Background::white;
    const QImage png = QImage::fromData(
        exporter::encode(settings, {layer(40, 40, {redDisc({20, 20}, 10), eraser})}));
    QVERIFY(!png.hasAlphaChannel() || png.pixelColor(1, 1).alpha() == 255);
    QCOMPARE(png.pixel(1, 1), 0xFFFFFFFFu);
    QCOMPARE(png.pixel(20, 20), 0xFFFFFFFFu);
    QCOMPARE(png.pixel(20, 13), 0xFFFF0000u);
    QCOMPARE(exportedImage(ExportFormat::PNG, {layer(40, 40)}).pixelColor(1, 1).alpha(), 0);
}

void ExportTest::scalesOutOfRangeAreRefused() {
    for (const int scale : {0, exporter::maxScale + 1}) {
        ExportSettings settings;
        settings.scale = scale;
        QVERIFY_THROWS_EXCEPTION(exporter::Failure, exporter::encode(settings, {layer(10, 10)}));
    }
}

void ExportTest::picturesAreLoadedBeforePainting() {
    QTemporaryDir dir;
    QImage green(4, 4, QImage::Format_ARGB32);
    green.fill(Qt::green);
    QVERIFY(green.save(dir.filePath("green.png")));
    const auto picture =
        std::make_shared<ImageStep>(QPointF(10, 10), 0, PaintingStyle::fill, 1,
                                    dir.filePath("green.png"), QPointF(10, 10), 20, 20);
    const QImage png = exportedImage(ExportFormat::PNG, {layer(50, 50, {picture})});
    QCOMPARE(png.pixel(20, 20), 0xFF00FF00u);
}

void ExportTest::exportsGoToTheirFormatFolderNamedAfterTheTitle() {
    DocumentsDir docs;
    for (const ExportFormat format : {ExportFormat::PNG, ExportFormat::JPG, ExportFormat::SVG}) {
        const QString path = exporter::defaultPath(format, "plan");
        QCOMPARE(path, docs.lumatrace() + "/" + exporter::extension(format) + "/plan." +
                           exporter::extension(format));
        exporter::exportTo(format, {layer(800, 600), layer(640, 480)}, path);
        QVERIFY(QFile::exists(path));
    }
    QCOMPARE(QImage(docs.lumatrace() + "/png/plan.png").size(), QSize(800, 600));
}

void ExportTest::exportingAgainReplacesTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.svg");
    exporter::exportTo(ExportFormat::SVG, {layer(10, 10, {redDisc({5, 5}, 2)})}, path);
    exporter::exportTo(ExportFormat::SVG, {layer(10, 10)}, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), exporter::encode(ExportFormat::SVG, {layer(10, 10)}));
}

void ExportTest::nothingIsWrittenWhenThereIsNothingToExport() {
    QTemporaryDir dir;
    for (const ExportFormat format : {ExportFormat::PNG, ExportFormat::JPG, ExportFormat::SVG}) {
        const QString path = dir.filePath("out." + exporter::extension(format));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, exporter::exportTo(format, {}, path));
        QVERIFY(!QFile::exists(path));
    }
    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error,
        exporter::exportTo(ExportFormat::PNG, {layer(0.5, 100)}, dir.filePath("thin.png")));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void ExportTest::namesBecomeFileNamesInsideTheFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "plan"
                           << "plan";
    QTest::newRow("empty") << ""
                           << "Untitled";
    QTest::newRow("slashes") << "2024/05\\06 plan"
                             << "2024-05-06 plan";
    QTest::newRow("climbing out") << "../../x"
                                  << "..-..-x";
    QTest::newRow("one dot") << "."
                             << "Untitled";
    QTest::newRow("control characters") << QString("a") + QChar(0) + "b\nc"
                                        << "a-b-c";
    QTest::newRow("dots inside") << "draft..v2"
                                 << "draft..v2";
    QTest::newRow("too long, two bytes a character")
        << QString(150, QChar(0xE9)) << QString(100, QChar(0xE9));
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("too long, cut between surrogates")
        << "x" + grin.repeated(60) << "x" + grin.repeated(49);
}

void ExportTest::namesBecomeFileNamesInsideTheFolder() {
    QFETCH(QString, name);
    QFETCH(QString, file);
    DocumentsDir docs;
    const QString path = exporter::defaultPath(ExportFormat::PNG, name);
    QCOMPARE(path, docs.lumatrace() + "/png/" + file + ".png");
    exporter::exportTo(ExportFormat::PNG, {layer(10, 10)}, path);
    QCOMPARE(QDir(docs.lumatrace() + "/png").entryList(QDir::Files | QDir::Hidden),
             QStringList{file + ".png"});
}

// A failed export says what the user can do about it.
void ExportTest::failuresSayWhatToDo_data() {
    QTest::addColumn<QList<LayerPtr>>("layers");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("advice");
    QTest::newRow("no layers") << QList<LayerPtr>{} << false << "has no layers"
                               << "Add a layer";
    QTest::newRow("no pixels") << QList<LayerPtr>{layer(0.5, 100)} << false << "0 x 100"
                               << "export it as SVG";
    QTest::newRow("a folder in place of the file")
        << QList<LayerPtr>{layer(10, 10)} << true << "Cannot write"
        << "can be written to";
}

void ExportTest::failuresSayWhatToDo() {
    QFETCH(QList<LayerPtr>, layers);
    QFETCH(bool, blocked);
    QFETCH(QString, reason);
    QFETCH(QString, advice);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.png");
    if (blocked)
        QVERIFY(QDir().mkpath(path));
    try {
        exporter::exportTo(ExportFormat::PNG, layers, path);
        QFAIL("the export did not fail");
    } catch (const exporter::Failure& e) {
        QVERIFY2(QString(e.what()).contains(reason), e.what());
        QVERIFY2(e.advice().contains(advice), qPrintable(e.advice()));
    }
}

QTEST_MAIN(ExportTest)
#include "test_export.moc"
