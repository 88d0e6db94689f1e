#pragma once

#include <QObject>

/// The cache and the image request under concurrent requests from real
/// threads, the first of them racing to create the one instance.
class cGraphicsFactoryInterfaceIntegrationTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void concurrentGetters_createOneInstanceAndPaintEachKeyAtMostOncePerThread();
    void concurrentRequests_throughTheDispatchTable_areAllServed();
    void concurrentRequests_toTheProgramsPainters_areAllServed();
};
