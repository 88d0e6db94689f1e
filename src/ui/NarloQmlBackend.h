#pragma once

#include <QObject>
#include <QString>

class cInOutFaderPanelBackend;
class cLowMidHighPanelBackend;
class cSavesDialogBackend;
class cSerialConnectionBackend;

/// The editor window's panel back ends as the root back end publishes them;
/// not owned by it.
struct sEditorPanels {
    cInOutFaderPanelBackend* mInOutFader = nullptr;
    cLowMidHighPanelBackend* mLow = nullptr;
    cLowMidHighPanelBackend* mMid = nullptr;
    cLowMidHighPanelBackend* mHigh = nullptr;
};

/// The root object QML sees as `_App`: owns the loader window's back ends (the
/// serial connection and the configuration files) and publishes them, gives
/// the version text for window titles and keeps the window's scale. It also
/// has a place for each of the editor window's panel back ends (the in/out
/// fader panel and the LOW, MID and HIGH panels); this program builds no
/// editor panels, so they are null. Whoever builds them hands them in at
/// construction and keeps them while QML may read them.
/// Threading: GUI thread.
class cNarloQmlBackend : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString versionAndRevisionString READ GetVersionAndRevisionString CONSTANT)
    Q_PROPERTY(cSerialConnectionBackend* backendSerialConnection READ GetSerialConnectionBackend CONSTANT)
    Q_PROPERTY(cSavesDialogBackend* backendSavesDialog READ GetSavesDialogBackend CONSTANT)
    Q_PROPERTY(cInOutFaderPanelBackend* backendInOutFader READ GetInOutFaderBackend CONSTANT)
    Q_PROPERTY(cLowMidHighPanelBackend* backendLow READ GetLowBackend CONSTANT)
    Q_PROPERTY(cLowMidHighPanelBackend* backendMid READ GetMidBackend CONSTANT)
    Q_PROPERTY(cLowMidHighPanelBackend* backendHigh READ GetHighBackend CONSTANT)
    Q_PROPERTY(double windowHScale READ GetWindowHScale WRITE setWindowHScale NOTIFY windowHScaleChanged)
    Q_PROPERTY(double windowWScale READ GetWindowWScale WRITE setWindowWScale NOTIFY windowWScaleChanged)

public:
    /// Without `panels`, as the program builds it: no editor panels.
    explicit cNarloQmlBackend(QObject* parent = nullptr, const sEditorPanels& panels = sEditorPanels());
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
    cInOutFaderPanelBackend* GetInOutFaderBackend() const { return mPanels.mInOutFader; }
    cLowMidHighPanelBackend* GetLowBackend() const { return mPanels.mLow; }
    cLowMidHighPanelBackend* GetMidBackend() const { return mPanels.mMid; }
    cLowMidHighPanelBackend* GetHighBackend() const { return mPanels.mHigh; }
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
    const sEditorPanels mPanels;
    double mWindowHScale = 1.0;
    double mWindowWScale = 1.0;
};
