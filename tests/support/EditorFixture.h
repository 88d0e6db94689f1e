#pragma once

#include <QUrl>

#include <memory>

class cInOutFaderPanelBackend;
class cNarloQmlBackend;

/// The editor window's back ends as a test needs them to load the window:
/// the panel back ends, linked by name to the device units
/// (LinkToNetObjects), and a root back end that publishes them as
/// `backendInOutFader`, `backendLow`, `backendMid` and `backendHigh`. For
/// now only the in/out fader panel is built; the other three read null.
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
/// driver's net object off the network first.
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

private:
    std::unique_ptr<cInOutFaderPanelBackend> mFaders;
    std::unique_ptr<cNarloQmlBackend> mBackend;
};
