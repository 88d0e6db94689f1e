#include "BandWidthTest.h"
#include "CoefficientRecordTest.h"
#include "FilterDesignTest.h"
#include "PEQTypesTest.h"
#include "SectionDesignTest.h"
#include "support/TestMain.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return RunTestClasses(argc, argv,
                          {TestClass<cPEQTypesTest>(), TestClass<cBandWidthTest>(), TestClass<cFilterDesignTest>(),
                           TestClass<cSectionDesignTest>(), TestClass<cCoefficientRecordTest>()});
}
