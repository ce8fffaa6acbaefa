/*
 * Checks how guideline positions are read from comma-separated text, written back to it, and
 * filtered while the text is edited. parse and filterInserted run once for each row of the _data
 * slot that shares their name, fetching the columns by name. In a parsed list, -500 takes the
 * place of a piece that is empty or is no whole number an int can hold, so the list keeps one
 * entry per piece and later positions keep their index.
 */
#include "layers/guideline_positions.h"

#include <QTest>

namespace gp = guideline_positions;

class TestGuidelinePositions : public QObject {
    Q_OBJECT

private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("positions");
        QTest::newRow("three") << "0,100,150" << QList<int>{0, 100, 150};
        QTest::newRow("empty text") << "" << QList<int>{-500};
        QTest::newRow("empty piece") << "100,,200" << QList<int>{100, -500, 200};
        // A comma opens a new piece even when nothing follows it, so one number and a comma give
        // two entries.
        QTest::newRow("trailing comma") << "10," << QList<int>{10, -500};
        QTest::newRow("spaces around") << " 7 , 8" << QList<int>{7, 8};
        // A written -500 reads the same as a piece that could not be read; the list alone cannot
        // tell them apart.
        QTest::newRow("kept negative") << "-500,3" << QList<int>{-500, 3};
        QTest::newRow("repeated, unsorted") << "30,10,30" << QList<int>{30, 10, 30};
        QTest::newRow("largest position") << "2147483647" << QList<int>{2147483647};
        // One more than the largest int: the piece becomes -500 and does not wrap round to a
        // negative number.
        QTest::newRow("beyond a position") << "2147483648" << QList<int>{-500};
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << QList<int>{-500};
        QTest::newRow("decimal") << "1.5" << QList<int>{-500};
    }

    void parse() {
        QFETCH(QString, text);
        QFETCH(QList<int>, positions);
        QCOMPARE(gp::parse(text), positions);
    }

    void toTextReadsBack() {
        const QList<int> positions{0, -500, 150};
        QCOMPARE(gp::toText(positions), QStringLiteral("0,-500,150"));
        QCOMPARE(gp::parse(gp::toText(positions)), positions);
        QCOMPARE(gp::toText({}), QString());
    }

    void filterInserted_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("filtered");
        QTest::addColumn<int>("filteredCursor");
        QTest::newRow("digit typed") << "10"
                                     << "105" << 3 << "105" << 3;
        QTest::newRow("minus typed") << "10"
                                     << "10-" << 3 << "10" << 2;
        QTest::newRow("letter in the middle") << "10"
                                              << "1a0" << 2 << "10" << 1;
        QTest::newRow("paste mixed") << ""
                                     << "1 2-3,x4" << 8 << "123,4" << 5;
        // The minus was there before the edit, so it stays, while a newly typed one is dropped in
        // the row above that types it. That difference is why the filter needs the text from
        // before the edit.
        QTest::newRow("earlier sign stays") << "-500"
                                            << "-500,7" << 6 << "-500,7" << 6;
        QTest::newRow("space after a sign") << "-500"
                                            << "-500 " << 5 << "-500" << 4;
        QTest::newRow("deletion") << "1,2"
                                  << "12" << 1 << "12" << 1;
        // With equal digits on both sides, the new characters are the two before the cursor, "1a".
        // Dropping the letter leaves "111", and the cursor steps back from 2 to 1.
        QTest::newRow("same character again") << "11"
                                              << "1a11" << 2 << "111" << 1;
    }

    void filterInserted() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(QString, filtered);
        QFETCH(int, filteredCursor);
        // The call changes cursor as well as returning the text, so the comparison of the cursor
        // has to come after it.
        QCOMPARE(gp::filterInserted(before, after, cursor), filtered);
        QCOMPARE(cursor, filteredCursor);
    }
};

QTEST_MAIN(TestGuidelinePositions)
#include "test_guideline_positions.moc"
