#include "file/batch_export.h"
#include "file/command_line.h"
#include "support/documents_dir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace {

struct Outcome {
    int status;
    QString out;
    QString err;
};

// The answer without a window; arguments that open the window fail the test's comparisons.
Outcome run(const QStringList& arguments) {
    const command_line::Command command = command_line::parse(arguments);
    const auto* reply = std::get_if<command_line::Reply>(&command);
    if (!reply)
        return {-1, {}, "opens the window"};
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = batch_export::run(*reply, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

QString describe(const command_line::Reply& reply) {
    if (std::holds_alternative<command_line::ShowHelp>(reply))
        return "help";
    if (std::holds_alternative<command_line::ShowVersion>(reply))
        return "version";
    if (const auto* error = std::get_if<command_line::UsageError>(&reply))
        return (error->showUsage ? "usage: " : "refused: ") + error->message;
    const auto& conversion = std::get<command_line::Conversion>(reply);
    QString text =
        QString("convert %1 to %2 from %3")
            .arg(conversion.format, conversion.output.value_or("the default"), conversion.document);
    if (conversion.scale != 1)
        text += QString(" at %1x").arg(conversion.scale);
    if (conversion.whiteBackground)
        text += " on white";
    return text;
}

QString describe(const command_line::Command& command) {
    if (const auto* window = std::get_if<command_line::OpenWindow>(&command))
        return "window " + window->document;
    return describe(std::get<command_line::Reply>(command));
}

Outcome
runProgram(const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(LUMATRACE_EXECUTABLE, arguments);
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return {-1, {}, "did not finish"};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

QString fixture(const char* name) {
    return QStringLiteral(LUMATRACE_FIXTURES "/") + name;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class BatchExportTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheArguments_data();
    void readsTheArguments();
    void wrongArgumentsExitWithAHint_data();
    void wrongArgumentsExitWithAHint();
    void exportsToTheGivenPath_data();
    void exportsToTheGivenPath();
    void exportsToTheFormatFolderByDefault();
    void savesUnderTheOutputName();
    void failuresExitWithOneLine_data();
    void failuresExitWithOneLine();
    void aFailureLeavesNoOutput();
    void outputsAreNamedAfterTheDocumentsFile();
    void helpAndVersion();
    void theProgramItself_data();
    void theProgramItself();
    void withoutADisplayTheWindowFailsCleanly_data();
    void withoutADisplayTheWindowFailsCleanly();
    void conversionsLeaveRecoveryCopiesAlone();
};

// "{cwd}" in the expectation stands for the current directory, "{parent}" for the one above.
void BatchExportTest::readsTheArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing") << QStringList{} << "window ";
    QTest::newRow("a document") << QStringList{"a.lmt"} << "window {cwd}/a.lmt";
    QTest::newRow("a document above") << QStringList{"../up/a.lmt"} << "window {parent}/up/a.lmt";
    QTest::newRow("an absolute document") << QStringList{"/d/a.lmt"} << "window /d/a.lmt";
    QTest::newRow("a document after --") << QStringList{"--", "-a.lmt"} << "window {cwd}/-a.lmt";
    QTest::newRow("--help") << QStringList{"--help"} << "help";
    QTest::newRow("-h") << QStringList{"-h"} << "help";
    QTest::newRow("--version") << QStringList{"--version"} << "version";
    QTest::newRow("-v") << QStringList{"-v"} << "version";
    QTest::newRow("help among other arguments")
        << QStringList{"a.lmt", "b.lmt", "--bogus", "-h"} << "help";
    QTest::newRow("--help after --")
        << QStringList{"--export=png", "--", "--help"} << "convert png to the default from --help";

    QTest::newRow("export") << QStringList{"--export=png", "a.lmt"}
                            << "convert png to the default from a.lmt";
    QTest::newRow("export, value apart")
        << QStringList{"a.lmt", "--export", "svg"} << "convert svg to the default from a.lmt";
    QTest::newRow("export in capitals")
        << QStringList{"--export=LMT", "a.lmt"} << "convert lmt to the default from a.lmt";
    QTest::newRow("format from the output")
        << QStringList{"--output=x.png", "a.lmt"} << "convert png to x.png from a.lmt";
    QTest::newRow("format from .JPEG")
        << QStringList{"--output=d/x.JPEG", "a.lmt"} << "convert jpg to d/x.JPEG from a.lmt";
    QTest::newRow("format from .Svg")
        << QStringList{"--output", "x.Svg", "a.lmt"} << "convert svg to x.Svg from a.lmt";
    QTest::newRow("format from .lmt")
        << QStringList{"a.lmt", "--output=b.lmt"} << "convert lmt to b.lmt from a.lmt";
    QTest::newRow("export agrees with the output")
        << QStringList{"--export=jpeg", "--output=x.jpg", "a.lmt"}
        << "convert jpg to x.jpg from a.lmt";
    QTest::newRow("export to an output of no known kind")
        << QStringList{"--export=png", "--output=x.dat", "a.lmt"}
        << "convert png to x.dat from a.lmt";

    QTest::newRow("format from .pdf")
        << QStringList{"--output=d/x.PDF", "a.lmt"} << "convert pdf to d/x.PDF from a.lmt";
    QTest::newRow("export pdf") << QStringList{"--export=pdf", "a.lmt"}
                                << "convert pdf to the default from a.lmt";
    QTest::newRow("scale and background")
        << QStringList{"--scale=4", "--background", "White", "--output=x.png", "a.lmt"}
        << "convert png to x.png from a.lmt at 4x on white";
    QTest::newRow("the largest scale of a jpg")
        << QStringList{"--export=jpg", "--scale", "8", "a.lmt"}
        << "convert jpg to the default from a.lmt at 8x";
    QTest::newRow("a transparent background")
        << QStringList{"--export=png", "--background=transparent", "a.lmt"}
        << "convert png to the default from a.lmt";
    QTest::newRow("scale too large") << QStringList{"--export=png", "--scale=9", "a.lmt"}
                                     << "refused: --scale=9 is not a whole number from 1 to 8";
    QTest::newRow("scale of no number") << QStringList{"--export=png", "--scale=2x", "a.lmt"}
                                        << "refused: --scale=2x is not a whole number from 1 to 8";
    QTest::newRow("scale of a pdf") << QStringList{"--scale=2", "--output=x.pdf", "a.lmt"}
                                    << "refused: --scale is for png and jpg only, not pdf";
    QTest::newRow("background of a jpg")
        << QStringList{"--export=jpg", "--background=white", "a.lmt"}
        << "refused: --background is for png only, not jpg (a jpg is always on white)";
    QTest::newRow("unknown background")
        << QStringList{"--export=png", "--background=red", "a.lmt"}
        << "refused: unknown background red (use transparent or white)";
    QTest::newRow("scale without a conversion")
        << QStringList{"--scale=2", "a.lmt"}
        << "refused: --scale is for a conversion: give --export or --output too";
    QTest::newRow("scale twice") << QStringList{"--scale=2", "--scale=3", "--export=png", "a.lmt"}
                                 << "refused: --scale is given twice";
    QTest::newRow("export contradicts the output")
        << QStringList{"--export=png", "--output=x.svg", "a.lmt"}
        << "refused: --export=png does not match the extension of the output x.svg (svg)";
    QTest::newRow("output of no known kind")
        << QStringList{"--output=x.dat", "a.lmt"}
        << "refused: --export=FORMAT is missing, and the output x.dat does not tell it (end it "
           "in .png, .jpg, .svg, .pdf or .lmt)";
    QTest::newRow("output that is a folder name")
        << QStringList{"--output=png/", "a.lmt"}
        << "refused: --export=FORMAT is missing, and the output png/ does not tell it (end it "
           "in .png, .jpg, .svg, .pdf or .lmt)";
    QTest::newRow("unknown format")
        << QStringList{"--export=gif", "a.lmt"}
        << "refused: unknown format gif (use png, jpg, svg, pdf or lmt)";
    QTest::newRow("two documents")
        << QStringList{"a.lmt", "b.lmt"} << "refused: more than one document given: a.lmt, b.lmt";
    QTest::newRow("two documents to convert")
        << QStringList{"--export=png", "a.lmt", "b.lmt"}
        << "refused: more than one document given: a.lmt, b.lmt";
    QTest::newRow("an empty document") << QStringList{""} << "refused: the document path is empty";
    QTest::newRow("export without a document")
        << QStringList{"--export=png"} << "refused: no document given to convert";
    QTest::newRow("output without a document")
        << QStringList{"--output=x.png"} << "refused: no document given to convert";
    QTest::newRow("empty export") << QStringList{"--export=", "a.lmt"}
                                  << "refused: --export needs a value";
    QTest::newRow("export at the end")
        << QStringList{"a.lmt", "--export"} << "refused: --export needs a value";
    QTest::newRow("export followed by an option")
        << QStringList{"--export", "--output=x.png", "a.lmt"} << "refused: --export needs a value";
    QTest::newRow("export twice") << QStringList{"--export=png", "--export=svg", "a.lmt"}
                                  << "refused: --export is given twice";
    QTest::newRow("unknown long option")
        << QStringList{"--frobnicate", "a.lmt"} << "usage: unknown option --frobnicate";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "usage: unknown option -x";
    QTest::newRow("an option glued to a known one")
        << QStringList{"--exports=png", "a.lmt"} << "usage: unknown option --exports=png";
}

void BatchExportTest::readsTheArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    QDir parent = QDir::current();
    parent.cdUp();
    QCOMPARE(describe(command_line::parse(arguments)),
             expected.replace("{cwd}", QDir::currentPath()).replace("{parent}", parent.path()));
}

void BatchExportTest::wrongArgumentsExitWithAHint_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");

    QTest::newRow("two documents")
        << QStringList{"a.lmt", "b.lmt"} << "more than one document given: a.lmt, b.lmt"
        << "Try 'lumatrace --help' for more information.\n";
    QTest::newRow("unknown option") << QStringList{"--export=png", "-x", "a.lmt"}
                                    << "unknown option -x" << command_line::usage();
}

void BatchExportTest::wrongArgumentsExitWithAHint() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(QString, after);

    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.status, 2);
    QCOMPARE(outcome.out, QString());
    QCOMPARE(outcome.err, "lumatrace: " + message + "\n" + after);
}

void BatchExportTest::exportsToTheGivenPath_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("start");

    QTest::newRow("png") << "png"
                         << "out.png" << QByteArray("\x89PNG");
    QTest::newRow("jpg") << "jpg"
                         << "out.jpg" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("svg") << "svg"
                         << "out.svg" << QByteArray("<svg xmlns=");
    QTest::newRow("png by the extension") << ""
                                          << "out.PNG" << QByteArray("\x89PNG");
    QTest::newRow("jpg by .jpeg") << ""
                                  << "out.jpeg" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("svg by the extension") << ""
                                          << "out.svg" << QByteArray("<svg xmlns=");
    QTest::newRow("pdf by the extension") << ""
                                          << "out.pdf" << QByteArray("%PDF-");
}

void BatchExportTest::exportsToTheGivenPath() {
    QFETCH(QString, format);
    QFETCH(QString, output);
    QFETCH(QByteArray, start);

    QTemporaryDir dir;
    const QString path = dir.filePath("nested/" + output);
    QStringList arguments{"--output=" + path, fixture("drawing.lmt")};
    if (!format.isEmpty())
        arguments.prepend("--export=" + format);
    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    QVERIFY(readAll(path).startsWith(start));
    if (!start.startsWith("<svg") && !start.startsWith("%PDF"))
        QCOMPARE(QImage(path).size(), QSize(320, 240));
}

void BatchExportTest::exportsToTheFormatFolderByDefault() {
    DocumentsDir docs;
    QCOMPARE(run({"--export=png", fixture("drawing.lmt")}).status, 0);
    QCOMPARE(QImage(docs.lumatrace() + "/png/drawing.png").size(), QSize(320, 240));
}

void BatchExportTest::savesUnderTheOutputName() {
    DocumentsDir docs;
    QTemporaryDir dir;
    const QString output = dir.filePath("renamed.lmt");
    QCOMPARE(run({"--output=" + output, fixture("drawing.lmt")}).status, 0);
    const QByteArray saved = readAll(output);
    QVERIFY(saved.contains(R"("title":"renamed")"));
    QCOMPARE(saved.count('\n'), 3);

    QCOMPARE(run({"--export=lmt", fixture("drawing.lmt")}).status, 0);
    QVERIFY(readAll(docs.lumatrace() + "/drawing.lmt").contains(R"("title":"drawing")"));
}

void BatchExportTest::failuresExitWithOneLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing document") << QStringList{"--export=png", "--output=x.png", "/nope.lmt"}
                                      << "File not found: /nope.lmt";
    QTest::newRow("malformed document")
        << QStringList{"--export=png", "--output=x.png", fixture("malformed.lmt")}
        << "Unknown objectType: blob";
    QTest::newRow("missing tags") << QStringList{"--export=svg", "--output=x.svg",
                                                 fixture("missing_tags.lmt")}
                                  << "Invalid file format. Missing required tags.";
    QTest::newRow("a folder as the document") << QStringList{"--output=x.png", LUMATRACE_FIXTURES}
                                              << LUMATRACE_FIXTURES " is a folder, not a document";
    QTest::newRow("a folder saved again") << QStringList{"--output=x.lmt", LUMATRACE_FIXTURES "/"}
                                          << LUMATRACE_FIXTURES "/ is a folder, not a document";
}

void BatchExportTest::failuresExitWithOneLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const Outcome outcome = run(arguments);
    QDir::setCurrent(previous);
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.err, "lumatrace: " + message + "\n");
    QVERIFY(QDir(dir.path()).isEmpty());
}

void BatchExportTest::aFailureLeavesNoOutput() {
    QTemporaryDir dir;
    const QString blocked = dir.filePath("taken");
    QVERIFY(QDir().mkpath(blocked));
    Outcome outcome = run({"--export=png", "--output=" + blocked, fixture("drawing.lmt")});
    QCOMPARE(outcome.status, 1);
    QVERIFY(outcome.err.startsWith("lumatrace: Cannot write"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"taken"});
}

// As in the window, a document is named after its file, whatever title it holds, and that
// name never leaves its folder.
void BatchExportTest::outputsAreNamedAfterTheDocumentsFile() {
    DocumentsDir docs;
    QTemporaryDir source;
    const QString copy = source.filePath("drawing copy.lmt");
    QFile::copy(fixture("drawing.lmt"), copy);
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray text = file.readAll().replace(R"("title":"drawing")", R"("title":"../up")");
    file.resize(0);
    file.write(text);
    file.close();

    QCOMPARE(run({"--export=png", copy}).err, QString());
    QCOMPARE(QImage(docs.lumatrace() + "/png/drawing copy.png").size(), QSize(320, 240));
    QCOMPARE(run({"--export=lmt", copy}).err, QString());
    QVERIFY(readAll(docs.lumatrace() + "/drawing copy.lmt").contains(R"("title":"drawing copy")"));
    QVERIFY(!QDir(docs.path()).exists("up.png"));
    QVERIFY(!QDir(docs.lumatrace()).exists("up.png"));
    QVERIFY(!QDir(docs.lumatrace()).exists("up.lmt"));
}

void BatchExportTest::helpAndVersion() {
    const Outcome version = run({"-v"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QString("lumatrace 0.1.0\n"));
    const Outcome help = run({"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains("--export=FORMAT"));
    QVERIFY(help.err.isEmpty());
}

void BatchExportTest::theProgramItself_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QStringList>("written");

    QTest::newRow("converts") << QStringList{"--output={dir}/out.png", fixture("drawing.lmt")} << 0
                              << ""
                              << "" << QStringList{"out.png"};
    QTest::newRow("version") << QStringList{"-v"} << 0 << "lumatrace 0.1.0\n"
                             << "" << QStringList{};
    QTest::newRow("help") << QStringList{"--help"} << 0 << command_line::usage() << ""
                          << QStringList{};
    QTest::newRow("fails to convert")
        << QStringList{"--output={dir}/out.png", fixture("malformed.lmt")} << 1 << ""
        << "lumatrace: Unknown objectType: blob\n"
        << QStringList{};
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate"} << 2 << ""
        << "lumatrace: unknown option --frobnicate\n" + command_line::usage() << QStringList{};
    QTest::newRow("contradicting output")
        << QStringList{"--export=png", "--output={dir}/out.svg", fixture("drawing.lmt")} << 2 << ""
        << "lumatrace: --export=png does not match the extension of the output {dir}/out.svg "
           "(svg)\nTry 'lumatrace --help' for more information.\n"
        << QStringList{};
}

// "{dir}" stands for a fresh temporary folder, where only the written files may appear.
void BatchExportTest::theProgramItself() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QStringList, written);

    QTemporaryDir dir;
    arguments.replaceInStrings("{dir}", dir.path());
    const Outcome outcome = runProgram(arguments);
    QCOMPARE(outcome.err, err.replace("{dir}", dir.path()));
    QCOMPARE(outcome.out, out);
    QCOMPARE(outcome.status, status);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             written);
    for (const QString& name : written)
        QCOMPARE(QImage(dir.filePath(name)).size(), QSize(320, 240));
}

// Without a display the window cannot open: a program that still tries says so. A document
// given alone is for the window too, not a conversion.
void BatchExportTest::withoutADisplayTheWindowFailsCleanly_data() {
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("a document") << QStringList{fixture("drawing.lmt")};
}

void BatchExportTest::withoutADisplayTheWindowFailsCleanly() {
    QFETCH(QStringList, arguments);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    const Outcome outcome = runProgram(arguments, environment);
    QCOMPARE(outcome.status, 1);
    QVERIFY2(outcome.err.startsWith("lumatrace: no display"), qPrintable(outcome.err));
}

// A conversion is no window: it neither offers, takes nor writes recovery copies.
void BatchExportTest::conversionsLeaveRecoveryCopiesAlone() {
    QTemporaryDir recovery;
    QTemporaryDir out;
    const QByteArray left = "<recovery>{}</recovery>\nwork of a window that ended";
    QFile copy(recovery.filePath("left.lmtrecovery"));
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(left) == left.size());
    copy.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LUMATRACE_RECOVERY_DIR", recovery.path());
    const Outcome outcome =
        runProgram({"--output=" + out.filePath("out.png"), fixture("drawing.lmt")}, environment);
    QCOMPARE(outcome.status, 0);
    QCOMPARE(
        QDir(recovery.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"left.lmtrecovery"});
    QCOMPARE(readAll(recovery.filePath("left.lmtrecovery")), left);
}

QTEST_MAIN(BatchExportTest)
#include "test_batch_export.moc"
