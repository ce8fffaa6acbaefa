/*
 * Exports small drawings to PDF and reads the result back with command line tools, to check the
 * look, the text, the pictures and the page size. For the look, the same layers are also exported
 * as PNG on white, and the page rendered by pdftoppm is compared with that image pixel by pixel,
 * with room for different smoothing. The other tests read the printed output of pdftotext,
 * pdfimages and pdfinfo, and the eraser test also samples single pixels. Each test writes its PDF
 * into its own temporary folder.
 */
#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/pen.h"
#include "drawing/round_shape.h"
#include "drawing/text_entry_step.h"
#include "file/exporter.h"
#include "support/steps.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace {

// The PDF is read back by poppler's tools, as a reader would see it. They are part of what the
// tests need (scripts/install-deps installs them), so a missing one fails the test.
struct ToolRun {
    // Tells a tool that failed from one that ran and printed nothing; callers check it before they
    // read the output.
    bool ran = false;
    QByteArray out;
};

ToolRun runTool(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        qWarning().noquote() << tool << "is missing: install poppler-utils (scripts/install-deps)";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is false when the program could not start as well as when the 60 seconds run
    // out, so both end here together with a non-zero exit code.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning().noquote() << tool << "failed:" << process.readAllStandardError();
        return {};
    }
    return {true, process.readAllStandardOutput()};
}

LayerPtr layer(double width, double height, StepList steps, bool visible = true) {
    return std::make_shared<Layer>(std::move(steps), width, height, visible);
}

// Calls updatePath on a finished shape before it goes into a layer, and hands it on as a plain
// StepPtr. Discs, pens, erasers, polygons and the star's contour pass through here; the text and
// picture helpers do without it.
template <typename Shape>
StepPtr built(std::shared_ptr<Shape> step) {
    step->updatePath();
    return step;
}

StepPtr disc(QPointF center, double radius, quint32 color,
             PaintingStyle style = PaintingStyle::fill) {
    return built(std::make_shared<RoundShape>(center, color, style, 3.0, radius, radius));
}

// The list must hold at least one point, since the first one is also the position of the step. The
// same holds for the eraser below.
StepPtr pen(QList<QPointF> points, quint32 color, double width) {
    return built(
        std::make_shared<Pen>(points.first(), color, PaintingStyle::stroke, width, points));
}

StepPtr eraser(QList<QPointF> points, double width) {
    return built(
        std::make_shared<Eraser>(points.first(), 0xFF000000, PaintingStyle::stroke, width, points));
}

StepPtr text(const QString& words, QPointF at, double size) {
    return std::make_shared<TextEntryStep>(at, 0xFF102080, PaintingStyle::fill, 1.0, words,
                                           QStringLiteral("Arial"), size, TextAlign::left, at);
}

// A picture of its own size, 37 x 23, drawn larger: halves of two colours.
StepPtr picture(const QString& folder, QPointF at) {
    QImage image(37, 23, QImage::Format_ARGB32);
    image.fill(QColor(0, 160, 80));
    // 37 / 2 is 18, so columns 0 to 17 take the second colour and columns 18 to 36 keep the fill.
    // A picture drawn mirrored or shifted would therefore show in the comparison.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            image.setPixelColor(x, y, QColor(240, 180, 0));
    // The name is fixed, so a second picture in the same folder overwrites the first.
    const QString path = folder + QStringLiteral("/picture.png");
    image.save(path);
    // 74 x 46 is twice the size of the file's image on both sides, which lets a test tell the
    // stored size from the drawn one.
    return std::make_shared<ImageStep>(at, 0, PaintingStyle::fill, 1.0, path, at, 74, 46);
}

// With the default custom format the page takes its size from the drawing, so a page rendered at
// the PNG's size lines up with it pixel for pixel.
QByteArray pdfOf(const QList<LayerPtr>& layers, Format format = Format::custom,
                 bool landscape = false) {
    ExportSettings settings;
    settings.format = ExportFormat::PDF;
    settings.page = {format, landscape};
    return exporter::encode(settings, layers);
}

// White matches the paper that the PDF is rendered on, and RGB32 leaves no alpha to compare.
QImage whitePngOf(const QList<LayerPtr>& layers) {
    ExportSettings settings;
    settings.background = Background::white;
    return QImage::fromData(exporter::encode(settings, layers))
        .convertToFormat(QImage::Format_RGB32);
}

// Each call in the same folder replaces the earlier file. If it cannot be opened the path is
// returned all the same, and the tool that reads it then reports the failure.
QString saved(const QTemporaryDir& dir, const QByteArray& pdf) {
    const QString path = dir.filePath(QStringLiteral("drawing.pdf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(pdf);
    return path;
}

// The page rendered by poppler at the given size in pixels, on white paper.
QImage rendered(const QTemporaryDir& dir, const QByteArray& pdf, QSize size) {
    // pdftoppm appends .png to this name itself, and -singlefile keeps it from adding a page
    // number, so the image ends up in page.png.
    const QString out = dir.filePath(QStringLiteral("page"));
    const ToolRun run = runTool(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-thinlinemode"),
         QStringLiteral("shape"), QStringLiteral("-scale-to-x"), QString::number(size.width()),
         QStringLiteral("-scale-to-y"), QString::number(size.height()), saved(dir, pdf), out});
    // A failed run gives a null image, which the tests check for before they compare or sample
    // pixels.
    return run.ran ? QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32)
                   : QImage();
}

// The largest difference among red, green and blue, with alpha left out: (255, 0, 0) against (224,
// 48, 32) gives 31, 48 and 32, so 48.
int channelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Two renderers smooth edges each their own way: poppler may put an edge up to a pixel
// farther, draw a hairline in one row where the picture shades two, or blend an enlarged
// picture's pixels. So each pixel has to come within edgeTolerance levels in every channel of
// the other rendering's pixel at the same place or next to it, and no more than edgeShare of
// all pixels may differ by more than areaTolerance at the same place. A missing, moved or
// recoloured element fails both.
constexpr int edgeTolerance = 128;
constexpr int areaTolerance = 24;
constexpr double edgeShare = 0.03;

// Compares one pixel with the up to nine pixels around the same place in the other image and keeps
// the smallest difference. It starts from 255, the largest a channel can differ by, and places
// outside the image are skipped.
int nearestDifference(const QImage& image, int x, int y, const QImage& other) {
    int nearest = 255;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (other.valid(x + dx, y + dy))
                nearest = std::min(
                    nearest, channelDifference(image.pixel(x, y), other.pixel(x + dx, y + dy)));
        }
    }
    return nearest;
}

QString differences(const QImage& pdf, const QImage& png) {
    if (pdf.size() != png.size())
        return QStringLiteral("sizes differ");
    qint64 differing = 0;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            // Both directions are needed. A thin line found only in the PDF is missed when
            // starting from the PNG, whose white pixel finds white beside the line; starting from
            // the line's own pixel finds no match.
            const int nearest =
                std::max(nearestDifference(pdf, x, y, png), nearestDifference(png, x, y, pdf));
            if (nearest > edgeTolerance)
                return QStringLiteral("pixel %1, %2 differs by %3").arg(x).arg(y).arg(nearest);
            if (channelDifference(pdf.pixel(x, y), png.pixel(x, y)) > areaTolerance)
                ++differing;
        }
    }
    // A picture of 240 x 160 has 38400 pixels, so up to 1152 of them may differ.
    if (differing > edgeShare * png.width() * png.height())
        return QStringLiteral("%1 pixels differ").arg(differing);
    return {};
}

// Gives teeth + 1 points, with the odd ones moved down by height. From (20, 40) with 10 teeth, a
// step of 18 and a height of 60, x runs from 20 to 200 while y changes between 40 and 100.
QList<QPointF> zigzag(QPointF from, int teeth, double step, double height) {
    QList<QPointF> points;
    for (int i = 0; i <= teeth; ++i)
        points.append(from + QPointF(i * step, i % 2 ? height : 0));
    return points;
}

} // namespace

class PdfExportTest : public QObject {
    Q_OBJECT

private slots:
    void pageMatchesThePngExport_data();
    void pageMatchesThePngExport();
    void textStaysText();
    void picturesKeepTheirOwnSize();
    void eraserCutsAHoleWithoutPixels();
    void pageSizes_data();
    void pageSizes();

private:
    // Belongs to the test object because the data function saves a picture here and the test
    // function uses its path later; a folder local to the data function would be gone by then.
    QTemporaryDir pictures_;
};

void PdfExportTest::pageMatchesThePngExport_data() {
    QTest::addColumn<QList<LayerPtr>>("layers");

    QTest::newRow("shapes") << QList<LayerPtr>{
        layer(240, 160,
              {disc({60, 60}, 40, 0xFFE03020),
               built(std::make_shared<Polygon>(QPointF(150, 80), 0xFF2040C0, PaintingStyle::stroke,
                                               4.0, QList<QPointF>{{150, 80}}, 50, 40, 6)),
               [] {
                   // The star gets its contour by a call after it is made, which has no place in a
                   // list of steps, so a lambda run on the spot does both.
                   auto star = makeStar({180, 100});
                   star->setContour(built(
                       std::make_shared<Star>(QPointF(180, 100), 0xFF00A000, PaintingStyle::stroke,
                                              2.0, QList<QPointF>{{180, 100}}, 30, 60, 5)));
                   return StepPtr(star);
               }()})};
    QTest::newRow("strokes and lines")
        << QList<LayerPtr>{layer(240, 160,
                                 {pen(zigzag({20, 40}, 10, 18, 60), 0xFF224466, 5.0),
                                  makeLine({30, 130}), makeLine({10, 150})})};
    // The centres are 60 apart and the radii are 45, so the half-transparent discs overlap between
    // x = 85 and x = 115, where the colours have to blend alike in both exports.
    QTest::newRow("transparency") << QList<LayerPtr>{
        layer(200, 120, {disc({70, 60}, 45, 0x80FF0000), disc({130, 60}, 45, 0x800000FF)})};
    QTest::newRow("text") << QList<LayerPtr>{
        layer(260, 100, {text(QStringLiteral("Lumatrace"), {20, 20}, 40)})};
    QTest::newRow("picture") << QList<LayerPtr>{
        layer(160, 100, {disc({40, 40}, 30, 0xFF2040C0), picture(pictures_.path(), {30, 20})})};
    // The small disc lies on the eraser's path but comes after it in the list. An eraser that cut
    // the whole layer instead of only the earlier steps would damage it.
    QTest::newRow("eraser over a fill") << QList<LayerPtr>{
        layer(200, 160,
              {disc({100, 80}, 70, 0xFFE03020), eraser(zigzag({20, 30}, 6, 28, 100), 14),
               disc({100, 80}, 15, 0xFF2040C0)})};
    // The eraser in the hidden layer must cut nothing, while the one in the top layer has to reach
    // the disc two layers further down.
    QTest::newRow("eraser reaching the layer beneath, a hidden layer")
        << QList<LayerPtr>{layer(200, 160, {disc({100, 80}, 70, 0xFF20A040)}),
                           layer(200, 160, {eraser({{10, 10}, {190, 150}}, 30)}, false),
                           layer(200, 160, {eraser({{10, 150}, {190, 10}}, 20)})};
}

void PdfExportTest::pageMatchesThePngExport() {
    QFETCH(QList<LayerPtr>, layers);
    QTemporaryDir dir;
    const QImage png = whitePngOf(layers);
    const QImage pdf = rendered(dir, pdfOf(layers), png.size());
    QVERIFY(!pdf.isNull());
    const QString difference = differences(pdf, png);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void PdfExportTest::textStaysText() {
    QTemporaryDir dir;
    const QByteArray pdf =
        pdfOf({layer(400, 200, {text(QStringLiteral("Hello PDF\nsecond line"), {10, 10}, 24)})});
    const ToolRun run =
        runTool(QStringLiteral("pdftotext"), {saved(dir, pdf), QStringLiteral("-")});
    QVERIFY(run.ran);
    QVERIFY2(run.out.contains("Hello PDF") && run.out.contains("second line"), run.out);
    // FontFile2 is the PDF key for an embedded TrueType font, so the letters are kept as a font
    // and not as outlines.
    QVERIFY(pdf.contains("/FontFile2"));
}

void PdfExportTest::picturesKeepTheirOwnSize() {
    QTemporaryDir dir;
    const QByteArray pdf = pdfOf({layer(200, 120, {picture(dir.path(), {20, 20})})});
    const ToolRun run =
        runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), saved(dir, pdf)});
    QVERIFY(run.ran);
    const QList<QByteArray> rows = run.out.trimmed().split('\n');
    QCOMPARE(rows.size(), 3); // a heading, a rule, the picture
    // The columns start with page, number and type, so fields 3 and 4 are width and height. They
    // must be the 37 x 23 of the file, not the 74 x 46 it is drawn at. The row is trimmed first,
    // because leading blanks would add an empty field and shift the rest.
    const QStringList fields =
        QString::fromLatin1(rows[2].trimmed()).split(QRegularExpression(QStringLiteral("\\s+")));
    QCOMPARE(fields.mid(3, 2), (QStringList{QStringLiteral("37"), QStringLiteral("23")}));
}

void PdfExportTest::eraserCutsAHoleWithoutPixels() {
    QTemporaryDir dir;
    const QList<LayerPtr> layers{
        layer(100, 100, {disc({50, 50}, 45, 0xFFFF0000), eraser({{10, 50}, {90, 50}}, 20)})};
    const QByteArray pdf = pdfOf(layers);
    const QImage page = rendered(dir, pdf, QSize(100, 100));
    QVERIFY(!page.isNull());
    // The eraser is 20 wide along y = 50 and so clears y from 40 to 60. The points at y = 20 and y
    // = 80 lie outside that band but inside the disc, and keep its red.
    QCOMPARE(page.pixel(50, 50), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(50, 20), qRgb(255, 0, 0));
    QCOMPARE(page.pixel(50, 80), qRgb(255, 0, 0));
    const ToolRun images =
        runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), saved(dir, pdf)});
    QVERIFY(images.ran);
    QCOMPARE(images.out.trimmed().split('\n').size(), 2); // the heading alone
}

void PdfExportTest::pageSizes_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("points");
    // pdfinfo gives sizes in points, 72 to the inch. The drawing is 960 x 480 in every row, so the
    // paper formats must ignore its size, while a custom page gives 960 / 96 * 72 = 720 by 360.
    QTest::newRow("A4") << int(Format::a4) << false << "595 x 842";
    QTest::newRow("A4 landscape") << int(Format::a4) << true << "842 x 595";
    QTest::newRow("A5") << int(Format::a5) << false << "420 x 595";
    QTest::newRow("A3 landscape") << int(Format::a3) << true << "1191 x 842";
    QTest::newRow("custom, 96 pixels per inch") << int(Format::custom) << false << "720 x 360";
    // A screen ratio does not reshape the page: the drawing is twice as wide as high, and the page
    // stays so.
    QTest::newRow("a screen ratio") << int(Format::sixteenNine) << true << "720 x 360";
}

void PdfExportTest::pageSizes() {
    QFETCH(int, format);
    QFETCH(bool, landscape);
    QFETCH(QString, points);
    QTemporaryDir dir;
    const QByteArray pdf =
        pdfOf({layer(960, 480, {disc({480, 240}, 100, 0xFF000000)})}, Format(format), landscape);
    const ToolRun info = runTool(QStringLiteral("pdfinfo"), {saved(dir, pdf)});
    QVERIFY(info.ran);
    // Captures the two numbers alone, since pdfinfo may add the name of the paper after the unit.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+) pts"))
            .match(QString::fromLatin1(info.out));
    QVERIFY2(size.hasMatch(), info.out);
    QCOMPARE(size.captured(1), points);
}

QTEST_MAIN(PdfExportTest)
#include "test_pdf_export.moc"
