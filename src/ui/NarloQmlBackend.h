#pragma once

#include <QObject>
#include <QString>

class cSavesDialogBackend;
class cSerialConnectionBackend;

/// The root object QML sees as `_App`: owns the loader window's back ends (the
/// serial connection and the configuration files) and publishes them, gives
/// the version text for window titles and keeps the window's scale. It also
/// has a place for each of the editor window's panel back ends (the in/out
/// fader panel and the LOW, MID and HIGH panels); this program builds no
/// editor panels, so they are null.
/// Threading: GUI thread.
class cNarloQmlBackend : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString versionAndRevisionString READ GetVersionAndRevisionString CONSTANT)
    Q_PROPERTY(cSerialConnectionBackend* backendSerialConnection READ GetSerialConnectionBackend CONSTANT)
    Q_PROPERTY(cSavesDialogBackend* backendSavesDialog READ GetSavesDialogBackend CONSTANT)
    Q_PROPERTY(QObject* backendInOutFader READ GetInOutFaderBackend CONSTANT)
    Q_PROPERTY(QObject* backendLow READ GetLowBackend CONSTANT)
    Q_PROPERTY(QObject* backendMid READ GetMidBackend CONSTANT)
    Q_PROPERTY(QObject* backendHigh READ GetHighBackend CONSTANT)
    Q_PROPERTY(double windowHScale READ GetWindowHScale WRITE setWindowHScale NOTIFY windowHScaleChanged)
    Q_PROPERTY(double windowWScale READ GetWindowWScale WRITE setWindowWScale NOTIFY windowWScaleChanged)

public:
    explicit cNarloQmlBackend(QObject* parent = nullptr);
    /// Shutdown, then hands both back ends to deleteLater.
    ~cNarloQmlBackend() override;

    /// Nothing to do yet; the start-up calls it after construction.
    void Initialise();
    /// Takes both back ends' net objects off the object network; the start-up
    /// calls it after the event loop, once the delivery thread has stopped.
    void Shutdown();

    /// The version followed by the revision text (empty): "V1.00".
    static QString GetVersionAndRevisionString();
    cSerialConnectionBackend* GetSerialConnectionBackend() const { return mSerialConnection; }
    cSavesDialogBackend* GetSavesDialogBackend() const { return mSavesDialog; }
    QObject* GetInOutFaderBackend() const { return mInOutFader; }
    QObject* GetLowBackend() const { return mLow; }
    QObject* GetMidBackend() const { return mMid; }
    QObject* GetHighBackend() const { return mHigh; }
    double GetWindowHScale() const { return mWindowHScale; }
    double GetWindowWScale() const { return mWindowWScale; }

public slots:
    /// Stores the scale rounded to two decimals (half away from zero).
    void setWindowHScale(double scale);
    void setWindowWScale(double scale);

signals:
    void windowHScaleChanged();
    void windowWScaleChanged();

private:
    cSerialConnectionBackend* mSerialConnection = nullptr; // child
    cSavesDialogBackend* mSavesDialog = nullptr;           // child
    QObject* const mInOutFader = nullptr;
    QObject* const mLow = nullptr;
    QObject* const mMid = nullptr;
    QObject* const mHigh = nullptr;
    double mWindowHScale = 1.0;
    double mWindowWScale = 1.0;
};
