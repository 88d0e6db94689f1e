#include "device/BandWidthTest.h"
#include "device/CoefficientRecordTest.h"
#include "device/ConfigCipherTest.h"
#include "device/DataPathsTest.h"
#include "device/FilterDesignTest.h"
#include "device/InstanceGuardTest.h"
#include "device/PEQTypesTest.h"
#include "device/SectionDesignTest.h"
#include "support/TestMain.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return RunTestClasses(argc, argv, {
        TestClass<cBandWidthTest>(),
        TestClass<cCoefficientRecordTest>(),
        TestClass<cConfigCipherTest>(),
        TestClass<cDataPathsTest>(),
        TestClass<cFilterDesignTest>(),
        TestClass<cInstanceGuardTest>(),
        TestClass<cPEQTypesTest>(),
        TestClass<cSectionDesignTest>(),
    });
}
