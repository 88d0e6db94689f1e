#pragma once

#include <QObject>

#include <memory>

class cApplication;
class cRawPeer;

/// The application object as a node of the object network, facing a peer
/// written with plain sockets over loopback, in the private home folder
/// that ctest gives this class.
class cApplicationNodeTest : public QObject {
    Q_OBJECT
public:
    cApplicationNodeTest();
    ~cApplicationNodeTest() override;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void remoteSave_writesOnlyIntoTheSaveFolder();
    void remoteRecall_ofAFifo_isAnsweredAtOnce();

private:
    /// The saves manager's handle, with the peer listening to `parameter`.
    quint16 ListenToSavesManager(quint16 parameter);
    /// Sends `parameter` with `path` to the saves manager; its answer byte,
    /// or -1 at the failure bound.
    int Request(quint16 savesManager, quint16 parameter, const QString& path);

    std::unique_ptr<cApplication> mApplication;
    std::unique_ptr<cRawPeer> mPeer;
};
