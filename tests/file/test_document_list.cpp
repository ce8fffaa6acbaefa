/*
 * Checks which names document_list::savedFileNames() returns for a folder on disk, and when it
 * throws instead. Each test first builds a DocumentsDir, puts files or folders at or below the
 * path its lumatrace() gives, and then calls the function, which takes no argument and so has to
 * find the folder by itself. The missing-folder test redirects that search through an environment
 * variable.
 */
#include "file/document_list.h"
#include "support/documents_dir.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <stdexcept>

namespace {

// Opening for writing creates an empty file; the QFile closes it on leaving the scope.
bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class TestDocumentList : public QObject {
    Q_OBJECT

private slots:
    void listsTheDocumentsInNameOrder() {
        const testing::DocumentsDir documents;
        // A folder with a matching name has to be left out of the list.
        QVERIFY(QDir().mkpath(documents.lumatrace() + "/folder.lmt"));
        for (const char* name : {"sketch .lmt", "plan.lmt", "plan.LMT", "plan.lmt.bak", "a.b.lmt",
                                 "notes.txt", "lmt", ".lmt", ".draft.lmt"})
            QVERIFY2(touch(documents.lumatrace() + '/' + name), name);

        const QStringList names = document_list::savedFileNames();

        // Only a final lower-case .lmt is cut, so a.b.lmt gives a.b. The bare .lmt would leave an
        // empty name and is dropped, while the space in "sketch " is kept.
        QCOMPARE(names, QStringList({".draft", "a.b", "plan", "sketch "}));
    }

    void createsAMissingFolderWithItsParents() {
        const testing::DocumentsDir documents;
        const QString nested = documents.path() + "/not/yet";
        // Set after DocumentsDir is built, so that this value is the one in force during the call.
        qputenv("LUMATRACE_DOCUMENTS_DIR", nested.toUtf8());

        QCOMPARE(document_list::savedFileNames(), QStringList());

        QVERIFY(QFileInfo(nested + "/Lumatrace").isDir());
    }

    void aFolderThatCannotBeReadThrows() {
        const testing::DocumentsDir documents;
        QVERIFY(QDir().mkpath(documents.lumatrace()));
        QVERIFY(touch(documents.lumatrace() + "/plan.lmt"));
        QFile folder(documents.lumatrace());
        QVERIFY(folder.setPermissions(QFile::WriteOwner | QFile::ExeOwner));
        // Restores the permissions on every way out, including the early returns of QSKIP and of a
        // failed check.
        const auto restore = qScopeGuard([&folder] {
            folder.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (QFileInfo(documents.lumatrace()).isReadable())
            QSKIP("this user reads every folder");

        QVERIFY_THROWS_EXCEPTION(std::runtime_error, document_list::savedFileNames());
    }

    void aFileInPlaceOfTheFolderThrows() {
        const testing::DocumentsDir documents;
        QVERIFY(touch(documents.lumatrace()));

        QVERIFY_THROWS_EXCEPTION(std::runtime_error, document_list::savedFileNames());
    }
};

QTEST_MAIN(TestDocumentList)
#include "test_document_list.moc"
