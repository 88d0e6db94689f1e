#pragma once

#include "kernel/NetObject.h"

#include <QObject>
#include <QUrl>

/// Lets QML save, recall and sync configuration files. It is also the net
/// object "Saves Dialog Backend NetObject", linked by name to the saves
/// manager: it sends the chosen file's local path (UTF-8, NUL-terminated) and
/// publishes the manager's one-byte answer as operationSuccess. The answer is
/// signalled on every reply, so two recalls with the same result both show.
///
/// Answers arrive on the delivery thread and reach operationSuccess through a
/// queued signal, so the property is written on the GUI thread, where QML
/// reads it.
/// Threading: GUI thread for the QML interface, construction and destruction
/// (create it under LockRegistry while the delivery thread runs);
/// EntrypointMessage on the delivery thread.
class cSavesDialogBackend : public QObject, public cNetObject {
    Q_OBJECT
    Q_PROPERTY(bool buttonSave READ GetButtonSave WRITE setButtonSave NOTIFY buttonSaveChanged)
    Q_PROPERTY(bool buttonRecall READ GetButtonRecall WRITE setButtonRecall NOTIFY buttonRecallChanged)
    Q_PROPERTY(bool operationSuccess READ GetOperationSuccess NOTIFY operationSuccessChanged)

public:
    static constexpr const char* kName = "Saves Dialog Backend NetObject";
    static constexpr const char* kManagerName = "Saves Manager NetObject";
    static constexpr ZV_NET_DATA_SCALE kParameters = 3;
    static constexpr ZV_NET_DATA_SCALE kSaveMethod = PARAMETER_BASE + 0;
    static constexpr ZV_NET_DATA_SCALE kRecallMethod = PARAMETER_BASE + 1;
    static constexpr ZV_NET_DATA_SCALE kSyncMethod = PARAMETER_BASE + 2;

    explicit cSavesDialogBackend(QObject* parent = nullptr);
    /// Takes the net object off the network (if DisconnectNetObject has not).
    ~cSavesDialogBackend() override;

    bool GetButtonSave() const { return mButtonSave; }
    bool GetButtonRecall() const { return mButtonRecall; }
    bool GetOperationSuccess() const { return mOperationSuccess; }

    /// Takes the net object off the network; safe to call more than once.
    void DisconnectNetObject();

    Q_INVOKABLE void saveConfig(const QUrl& url);
    Q_INVOKABLE void recallConfig(const QUrl& url);
    Q_INVOKABLE void syncDevice();

    void EntrypointMessage(cZVNetMessage& message) override;

public slots:
    void setButtonSave(bool state);
    void setButtonRecall(bool state);

signals:
    void operationSuccessChanged();
    void buttonSaveChanged();
    void buttonRecallChanged();
    /// Carries an answer from the delivery thread to the GUI thread.
    void resultSignal(bool success);

private slots:
    void applyResult(bool success);

private:
    void LinkToSavesManager();
    /// Sends the URL's local path; a URL that is no local file sends "".
    void SendPath(ZV_NET_DATA_SCALE method, const QUrl& url);

    // GUI thread only.
    bool mButtonSave = false;
    bool mButtonRecall = false;
    bool mOperationSuccess = true;
};
