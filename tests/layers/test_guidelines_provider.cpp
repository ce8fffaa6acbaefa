/*
 * Checks that the provider tells the right listeners about a change. The provider and its two
 * guideline lists each have a changed signal of their own: setting the origin fires the
 * provider's, setting a list fires that list's, and clearing fires none. Each test makes its own
 * provider, changes it, then compares both the stored values and the signal counts.
 */
#include "layers/guidelines_provider.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Watches the provider and each of its lists, so every test sees who was told what.
struct WatchedProvider {
    // Has to stay the first member: the spies below take addresses inside it, and members are
    // built in the order they are declared.
    GuidelinesProvider provider;
    QSignalSpy model{&provider, &Observable::changed};
    QSignalSpy vertical{&provider.verticalGuidelines(), &Observable::changed};
    QSignalSpy horizontal{&provider.horizontalGuidelines(), &Observable::changed};
};

} // namespace

class TestGuidelinesProvider : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyAtTheTopLeft() {
        const GuidelinesProvider provider;
        QVERIFY(provider.verticalGuidelines().value().isEmpty());
        QVERIFY(provider.horizontalGuidelines().value().isEmpty());
        QCOMPARE(provider.originPoint(), QPointF(0, 0));
    }

    void originNotifiesTheModelOnly() {
        WatchedProvider watched;

        watched.provider.setOriginPoint(QPointF(41, 41));

        QCOMPARE(watched.provider.originPoint(), QPointF(41, 41));
        QCOMPARE(watched.model.count(), 1);
        QCOMPARE(watched.vertical.count(), 0);
        QCOMPARE(watched.horizontal.count(), 0);
    }

    void settingAListNotifiesThatListEveryTime() {
        WatchedProvider watched;
        // Unsorted, with a repeat and a negative value, to show that the list is stored exactly as
        // given.
        const QList<int> positions{100, -500, 100, 20};

        watched.provider.setVerticalGuidelines(positions);
        // Setting an equal list still notifies, hence the count of 2 below; the provider does not
        // compare old and new.
        watched.provider.setVerticalGuidelines(positions);
        watched.provider.setHorizontalGuidelines({0});

        QCOMPARE(watched.provider.verticalGuidelines().value(), positions);
        QCOMPARE(watched.provider.horizontalGuidelines().value(), QList<int>{0});
        QCOMPARE(watched.vertical.count(), 2);
        QCOMPARE(watched.horizontal.count(), 1);
        QCOMPARE(watched.model.count(), 0);
    }

    void clearEmptiesBothListsSilently() {
        WatchedProvider watched;
        watched.provider.setVerticalGuidelines({100, 200});
        watched.provider.setHorizontalGuidelines({50});
        // Forgets the signals of the two setters above, so that the counts at the end belong to
        // clearGuidelines alone. The model's spy needs no clearing, since setting a list does not
        // fire it.
        watched.vertical.clear();
        watched.horizontal.clear();

        watched.provider.clearGuidelines();

        QVERIFY(watched.provider.verticalGuidelines().value().isEmpty());
        QVERIFY(watched.provider.horizontalGuidelines().value().isEmpty());
        QCOMPARE(watched.vertical.count(), 0);
        QCOMPARE(watched.horizontal.count(), 0);
        QCOMPARE(watched.model.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGuidelinesProvider)
#include "test_guidelines_provider.moc"
