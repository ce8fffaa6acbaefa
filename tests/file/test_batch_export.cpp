#include "file/batch_export.h"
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

Outcome run(const QStringList& arguments) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = batch_export::run(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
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
    void exportsToTheGivenPath_data();
    void exportsToTheGivenPath();
    void exportsToTheFormatFolderByDefault();
    void savesUnderTheOutputName();
    void failuresExitWithOneLine_data();
    void failuresExitWithOneLine();
    void aFailureLeavesNoOutput();
    void helpAndVersion();
    void theProgramItself();
    void withoutADisplayTheWindowFailsCleanly();
};

void BatchExportTest::exportsToTheGivenPath_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("start");

    QTest::newRow("png") << "png" << QByteArray("\x89PNG");
    QTest::newRow("jpg") << "jpg" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("svg") << "svg" << QByteArray("<svg xmlns=");
}

void BatchExportTest::exportsToTheGivenPath() {
    QFETCH(QString, format);
    QFETCH(QByteArray, start);

    QTemporaryDir dir;
    const QString output = dir.filePath("nested/out." + format);
    const Outcome outcome =
        run({"--export=" + format, "--output=" + output, fixture("drawing.lmt")});
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    QVERIFY(readAll(output).startsWith(start));
    if (format != "svg")
        QCOMPARE(QImage(output).size(), QSize(320, 240));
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
    QCOMPARE(run({"--export=lmt", "--output=" + output, fixture("drawing.lmt")}).status, 0);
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
    QTest::newRow("unknown format")
        << QStringList{"--export=gif", fixture("drawing.lmt")} << "unknown format gif";
    QTest::newRow("no format") << QStringList{fixture("drawing.lmt")} << "--export=FORMAT";
    QTest::newRow("no document") << QStringList{"--export=png"} << "no document";
    QTest::newRow("unknown option")
        << QStringList{"--export=png", "--fast", fixture("drawing.lmt")} << "unknown option --fast";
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
    QVERIFY2(outcome.err.startsWith("lumatrace: ") && outcome.err.contains(message),
             qPrintable(outcome.err));
    QCOMPARE(outcome.err.count('\n'), 1);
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

    DocumentsDir docs;
    QTemporaryDir source;
    QFile::copy(fixture("drawing.lmt"), source.filePath("bad.lmt"));
    QFile bad(source.filePath("bad.lmt"));
    QVERIFY(bad.open(QIODevice::ReadWrite));
    const QByteArray text = bad.readAll().replace(R"("title":"drawing")", R"("title":"../up")");
    bad.resize(0);
    bad.write(text);
    bad.close();
    outcome = run({"--export=png", source.filePath("bad.lmt")});
    QCOMPARE(outcome.status, 1);
    QVERIFY2(outcome.err.contains("Invalid file name"), qPrintable(outcome.err));
    QVERIFY(!QDir(docs.path()).exists("up.png"));
    QVERIFY(!QDir(docs.lumatrace()).exists("up.png"));
}

void BatchExportTest::helpAndVersion() {
    const Outcome version = run({"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QString("lumatrace 0.1.0\n"));
    const Outcome help = run({"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains("--export=FORMAT"));
    QVERIFY(help.err.isEmpty());
}

void BatchExportTest::theProgramItself() {
    QTemporaryDir dir;
    QProcess program;
    program.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    program.start(LUMATRACE_EXECUTABLE,
                  {"--export=png", "--output=" + dir.filePath("out.png"), fixture("drawing.lmt")});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardError(), QByteArray());
    QCOMPARE(QImage(dir.filePath("out.png")).size(), QSize(320, 240));

    program.start(LUMATRACE_EXECUTABLE, {"--export=png", fixture("malformed.lmt")});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardError(), QByteArray("lumatrace: Unknown objectType: blob\n"));
}

void BatchExportTest::withoutADisplayTheWindowFailsCleanly() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(LUMATRACE_EXECUTABLE, {});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY(program.readAllStandardError().startsWith("lumatrace: no display"));
}

QTEST_MAIN(BatchExportTest)
#include "test_batch_export.moc"
