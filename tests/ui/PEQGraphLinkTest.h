#pragma once

#include <QObject>

#include <memory>

struct sGraphLinkFixture;

/// A graph back end bound to a real EQ driver linked to a real equaliser
/// unit on the simulated device, without a QML window.
class cPEQGraphLinkTest : public QObject {
    Q_OBJECT
public:
    cPEQGraphLinkTest();
    ~cPEQGraphLinkTest() override;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void linking_bringsTheUnitsBandsToTheGraph();
    void drag_changesTheUnitsBandAndQueuesItsFrame();
    void unitChangeFromTheNetwork_movesTheGraphsBand();

private:
    std::unique_ptr<sGraphLinkFixture> mFixture;
};
