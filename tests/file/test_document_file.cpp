#include "drawing/pen.h"
#include "drawing/round_shape.h"
#include "drawing/text_entry_step.h"
#include "file/document_folder.h"
#include "file/document_manager.h"
#include "file/document_parser.h"
#include "file/document_writer.h"
#include "support/documents_dir.h"
#include "support/steps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace testing;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QString fixture(const char* name) {
    return QStringLiteral(LUMATRACE_FIXTURES "/") + name;
}

// Every file below the folder with its content, to tell that nothing was written.
QMap<QString, QByteArray> filesBelow(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, QFileInfo(path).isFile() ? readAll(path) : QByteArray("(folder)"));
    }
    return files;
}

// A string a read layer holds: key of the layer's step at index.
std::string stepString(const ParsedDocument& read, std::size_t index, const char* key) {
    const JsonView steps = json_fields::require(read.layers.root()[0], "steps");
    return std::string(json_fields::require(steps[index], key).toString());
}

LayerPtr layerWith(const StepPtr& step) {
    return std::make_shared<Layer>(StepList{step}, 200, 100);
}

StepPtr roundShapeOfRadius(double radius) {
    return std::make_shared<RoundShape>(QPointF(50, 50), 0xFF000000, PaintingStyle::stroke, 1.0,
                                        radius, radius);
}

QString failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(no error)");
}

} // namespace

class DocumentFileTest : public QObject {
    Q_OBJECT

private slots:
    void savingWritesTheFourLinesExactly();
    void savingCreatesTheFolderAndRenamesTheDocument();
    void aDocumentWithoutLayersWritesAnEmptyList();
    void tagsInsideTextsCannotCutASection();
    void savingAgainReplacesTheWholeFile();
    void namesStayInTheirFolder_data();
    void namesStayInTheirFolder();
    void aFailedSaveChangesNothing_data();
    void aFailedSaveChangesNothing();
    void numbersThatAreNotFiniteAreNotWritten_data();
    void numbersThatAreNotFiniteAreNotWritten();
    void readsWhatOtherWritersWrote();
    void sectionsTakenByTheirOrder_data();
    void sectionsTakenByTheirOrder();
    void tagTextsInsideStringsOfOlderFiles_data();
    void tagTextsInsideStringsOfOlderFiles();
    void olderFileWithTagTextsOpensWhole();
    void readerFailures_data();
    void readerFailures();
    void missingFileNamesItsPath();
    void extractData_data();
    void extractData();
};

void DocumentFileTest::savingWritesTheFourLinesExactly() {
    DocumentsDir docs;
    DocumentManager documents;
    const auto polygon = makePolygon({20, 15});
    const LayerPtr layer = std::make_shared<Layer>(StepList{polygon}, 533.33, 300.0);

    document_writer::saveDocument("plan", {layer}, documents);
    const QByteArray text = readAll(docs.lumatrace() + "/plan.lmt");
    QCOMPARE(text, QByteArray("<document>\n"
                              R"(<documentInfo>{"title":"plan","selectedFormat":"max",)"
                              R"("canvasWidth":533.33,"canvasHeight":300.0,"unit":"px",)"
                              R"("isLandscape":false}</documentInfo>)"
                              "\n"
                              R"(<layers>[{"width":533.33,"height":300.0,"isVisible":true,)"
                              R"("isLocked":false,"steps":[{"color":4278190080,)"
                              R"("paintingStyle":"PaintingStyle.stroke","strokeWidth":1.0,)"
                              R"("rotation":0.0,"objectType":"polygon","center":[20.0,15.0],)"
                              R"("contour":null,"points":[[20.0,15.0]],"width":25,"height":25,)"
                              R"("numberOfSides":3}]}]</layers>)"
                              "\n</document>"));
    QCOMPARE(text.count('\n'), 3);
}

void DocumentFileTest::savingCreatesTheFolderAndRenamesTheDocument() {
    DocumentsDir docs;
    DocumentManager documents;
    QVERIFY(!QDir(docs.lumatrace()).exists());

    document_writer::saveDocument("Grüße 2", {}, documents);
    QVERIFY(QFile::exists(docs.lumatrace() + "/Grüße 2.lmt"));
    QCOMPARE(documents.documentInfo().title, QString("Grüße 2"));
    const ParsedDocument read = DocumentParser::parseFile("Grüße 2");
    QCOMPARE(QString::fromStdString(read.documentInfo["title"].get<std::string>()),
             QString("Grüße 2"));
}

void DocumentFileTest::aDocumentWithoutLayersWritesAnEmptyList() {
    const QByteArray text = document_writer::documentText(initialDocumentInfo(), {});
    QCOMPARE(text.split('\n').at(2), QByteArray("<layers>[]</layers>"));
    QVERIFY(text.endsWith("</document>"));
}

void DocumentFileTest::tagsInsideTextsCannotCutASection() {
    DocumentInfo info = initialDocumentInfo();
    info.title = "a </documentInfo> b";
    const auto text = std::make_shared<TextEntryStep>(QPointF(0, 0), 0xFF000000,
                                                      PaintingStyle::fill, 1, "</layers><layers>",
                                                      "Arial", 16, TextAlign::left, QPointF(1, 1));
    const QByteArray written =
        document_writer::documentText(info, {std::make_shared<Layer>(StepList{text}, 10, 10)});
    QCOMPARE(written.count("</layers>"), 1);
    QCOMPARE(written.count("</documentInfo>"), 1);

    const ParsedDocument read = DocumentParser::parseText(written);
    QCOMPARE(read.documentInfo["title"].get<std::string>(), std::string("a </documentInfo> b"));
    QCOMPARE(stepString(read, 0, "text"), std::string("</layers><layers>"));
}

void DocumentFileTest::savingAgainReplacesTheWholeFile() {
    DocumentsDir docs;
    DocumentManager documents;
    StepList many;
    for (int i = 0; i < 50; ++i)
        many.append(makeStar());
    document_writer::saveDocument("plan", {std::make_shared<Layer>(many, 10, 10)}, documents);
    document_writer::saveDocument("plan", {}, documents);
    QCOMPARE(readAll(docs.lumatrace() + "/plan.lmt"),
             document_writer::documentText(documents.documentInfo(), {}));
    QCOMPARE(QDir(docs.lumatrace()).entryList(QDir::Files), QStringList{"plan.lmt"});
}

void DocumentFileTest::namesStayInTheirFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("plain") << "plan" << true;
    QTest::newRow("two dots inside") << "draft..v2" << true;
    QTest::newRow("dots around") << "..draft.." << true;
    QTest::newRow("three dots") << "..." << true;
    QTest::newRow("hidden") << ".plan" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("climbing") << "../../etc/passwd" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("backslash climbing") << "..\\plan" << false;
    QTest::newRow("NUL") << QString("plan") + QChar(u'\0') + "x" << false;
}

void DocumentFileTest::namesStayInTheirFolder() {
    QFETCH(QString, name);
    QFETCH(bool, accepted);

    DocumentsDir docs;
    DocumentManager documents;
    QCOMPARE(document_folder::isSafeName(name), accepted);
    if (accepted) {
        document_writer::saveDocument(name, {}, documents);
        QCOMPARE(QDir(docs.lumatrace()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{name + ".lmt"});
        QCOMPARE(DocumentParser::parseFile(name).documentInfo["title"].get<std::string>(),
                 name.toStdString());
        return;
    }
    const QString error = failure([&] { document_writer::saveDocument(name, {}, documents); });
    QVERIFY2(error.startsWith("Invalid file name"), qPrintable(error));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DocumentParser::parseFile(name));
    QCOMPARE(documents.documentInfo().title, QString("LumatraceInitialArtWork"));
    QCOMPARE(QDir(docs.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void DocumentFileTest::aFailedSaveChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QString>("reason");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("unsafe name") << "a/b"
                                 << "" << 10.0 << "Invalid file name";
    QTest::newRow("a file where the folder should be")
        << "plan"
        << "Lumatrace" << 10.0 << "Cannot create folder";
    QTest::newRow("a folder where the file should be")
        << "plan"
        << "Lumatrace/plan.lmt/inside" << 10.0 << "Cannot write";
    QTest::newRow("a number that is not finite") << "plan"
                                                 << "" << nan << "not finite";
}

// The document keeps its title, and every file, the previous version of the document among
// them, stays as it was.
void DocumentFileTest::aFailedSaveChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QString, blocker);
    QFETCH(double, radius);
    QFETCH(QString, reason);

    DocumentsDir docs;
    DocumentManager documents;
    if (blocker.isEmpty())
        document_writer::saveDocument("plan", {layerWith(roundShapeOfRadius(20))}, documents);
    else
        writeAll(docs.path() + "/" + blocker, "in the way");
    DocumentInfo before = documents.documentInfo();
    before.title = "before";
    documents.setDocumentInfo(before);
    const auto files = filesBelow(docs.path());

    const QString error = failure([&] {
        document_writer::saveDocument(name, {layerWith(roundShapeOfRadius(radius))}, documents);
    });
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(documents.documentInfo().title, QString("before"));
    QCOMPARE(filesBelow(docs.path()), files);
}

void DocumentFileTest::numbersThatAreNotFiniteAreNotWritten_data() {
    QTest::addColumn<DocumentInfo>("info");
    QTest::addColumn<QList<LayerPtr>>("layers");
    QTest::addColumn<QString>("where");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const LayerPtr good = layerWith(roundShapeOfRadius(10));
    QTest::newRow("radius") << initialDocumentInfo()
                            << QList<LayerPtr>{layerWith(roundShapeOfRadius(nan))}
                            << "object 1 of layer 1";
    const auto pen = std::make_shared<Pen>(QPointF(0, 0), 0xFF000000, PaintingStyle::stroke, 1.0,
                                           QList<QPointF>{{0, 0}, {-inf, 3}});
    QTest::newRow("point of a later object, later layer")
        << initialDocumentInfo()
        << QList<LayerPtr>{good, std::make_shared<Layer>(StepList{makePolygon(), pen}, 10, 10)}
        << "object 2 of layer 2";
    const auto filled = roundShapeOfRadius(10);
    filled->setContour(roundShapeOfRadius(inf));
    QTest::newRow("contour") << initialDocumentInfo() << QList<LayerPtr>{layerWith(filled)}
                             << "object 1 of layer 1";
    QTest::newRow("layer size") << initialDocumentInfo()
                                << QList<LayerPtr>{good,
                                                   std::make_shared<Layer>(StepList{}, nan, 10)}
                                << "size of layer 2";
    DocumentInfo info = initialDocumentInfo();
    info.canvasWidth = inf;
    QTest::newRow("document info") << info << QList<LayerPtr>{good} << "document info";
}

void DocumentFileTest::numbersThatAreNotFiniteAreNotWritten() {
    QFETCH(DocumentInfo, info);
    QFETCH(QList<LayerPtr>, layers);
    QFETCH(QString, where);

    const QString error = failure([&] { document_writer::documentText(info, layers); });
    QVERIFY2(error.startsWith("Cannot save: "), qPrintable(error));
    QVERIFY2(error.contains(where), qPrintable(error));
    QVERIFY2(error.contains("not finite"), qPrintable(error));
}

void DocumentFileTest::readsWhatOtherWritersWrote() {
    const ParsedDocument read = DocumentParser::parseText(
        "\xEF\xBB\xBFnotes before\n<document>\n<documentInfo>\n  {\"title\": \"x\"}\t\n"
        "</documentInfo> between <layers>\r\n [ {\"width\": 1, \"height\": 2, \"steps\": []} ]"
        "\n</layers>\ntrailing text");
    QCOMPARE(read.documentInfo["title"].get<std::string>(), std::string("x"));
    QCOMPARE(read.layers.root().size(), 1u);
}

void DocumentFileTest::sectionsTakenByTheirOrder_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("layers");

    const QByteArray info = R"(<documentInfo>{"title":"a"}</documentInfo>)";
    QTest::newRow("written order") << info + "<layers>[1]</layers>"
                                   << "a" << 1;
    QTest::newRow("end tag after the layers") << info + "<layers>[1]</layers> notes </layers>"
                                              << "a" << 1;
    QTest::newRow("second layers section") << info + "<layers>[1]</layers><layers>[1,2]</layers>"
                                           << "a" << 1;
    QTest::newRow("second info before the layers")
        << info + R"(<documentInfo>{"title":"b"}</documentInfo><layers>[1]</layers>)"
        << "a" << 1;
    QTest::newRow("broken second info before the layers")
        << info + "<documentInfo>{</documentInfo><layers>[1,2]</layers>"
        << "a" << 2;
    QTest::newRow("layers first") << "<layers>[1,2]</layers>" + info << "a" << 2;
    // Not a whole section, so both are cut by their first tags, in the title.
    QTest::newRow("zero byte in the layers")
        << QByteArray(R"(<documentInfo>{"title":"<layers>[1,2]</layers>"}</documentInfo>)") +
               "<layers>[1]" + '\0' + " junk</layers>"
        << "<layers>[1,2]</layers>" << 2;
    QTest::newRow("layers first, twice") << "<layers>[1,2]</layers>" + info + "<layers>[1]</layers>"
                                         << "a" << 2;
}

// Sections are taken in the order their tags appear; the first whole one of each counts.
void DocumentFileTest::sectionsTakenByTheirOrder() {
    QFETCH(QByteArray, text);
    QFETCH(QString, title);
    QFETCH(int, layers);

    const ParsedDocument read = DocumentParser::parseText(text);
    QCOMPARE(QString::fromStdString(read.documentInfo["title"].get<std::string>()), title);
    QCOMPARE(read.layers.root().size(), std::size_t(layers));
}

void DocumentFileTest::readerFailures_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    const QString missing = "Invalid file format. Missing required tags.";
    QTest::newRow("no layers start")
        << QByteArray("<documentInfo>{}</documentInfo>[]</layers>") << missing;
    QTest::newRow("no layers end")
        << QByteArray("<documentInfo>{}</documentInfo><layers>[]") << missing;
    QTest::newRow("no info start") << QByteArray("{}</documentInfo><layers>[]</layers>") << missing;
    QTest::newRow("no info end") << QByteArray("<documentInfo>{}<layers>[]</layers>") << missing;
    QTest::newRow("empty file") << QByteArray() << missing;
    QTest::newRow("info holds a list")
        << QByteArray("<documentInfo>[]</documentInfo><layers>[]</layers>") << "document info";
    QTest::newRow("layers hold an object")
        << QByteArray("<documentInfo>{}</documentInfo><layers>{}</layers>") << "layers";
    QTest::newRow("broken JSON")
        << QByteArray("<documentInfo>{\"title\":}</documentInfo><layers>[]</layers>")
        << "Invalid JSON in documentInfo";
    QTest::newRow("end before start")
        << QByteArray("</layers><documentInfo>{}</documentInfo><layers>[]") << "comes before";
    QTest::newRow("invalid UTF-8 in a string")
        << QByteArray("<documentInfo>{\"title\":\"\xC3\x28\"}</documentInfo><layers>[]</layers>")
        << "Invalid JSON in documentInfo";
    QTest::newRow("string that never ends")
        << QByteArray(R"(<documentInfo>{"title":"x</documentInfo><layers>[]</layers>)")
        << "Invalid JSON in documentInfo";
    QTest::newRow("two values in a section")
        << QByteArray("<documentInfo>{}</documentInfo><layers>[] []</layers>")
        << "Invalid JSON in layers";
    QTest::newRow("unbalanced brackets")
        << QByteArray("<documentInfo>{}</documentInfo><layers>[[]</layers>")
        << "Invalid JSON in layers";
    QTest::newRow("both sections broken")
        << QByteArray("<documentInfo>{\"title\":}</documentInfo><layers>[[]</layers>")
        << "Invalid JSON in documentInfo";
    QTest::newRow("brackets that do not pair")
        << QByteArray("<documentInfo>{]</documentInfo><layers>[]</layers>")
        << "Invalid JSON in documentInfo";
}

void DocumentFileTest::tagTextsInsideStringsOfOlderFiles_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstText");

    const auto file = [](const char* title, const char* text) {
        return QByteArray("<document>\n<documentInfo>{\"title\":\"") + title +
               "\"}</documentInfo>\n<layers>[{\"width\":1,\"height\":1,\"steps\":[{"
               "\"objectType\":\"text\",\"position\":[0,0],\"text\":\"" +
               text + "\"}]}]</layers>\n</document>";
    };
    QTest::newRow("end tag in the title") << file("a</documentInfo>b", "t") << "a</documentInfo>b"
                                          << "t";
    QTest::newRow("layers start in the title") << file("x<layers>y", "t") << "x<layers>y"
                                               << "t";
    QTest::newRow("a whole layers section in the title")
        << file("<layers>[]</layers>", "t") << "<layers>[]</layers>"
        << "t";
    QTest::newRow("layers tags in a text") << file("t", "</layers><layers>") << "t"
                                           << "</layers><layers>";
    QTest::newRow("info section in a text") << file("t", "<documentInfo>{}</documentInfo>") << "t"
                                            << "<documentInfo>{}</documentInfo>";
    QTest::newRow("escaped quote before a tag")
        << file("say \\\"</documentInfo>\\\"", "\\\"</layers>") << "say \"</documentInfo>\""
        << "\"</layers>";
    QTest::newRow("backslash ending a string") << file("C:\\\\", "D:\\\\</layers>") << "C:\\"
                                               << "D:\\</layers>";
}

// Files written before "<" was escaped hold the tag texts as they are.
void DocumentFileTest::tagTextsInsideStringsOfOlderFiles() {
    QFETCH(QByteArray, text);
    QFETCH(QString, title);
    QFETCH(QString, firstText);

    const ParsedDocument read = DocumentParser::parseText(text);
    QCOMPARE(QString::fromStdString(read.documentInfo["title"].get<std::string>()), title);
    QCOMPARE(read.layers.root().size(), 1u);
    QCOMPARE(QString::fromStdString(stepString(read, 0, "text")), firstText);
}

void DocumentFileTest::olderFileWithTagTextsOpensWhole() {
    const ParsedDocument read = DocumentParser::parsePath(fixture("tags_in_strings.lmt"));
    QCOMPARE(read.documentInfo["title"].get<std::string>(),
             std::string("a</documentInfo>b <layers>[]</layers>"));
    QCOMPARE(read.documentInfo["canvasWidth"].get<double>(), 200.0);
    QCOMPARE(json_fields::require(read.layers.root()[0], "steps").size(), 2u);
    QCOMPARE(stepString(read, 0, "text"), std::string("</layers><layers>"));
    QCOMPARE(stepString(read, 1, "text"),
             std::string(R"(say "<documentInfo>{}</documentInfo>" C:\)"));
    QCOMPARE(stepString(read, 1, "fontFamily"), std::string("</layers>"));
}

void DocumentFileTest::readerFailures() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);

    const QString error = failure([&] { DocumentParser::parseText(text); });
    QVERIFY2(error.contains(message), qPrintable(error));
}

void DocumentFileTest::missingFileNamesItsPath() {
    DocumentsDir docs;
    QCOMPARE(failure([] { DocumentParser::parseFile("nothing"); }),
             "File not found: " + docs.lumatrace() + "/nothing.lmt");
}

void DocumentFileTest::extractData_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("trimmed") << QByteArray("x<a> \t\n 12 \n</a>y") << true << QByteArray("12");
    QTest::newRow("first occurrences") << QByteArray("<a>1</a><a>2</a>") << true << QByteArray("1");
    QTest::newRow("empty between") << QByteArray("<a></a>") << true << QByteArray();
    QTest::newRow("no end") << QByteArray("<a>1") << false << QByteArray();
    QTest::newRow("no start") << QByteArray("1</a>") << false << QByteArray();
    QTest::newRow("end tag inside a string") << QByteArray(R"(<a> ["x</a>", {"y":"</a>"}] </a>)")
                                             << true << QByteArray(R"(["x</a>", {"y":"</a>"}])");
    QTest::newRow("a string alone")
        << QByteArray(R"(<a>"</a>"</a>)") << true << QByteArray(R"("</a>")");
    QTest::newRow("not one value") << QByteArray("<a> 1 2 </a>") << true << QByteArray("1 2");
    QTest::newRow("end tag only inside a string")
        << QByteArray(R"(<a>"</a>")") << true << QByteArray(R"(")");
}

void DocumentFileTest::extractData() {
    QFETCH(QByteArray, text);
    QFETCH(bool, found);
    QFETCH(QByteArray, expected);

    const auto data = DocumentParser::extractData(text, "<a>", "</a>");
    QCOMPARE(data.has_value(), found);
    if (found)
        QCOMPARE(*data, expected);
}

QTEST_GUILESS_MAIN(DocumentFileTest)
#include "test_document_file.moc"
