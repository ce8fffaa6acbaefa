/*
 * Renders the guideline overlay over a white page and compares the picture pixel by pixel with the
 * columns and rows where lines should be. A provider holds the guideline lists, and the overlay
 * draws them through the view it was given. GuidedPage sets up that stack, strayPixel turns a
 * wrong picture into a readable position, and PaintCounter tells whether a change of the lists led
 * to a paint. Other cases cover clicks falling through the overlay and lists that were set before
 * it was built.
 */
#include "canvas/guidelines_widget.h"
#include "layers/guidelines_provider.h"
#include "support/white_page.h"

#include <QTest>

// A test data column holds its cells by metatype, so the view has to be declared as one; the macro
// works at global scope, hence its place outside the namespace.
Q_DECLARE_METATYPE(ViewTransform)

namespace {

constexpr QSize pageSize(300, 200);

// Counts the paints a widget receives, to tell a scheduled repaint from none.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // False passes the event on, so the widget still paints while being counted.
        return false;
    }
};

// Zooming about the offset itself keeps document 0 on that pixel: at zoom 4 and offset -300,
// document 100 shows at -300 + 400 = 100.
ViewTransform viewAt(double zoom, QPointF offset) {
    ViewTransform view(offset);
    view.zoomAbout(zoom, offset);
    return view;
}

// The guideline overlay covering a white viewport, the way the canvas view stacks it.
struct GuidedPage {
    // Declared before the page, so it is destroyed after it; the page deletes the overlay as its
    // child, and the overlay was built on this provider.
    GuidelinesProvider provider;
    testing::WhitePage page{pageSize};
    GuidelinesWidget* lines = new GuidelinesWidget(provider, &page);

    explicit GuidedPage(const ViewTransform& view = ViewTransform(QPointF(41, 41))) {
        lines->setView(view);
        lines->setGeometry(page.rect());
    }
};

// Empty when exactly the given columns and rows are dark from edge to edge and everything
// else is white; otherwise the first pixel that differs.
QString strayPixel(const QImage& image, const QList<int>& columns, const QList<int>& rows) {
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const bool onLine = columns.contains(x) || rows.contains(y);
            if (testing::isDark(image, x, y) != onLine)
                return QStringLiteral("pixel %1, %2").arg(x).arg(y);
        }
    }
    return {};
}

} // namespace

class TestGuidelinesWidget : public QObject {
    Q_OBJECT

private slots:
    void drawsLinesWhereTheViewShowsThem_data() {
        QTest::addColumn<ViewTransform>("view");
        QTest::addColumn<QList<int>>("vertical");
        QTest::addColumn<QList<int>>("horizontal");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<int>>("rows");

        const ViewTransform origin(QPointF(41, 41));
        QTest::newRow("at the origin and 100 right of it")
            << origin << QList<int>{0, 100} << QList<int>{} << QList<int>{41, 141} << QList<int>{};
        QTest::newRow("horizontal at the origin")
            << origin << QList<int>{} << QList<int>{0} << QList<int>{} << QList<int>{41};
        QTest::newRow("unsorted, repeated, both directions")
            << origin << QList<int>{100, 20, 100} << QList<int>{50, 0} << QList<int>{141, 61}
            << QList<int>{91, 41};
        // From origin 41, -41 lands on column 0 and -10 on row 31, while -500 and 1000 fall
        // outside the 300 x 200 picture and must leave no trace.
        QTest::newRow("negative: over the rulers or off the page")
            << origin << QList<int>{-41, -500} << QList<int>{-10, 1000} << QList<int>{0}
            << QList<int>{31};
        QTest::newRow("another origin") << ViewTransform(QPointF(10, 5)) << QList<int>{0}
                                        << QList<int>{0} << QList<int>{10} << QList<int>{5};
        // 100 * 4 - 300 gives column 100, 80 * 4 - 300 gives row 20, and 50 ends at -100, out of
        // sight.
        QTest::newRow("at 400 %, scrolled")
            << viewAt(4, QPointF(-300, -300)) << QList<int>{100} << QList<int>{50, 80}
            << QList<int>{100} << QList<int>{20};
        // Fractions are cut, not rounded: 10 * 0.25 + 41 = 43.5 belongs to column 43, and 2 * 0.25
        // + 41 = 41.5 to row 41.
        QTest::newRow("at 25 %, still one pixel wide, on the pixel it falls in")
            << viewAt(0.25, QPointF(41, 41)) << QList<int>{100, 10} << QList<int>{2}
            << QList<int>{66, 43} << QList<int>{41};
    }

    void drawsLinesWhereTheViewShowsThem() {
        QFETCH(ViewTransform, view);
        QFETCH(QList<int>, vertical);
        QFETCH(QList<int>, horizontal);
        QFETCH(QList<int>, columns);
        QFETCH(QList<int>, rows);
        GuidedPage guided(view);

        guided.provider.setVerticalGuidelines(vertical);
        guided.provider.setHorizontalGuidelines(horizontal);

        QCOMPARE(strayPixel(guided.page.image(), columns, rows), QString());
    }

    void letsPressesThrough() {
        GuidedPage guided;
        auto* below = new QWidget(&guided.page);
        below->setGeometry(41, 41, 100, 100);
        // The sibling made last lies on top, so the overlay is raised over it again; otherwise the
        // lookup would find the sibling even if the overlay took presses.
        guided.lines->raise();

        QCOMPARE(guided.page.childAt(QPoint(60, 60)), below);
    }

    // No change follows the construction here, so the overlay has to read the provider's present
    // lists and not wait for a change to tell it.
    void showsListsSetBeforeItExists() {
        GuidelinesProvider provider;
        provider.setVerticalGuidelines({100});
        testing::WhitePage page(pageSize);
        auto* lines = new GuidelinesWidget(provider, &page);
        lines->setView(ViewTransform(QPointF(41, 41)));
        lines->setGeometry(page.rect());

        QCOMPARE(strayPixel(page.image(), {141}, {}), QString());
    }

    void repaintsWhenAListIsSetButNotWhenCleared() {
        GuidedPage guided;
        guided.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&guided.page));
        // Installed after the window is exposed, so the first paint on showing does not count.
        PaintCounter paints(*guided.lines);

        guided.provider.setVerticalGuidelines({100});
        QTRY_VERIFY(paints.count > 0);
        paints.count = 0;
        guided.provider.setHorizontalGuidelines({0});
        QTRY_VERIFY(paints.count > 0);
        QCOMPARE(strayPixel(guided.page.image(), {141}, {41}), QString());

        paints.count = 0;
        // Clearing leaves the drawn lines in place: the wait gives a scheduled paint time to
        // arrive, and the picture must keep column 141 and row 41 until empty lists are set below.
        guided.provider.clearGuidelines();
        QTest::qWait(100);
        QCOMPARE(paints.count, 0);
        QCOMPARE(strayPixel(guided.page.image(), {141}, {41}), QString());

        guided.provider.setVerticalGuidelines({});
        guided.provider.setHorizontalGuidelines({});
        QTRY_VERIFY(paints.count > 0);
        QCOMPARE(strayPixel(guided.page.image(), {}, {}), QString());
    }
};

QTEST_MAIN(TestGuidelinesWidget)
#include "test_guidelines_widget.moc"
