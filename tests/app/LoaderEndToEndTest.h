#pragma once

#include <QObject>

#include <memory>

struct sProgramFixture;

/// The loader window as the program runs it: the application object with its
/// threads, the root back end and the window, against narlo-device-sim.
class cLoaderEndToEndTest : public QObject {
    Q_OBJECT
public:
    cLoaderEndToEndTest();
    ~cLoaderEndToEndTest() override;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void window_connectsRecallsAndDisconnects();

private:
    std::unique_ptr<sProgramFixture> mFixture;
};
