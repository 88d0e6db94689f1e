#pragma once

#include "device/units/PanelType.h"

#include <QUrl>

#include <memory>

class cInOutFaderPanelBackend;
class cLowMidHighPanelBackend;
class cNarloQmlBackend;

/// The editor window's back ends as a test needs them to load the window:
/// the in/out fader panel and the LOW, MID and HIGH panels, linked by name
/// to the device units (LinkToNetObjects), and a root back end that
/// publishes them as `backendInOutFader`, `backendLow`, `backendMid` and
/// `backendHigh`.
///
/// The device model is whatever the test built: an application object's, or
/// a cDeviceModelFixture. The links are made as messages are delivered (the
/// delivery thread, or cKernelFixture::Pump); the model's units sync the
/// drivers on the way. To show the window:
///
///     cEditorFixture editor;
///     QQmlApplicationEngine engine;          // after the fixture
///     PrepareQmlEngine(engine, editor.Backend());
///     engine.load(cEditorFixture::WindowUrl());
///
/// Build it once the kernel is up (and the QML types registered before the
/// engine reads it); delete it after the engine. Its destructor takes every
/// driver's net object off the network first, and at the end runs the
/// deferred deletions the panels asked for.
/// Threading: GUI thread; the drivers take the registry lock themselves.
class cEditorFixture {
public:
    cEditorFixture();
    ~cEditorFixture();
    cEditorFixture(const cEditorFixture&) = delete;
    cEditorFixture& operator=(const cEditorFixture&) = delete;

    /// The editor window, "qrc:/main.qml".
    static QUrl WindowUrl();

    /// To set as `_App`.
    cNarloQmlBackend& Backend() const { return *mBackend; }
    cInOutFaderPanelBackend& Faders() const { return *mFaders; }
    /// The panel of LOW, MID or HIGH; any other type gives the HIGH panel.
    cLowMidHighPanelBackend& Panel(ePanelType panelType) const;

private:
    std::unique_ptr<cInOutFaderPanelBackend> mFaders;
    std::unique_ptr<cLowMidHighPanelBackend> mLow;
    std::unique_ptr<cLowMidHighPanelBackend> mMid;
    std::unique_ptr<cLowMidHighPanelBackend> mHigh;
    std::unique_ptr<cNarloQmlBackend> mBackend;
};
