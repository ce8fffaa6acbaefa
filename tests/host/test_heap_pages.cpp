/*
 * Runs heap_pages::environmentWithHugePages over a table of environments and compares the whole
 * result, order of variables included. Each row pairs the variables going in with the list
 * expected back, where an empty optional stands for "no new environment needed". Qt Test fills the
 * table from the data function and then calls the test function once per row.
 */
#include "platform/heap_pages.h"

#include <QTest>

#include <optional>
#include <string>
#include <vector>

using Variables = std::vector<std::string>;

namespace {
// Both settings in the order they are expected; the rows compare whole strings, so swapping them
// would fail.
const std::string ours = "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432";
} // namespace
Q_DECLARE_METATYPE(Variables)
Q_DECLARE_METATYPE(std::optional<Variables>)

class HeapPagesTest : public QObject {
    Q_OBJECT

private slots:
    void theEnvironmentAsksForHugePagesOnce_data() {
        QTest::addColumn<Variables>("given");
        QTest::addColumn<std::optional<Variables>>("started");
        QTest::newRow("no tunables")
            << Variables{"HOME=/home/a", "LANG=de_DE.UTF-8"}
            << std::optional<Variables>(
                   {"HOME=/home/a", "LANG=de_DE.UTF-8", "GLIBC_TUNABLES=" + ours});
        // The variable moves to the end of the list, and its old value stays in front of the added
        // settings.
        QTest::newRow("other tunables kept")
            << Variables{"GLIBC_TUNABLES=glibc.malloc.arena_max=2", "HOME=/home/a"}
            << std::optional<Variables>(
                   {"HOME=/home/a", "GLIBC_TUNABLES=glibc.malloc.arena_max=2:" + ours});
        // Only the missing setting is added; the threshold of 4096 is not followed by a second
        // one.
        QTest::newRow("the user's threshold kept")
            << Variables{"GLIBC_TUNABLES=glibc.malloc.mmap_threshold=4096"}
            << std::optional<Variables>(
                   {"GLIBC_TUNABLES=glibc.malloc.mmap_threshold=4096:glibc.malloc.hugetlb=1"});
        QTest::newRow("asked already")
            << Variables{"GLIBC_TUNABLES=glibc.malloc.hugetlb=1"} << std::optional<Variables>();
        // A value of 0 counts as an answer too, so nothing is started anew.
        QTest::newRow("declined by the user")
            << Variables{"A=1", "GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0"}
            << std::optional<Variables>();
        // The name has to match from the start of the entry; ending in the same letters is not
        // enough.
        QTest::newRow("a look-alike is another variable")
            << Variables{"MY_GLIBC_TUNABLES=glibc.malloc.hugetlb=0"}
            << std::optional<Variables>(
                   {"MY_GLIBC_TUNABLES=glibc.malloc.hugetlb=0", "GLIBC_TUNABLES=" + ours});
        QTest::newRow("empty environment")
            << Variables{} << std::optional<Variables>({"GLIBC_TUNABLES=" + ours});
    }
    void theEnvironmentAsksForHugePagesOnce() {
        QFETCH(Variables, given);
        QFETCH(std::optional<Variables>, started);
        std::vector<char*> environment;
        for (std::string& variable : given)
            environment.push_back(variable.data());
        // The array has the shape of environ: pointers into the strings of given, closed by a null
        // pointer.
        environment.push_back(nullptr);
        QCOMPARE(heap_pages::environmentWithHugePages(environment.data()), started);
    }
};

QTEST_MAIN(HeapPagesTest)
#include "test_heap_pages.moc"
