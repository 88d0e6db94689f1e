/*
 * Tests the port enumerator in three ways. A data-driven table checks the static identity filter
 * against the description, vendor id and product id. A manual enumerator shows that the Narlo
 * filter keeps the order the ports were given in. The Qt enumerator is checked not to list the
 * path held in NARLO_SIM_PORT. Port builds one fixed ttyACM0 record with only the identity fields
 * varied, and Names reduces a list to its port names so lists can be compared.
 */
#include "platform/SerialPortEnumeratorTest.h"

#include "common/platform/SerialPortEnumerator.h"
#include "support/ManualSerialPortEnumerator.h"

#include <QTemporaryFile>
#include <QTest>

// Lets sSerialPortInfo travel through QTest::addColumn and QFETCH as a data-row value.
Q_DECLARE_METATYPE(sSerialPortInfo)

namespace {

// Every record has the same name and location, so rows differ only in identity; the has-flags let
// a row carry an id value yet mark it absent.
sSerialPortInfo Port(const QString& description, bool hasVendor, quint16 vendor, bool hasProduct, quint16 product)
{
    sSerialPortInfo port;
    port.portName = QStringLiteral("ttyACM0");
    port.systemLocation = QStringLiteral("/dev/ttyACM0");
    port.description = description;
    port.hasVendorId = hasVendor;
    port.vendorId = vendor;
    port.hasProductId = hasProduct;
    port.productId = product;
    return port;
}

QStringList Names(const QList<sSerialPortInfo>& ports)
{
    QStringList names;
    for (const sSerialPortInfo& port : ports) {
        names << port.portName;
    }
    return names;
}

} // namespace

void cSerialPortEnumeratorTest::isNarloDevice_acceptsOnlyTheNarloIdentity_data()
{
    const QString usb = QStringLiteral("USB Serial Device");
    const QString narlo = QStringLiteral("Quenvar Audio - Narlo");
    QTest::addColumn<sSerialPortInfo>("port");
    QTest::addColumn<bool>("accepted");
    // Accepted rows pair vendor 0x0483 with product 0x5740 or 0xA44B and either description; each
    // rejected row changes one field, so the description match is case-sensitive and an unflagged
    // id counts as missing.
    QTest::newRow("usb serial, product 5740") << Port(usb, true, 0x0483, true, 0x5740) << true;
    QTest::newRow("usb serial, product a44b") << Port(usb, true, 0x0483, true, 0xA44B) << true;
    QTest::newRow("narlo, product 5740") << Port(narlo, true, 0x0483, true, 0x5740) << true;
    QTest::newRow("narlo, product a44b") << Port(narlo, true, 0x0483, true, 0xA44B) << true;
    QTest::newRow("right ids, other description") << Port(QStringLiteral("STM32 Virtual ComPort"), true, 0x0483, true, 0x5740) << false;
    QTest::newRow("description in other case") << Port(QStringLiteral("usb serial device"), true, 0x0483, true, 0x5740) << false;
    QTest::newRow("right description, other product") << Port(narlo, true, 0x0483, true, 0x5741) << false;
    QTest::newRow("right description, other vendor") << Port(narlo, true, 0x0484, true, 0x5740) << false;
    QTest::newRow("no vendor id") << Port(narlo, false, 0x0483, true, 0x5740) << false;
    QTest::newRow("no product id") << Port(narlo, true, 0x0483, false, 0x5740) << false;
}

void cSerialPortEnumeratorTest::isNarloDevice_acceptsOnlyTheNarloIdentity()
{
    QFETCH(sSerialPortInfo, port);
    QFETCH(bool, accepted);
    QCOMPARE(cSerialPortEnumerator::isNarloDevice(port), accepted);
}

void cSerialPortEnumeratorTest::narloPorts_keepsTheSystemOrder()
{
    cManualSerialPortEnumerator enumerator;
    // A non-Narlo port between two Narlo ones; the expected list ttyACM1, ttyACM0 is unsorted, so
    // the filter must keep the given order and drop only the modem.
    sSerialPortInfo other = Port(QStringLiteral("Modem"), true, 0x1234, true, 0x0001);
    other.portName = QStringLiteral("ttyS0");
    enumerator.setPorts({cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM1")), other,
                         cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM0"))});
    QCOMPARE(Names(enumerator.narloPorts()), (QStringList{QStringLiteral("ttyACM1"), QStringLiteral("ttyACM0")}));
}

void cSerialPortEnumeratorTest::qtEnumerator_listsOnlyTheSystemsPorts()
{
    // The simulated device is main's business: the variable that names it
    // must not reach the enumerator the link uses.
    QTemporaryFile device;
    QVERIFY(device.open());
    // Points the variable at a file that really exists, so its path would show up in the list if
    // the enumerator read the variable.
    qputenv("NARLO_SIM_PORT", device.fileName().toLocal8Bit());

    const QList<sSerialPortInfo> ports = cQtSerialPortEnumerator().availablePorts();

    // Unset before the checks, because a failing QVERIFY returns early and would otherwise leave
    // the variable set for later tests.
    qunsetenv("NARLO_SIM_PORT");
    for (const sSerialPortInfo& port : ports) {
        QVERIFY(port.systemLocation != device.fileName());
    }
}
