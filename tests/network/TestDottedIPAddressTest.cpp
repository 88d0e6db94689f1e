#include "network/TestDottedIPAddressTest.h"

#include "network/discovery/TestDottedIPAddress.h"

#include <QSignalSpy>
#include <QTest>

void cTestDottedIPAddressTest::setResult_keepsTheFirstOutcomeAndSignalsOnce()
{
    cTestDottedIPAddress test(nullptr, "127.0.0.1");
    QSignalSpy finished(&test, &cTestDottedIPAddress::FinishedSignal);
    QVERIFY(finished.isValid());
    QCOMPARE(test.GetResult(), int(TEST_DOTTED_IP_PENDING));

    test.SetResult(TEST_DOTTED_IP_PENDING);
    QCOMPARE(finished.count(), 0);
    test.SetResult(TEST_DOTTED_IP_FAILED);
    test.SetResult(TEST_DOTTED_IP_REACHED);
    test.SetResult(TEST_DOTTED_IP_FAILED);

    QCOMPARE(test.GetResult(), int(TEST_DOTTED_IP_FAILED));
    QCOMPARE(finished.count(), 1);
}

// Signalled with the result lock released: a receiver that reads the result
// would otherwise deadlock here.
void cTestDottedIPAddressTest::finishedSignal_receiverMayReadTheResult()
{
    cTestDottedIPAddress test(nullptr, "127.0.0.1");
    int seen = -1;
    connect(&test, &cTestDottedIPAddress::FinishedSignal, this, [&] { seen = test.GetResult(); }, Qt::DirectConnection);

    test.SetResult(TEST_DOTTED_IP_REACHED);

    QCOMPARE(seen, int(TEST_DOTTED_IP_REACHED));
}

void cTestDottedIPAddressTest::waitForResult_returnsAtOnceWhenKnown()
{
    cTestDottedIPAddress test(nullptr, "127.0.0.1");
    test.SetResult(TEST_DOTTED_IP_REACHED);

    test.WaitForResult();

    QCOMPARE(test.GetResult(), int(TEST_DOTTED_IP_REACHED));
}

// Its worker belongs to a thread that never ran; the sanitizer build shows a
// worker left behind.
void cTestDottedIPAddressTest::neverStarted_isDestroyedCleanly()
{
    auto test = std::make_unique<cTestDottedIPAddress>(nullptr, "127.0.0.1");
    QSignalSpy finished(test.get(), &cTestDottedIPAddress::FinishedSignal);

    test.reset();

    QCOMPARE(finished.count(), 0);
}
