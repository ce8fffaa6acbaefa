/*
 * Drives the dialogs that open and save a document the way a user would, through FramedDialog,
 * which finds their controls by object name. Both dialogs get a callback that ends in record(): it
 * notes the name in asked_ and answers with succeeds_, and that answer decides whether the dialog
 * closes. The open tests lay out their files below a DocumentsDir before they build the dialog,
 * because its list is checked without any refresh. init() resets the two shared members, so no
 * test sees the names of another.
 */
#include "dialog/open_doc_dialog.h"
#include "dialog/save_doc_dialog.h"
#include "support/dialogs.h"
#include "support/documents_dir.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using testing::FramedDialog;

namespace {

// Opening for writing is enough to create an empty file; the QFile closes it when it goes out of
// scope. The parent folder must exist already, or the open fails and the result is false.
bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

QStringList itemsOf(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}

} // namespace

class TestOpenSaveDialogs : public QObject {
    Q_OBJECT

private:
    QStringList asked_;
    // Read at the moment the dialog calls back, so a test has to change it before it clicks the
    // confirming button.
    bool succeeds_ = true;

    // The open and save actions record every name they are asked for.
    bool record(const QString& name) {
        asked_.append(name);
        return succeeds_;
    }

    QWidget* openDialog() {
        // The lambda keeps a pointer to the test object, which outlives the dialogs because each
        // test holds its dialog in a local variable.
        return new OpenDocDialog([this](const QString& name) { return record(name); });
    }

    QWidget* saveDialog(const QString& initialName) {
        return new SaveDocDialog([this](const QString& name) { return record(name); }, initialName);
    }

private slots:
    // Qt Test runs this before every test function and every data row, all on the same object.
    void init() {
        asked_.clear();
        succeeds_ = true;
    }

    void openListsTheDocumentsFirstChosen() {
        const testing::DocumentsDir documents;
        QVERIFY(QDir().mkpath(documents.lumatrace()));
        // Two of the four names must stay out of the list: "plan.LMT", since the ending is matched
        // with its case, and "plan.lmt.bak", which merely contains it. "a.b.lmt" shows that just
        // the ending is cut off, leaving "a.b".
        for (const char* name : {"plan.lmt", "a.b.lmt", "plan.LMT", "plan.lmt.bak"})
            QVERIFY(touch(documents.lumatrace() + '/' + name));

        const FramedDialog dialog(openDialog());

        auto* box = dialog.find<QComboBox>("documentBox");
        QStringList items = itemsOf(*box);
        // Sorting keeps the check independent of the order in which the box lists the names.
        items.sort();
        QCOMPARE(items, QStringList({"a.b", "plan"}));
        QCOMPARE(box->currentIndex(), 0);
        dialog.screenshot("open_doc_dialog");
    }

    void openHandsOnTheChosenName() {
        const testing::DocumentsDir documents;
        QVERIFY(QDir().mkpath(documents.lumatrace()));
        for (const char* name : {"plan.lmt", "a.b.lmt", "sketch.lmt"})
            QVERIFY(touch(documents.lumatrace() + '/' + name));
        const FramedDialog dialog(openDialog());

        QVERIFY(dialog.choose("documentBox", "a.b"));
        QVERIFY(dialog.click("openButton"));

        QCOMPARE(asked_, QStringList{"a.b"});
        QVERIFY(!dialog.isOpen());
    }

    void openStaysWhenTheDocumentDoesNotOpen() {
        const testing::DocumentsDir documents;
        QVERIFY(QDir().mkpath(documents.lumatrace()));
        QVERIFY(touch(documents.lumatrace() + "/plan.lmt"));
        succeeds_ = false;
        const FramedDialog dialog(openDialog());

        // Nothing is chosen first: the dialog opens with its first entry current, so "plan" is
        // what it hands on.
        QVERIFY(dialog.click("openButton"));

        QCOMPARE(asked_, QStringList{"plan"});
        QVERIFY(dialog.isOpen());
    }

    void openWithoutDocumentsAsksForOne() {
        const testing::DocumentsDir documents;
        const FramedDialog dialog(openDialog());
        // The test creates no folder itself, so opening the dialog must have done it.
        QVERIFY(QFileInfo(documents.lumatrace()).isDir());
        QCOMPARE(dialog.find<QComboBox>("documentBox")->count(), 0);

        QVERIFY(dialog.click("openButton"));

        QCOMPARE(dialog.message(), "Bitte wählen Sie ein Dokument aus.");
        QVERIFY(asked_.isEmpty());
        QVERIFY(dialog.isOpen());
        dialog.screenshot("open_doc_dialog_message");
    }

    void openLogsAFolderThatCannotBeListed() {
        const testing::DocumentsDir documents;
        // A plain file now occupies the folder's path, so the folder cannot be created.
        QVERIFY(touch(documents.lumatrace()));
        // Must come before the dialog is built, because the message is written during
        // construction. Qt Test also fails the test if the announced message never arrives.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("^Error getting saved file names: Cannot create "
                                                "folder: .*/Lumatrace$"));

        const FramedDialog dialog(openDialog());

        QCOMPARE(dialog.find<QComboBox>("documentBox")->count(), 0);
        QVERIFY(dialog.click("openButton"));
        QCOMPARE(dialog.message(), "Bitte wählen Sie ein Dokument aus.");
    }

    void openCancelOpensNothing() {
        const testing::DocumentsDir documents;
        QVERIFY(QDir().mkpath(documents.lumatrace()));
        QVERIFY(touch(documents.lumatrace() + "/plan.lmt"));
        const FramedDialog dialog(openDialog());

        QVERIFY(dialog.click("cancelButton"));

        QVERIFY(asked_.isEmpty());
        QVERIFY(!dialog.isOpen());
    }

    void saveOpensWithTheTitleSelected() {
        const FramedDialog dialog(saveDialog("plan"));

        auto* field = dialog.find<QLineEdit>("fileNameField");
        QCOMPARE(field->text(), "plan");
        // The whole title is selected and the field has the focus, so the first key typed replaces
        // it.
        QCOMPARE(field->selectedText(), "plan");
        QCOMPARE(dialog.frame().focusWidget(), field);
        dialog.screenshot("save_doc_dialog");
    }

    void saveHandsOnTheNameAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a new name") << "sketch 2";
        // Blanks count as a name and are handed on untrimmed; an empty field is refused, as
        // saveWithoutANameAsksForOne() checks.
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("dots inside") << "draft..v2";
    }

    void saveHandsOnTheNameAsTyped() {
        QFETCH(QString, typed);
        const FramedDialog dialog(saveDialog("plan"));
        QVERIFY(dialog.enter("fileNameField", typed));

        QVERIFY(dialog.click("saveButton"));

        QCOMPARE(asked_, QStringList{typed});
        QVERIFY(!dialog.isOpen());
    }

    void saveUnderTheTitleAsItIs() {
        const FramedDialog dialog(saveDialog("plan"));

        QVERIFY(dialog.click("saveButton"));

        QCOMPARE(asked_, QStringList{"plan"});
    }

    void saveWithoutANameAsksForOne() {
        const FramedDialog dialog(saveDialog("plan"));
        QVERIFY(dialog.enter("fileNameField", ""));

        QVERIFY(dialog.click("saveButton"));

        QCOMPARE(dialog.message(), "Bitte geben Sie einen Dateinamen ein.");
        QVERIFY(asked_.isEmpty());
        QVERIFY(dialog.isOpen());
        dialog.screenshot("save_doc_dialog_message");
    }

    void saveStaysWhenTheDocumentIsNotSaved() {
        succeeds_ = false;
        const FramedDialog dialog(saveDialog("plan"));

        QVERIFY(dialog.click("saveButton"));

        QCOMPARE(asked_, QStringList{"plan"});
        QVERIFY(dialog.isOpen());
    }

    void saveCancelSavesNothing() {
        const FramedDialog dialog(saveDialog("plan"));
        // The changed name makes sure that there is an entry to discard.
        QVERIFY(dialog.enter("fileNameField", "other"));

        QVERIFY(dialog.click("cancelButton"));

        QVERIFY(asked_.isEmpty());
        QVERIFY(!dialog.isOpen());
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc output has to be included after
// it.
QTEST_MAIN(TestOpenSaveDialogs)
#include "test_open_save_dialogs.moc"
