#include "app/QmlRegistrationTest.h"

#include "app/QmlRegistration.h"

#include <QMetaType>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

void cQmlRegistrationTest::initTestCase()
{
    RegisterQmlTypes();
}

void cQmlRegistrationTest::frameworkTypes_areKnownUnderTheirNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("type");

    QTest::newRow("UBYTE") << QByteArray("UBYTE") << int(QMetaType::UChar);
    QTest::newRow("SBYTE") << QByteArray("SBYTE") << int(QMetaType::SChar);
    QTest::newRow("UWORD") << QByteArray("UWORD") << int(QMetaType::UShort);
    // Signed, as the type it names: a negative SWORD must not read as unsigned.
    QTest::newRow("SWORD") << QByteArray("SWORD") << int(QMetaType::Short);
    QTest::newRow("ULONG") << QByteArray("ULONG") << int(QMetaType::UInt);
    QTest::newRow("SLONG") << QByteArray("SLONG") << int(QMetaType::Int);
    QTest::newRow("GAIN") << QByteArray("GAIN") << int(QMetaType::Short);
    QTest::newRow("link state") << QByteArray("eConnectionState") << -1;
    QTest::newRow("serial connection back end") << QByteArray("cSerialConnectionBackend*") << -1;
    QTest::newRow("saves dialog back end") << QByteArray("cSavesDialogBackend*") << -1;
}

void cQmlRegistrationTest::frameworkTypes_areKnownUnderTheirNames()
{
    QFETCH(QByteArray, name);
    QFETCH(int, type);
    const int id = QMetaType::type(name.constData());
    QVERIFY2(id != QMetaType::UnknownType, name.constData());
    if (type >= 0) {
        QCOMPARE(id, type);
    }
}

void cQmlRegistrationTest::backEnds_cannotBeCreatedInQml_data()
{
    QTest::addColumn<QString>("type");

    QTest::newRow("serial connection") << QStringLiteral("SerialConnectionBackend");
    QTest::newRow("saves dialog") << QStringLiteral("SavesDialogBackend");
}

void cQmlRegistrationTest::backEnds_cannotBeCreatedInQml()
{
    QFETCH(QString, type);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import Narlo 1.0\n%1 {}\n").arg(type).toUtf8(), QUrl(QStringLiteral("qrc:/Probe.qml")));
    QVERIFY(component.isError());
    QCOMPARE(component.errors().value(0).description(), type);
}
