/*
 * Checks that each nPEQ filter type and high-pass slope name maps through Qt's meta-enum to a
 * fixed integer value.
 */
#include "PEQTypesTest.h"

#include "device/dsp/PEQTypes.h"

#include <QMetaEnum>
#include <QTest>

void cPEQTypesTest::enumerations_keepStoredValuesAndNames_data()
{
    // The values travel in files and frames, the names reach QML.
    QTest::addColumn<bool>("slope");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("value");
    // The eight filter types must hold the values 0 to 7 in this order; the four slopes hold 0 to
    // 3.
    const char* types[] = {"BELL", "LFSHELF", "HFSHELF", "LPASS", "HPASS", "NOTCH", "LOW_CONTOUR", "HIGH_CONTOUR"};
    for (int i = 0; i < 8; ++i) {
        QTest::newRow(types[i]) << false << QByteArray(types[i]) << i;
    }
    const char* slopes[] = {"HPF_BUTTERWORTH_12_DB", "HPF_BUTTERWORTH_18_DB", "HPF_BUTTERWORTH_24_DB", "HPF_BESSEL_18_DB"};
    for (int i = 0; i < 4; ++i) {
        QTest::newRow(slopes[i]) << true << QByteArray(slopes[i]) << i;
    }
}

void cPEQTypesTest::enumerations_keepStoredValuesAndNames()
{
    QFETCH(bool, slope);
    QFETCH(QByteArray, name);
    QFETCH(int, value);
    const QMetaEnum meta = slope ? QMetaEnum::fromType<nPEQ::eHighPassType>()
                                 : QMetaEnum::fromType<nPEQ::eParametricEQType>();
    // Both enums must be registered on nPEQ's own meta-object, not on some other class.
    QCOMPARE(meta.enclosingMetaObject(), &nPEQ::staticMetaObject);
    bool ok = false;
    QCOMPARE(meta.keyToValue(name.constData(), &ok), value);
    QVERIFY(ok);
}
