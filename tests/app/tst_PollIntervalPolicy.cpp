/*
 * Checks PollIntervalPolicy::Target, which takes a base interval, a count of queued requests and
 * the current timer interval, and returns either a new interval or NoChange; the rows sit on both
 * sides of each queue-length boundary.
 */
#include "PollIntervalPolicy.h"
#include "TestMain.h"

class TestPollIntervalPolicy : public QObject
{
    Q_OBJECT

private slots:
    void target_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("queued");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        // For base 500 the rows give: up to 4 queued returns to base, 5 to 30 keep whatever is
        // running, 31 to 100 give 1500, 101 to 200 give 2500 and above 200 give 5500; NoChange
        // comes back whenever the target equals the current interval.
        const int none = PollIntervalPolicy::NoChange;
        // The first result of a new worker finds the timer at 0 and starts it.
        QTest::newRow("first result") << 500 << 1 << 0 << 500;
        QTest::newRow("short queue at base") << 500 << 4 << 500 << none;
        QTest::newRow("4 waiting brings it back") << 500 << 4 << 1500 << 500;
        QTest::newRow("5 waiting keeps a raised one") << 500 << 5 << 1500 << none;
        QTest::newRow("30 waiting keeps it") << 500 << 30 << 1500 << none;
        QTest::newRow("30 waiting keeps base") << 500 << 30 << 500 << none;
        QTest::newRow("31 waiting") << 500 << 31 << 500 << 1500;
        QTest::newRow("100 waiting") << 500 << 100 << 500 << 1500;
        QTest::newRow("100 waiting, already raised") << 500 << 100 << 1500 << none;
        QTest::newRow("101 waiting") << 500 << 101 << 1500 << 2500;
        QTest::newRow("200 waiting") << 500 << 200 << 5500 << 2500;
        QTest::newRow("201 waiting") << 500 << 201 << 2500 << 5500;
        // A lower base wins even with an empty queue: 250 replaces a running 500.
        QTest::newRow("base changed to 250") << 250 << 0 << 500 << 250;
    }
    void target()
    {
        QFETCH(int, base);
        QFETCH(int, queued);
        QFETCH(int, current);
        QFETCH(int, expected);
        QCOMPARE(PollIntervalPolicy::Target(base, queued, current), expected);
    }
};

LOKARION_TEST_MAIN(TestPollIntervalPolicy)
#include "tst_PollIntervalPolicy.moc"
