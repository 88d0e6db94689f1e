#include "support/EditorFixture.h"

#include "support/PanelChoice.h"
#include "ui/NarloQmlBackend.h"
#include "ui/editor/InOutFaderPanelBackend.h"
#include "ui/editor/LowMidHighPanelBackend.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>

cEditorFixture::cEditorFixture()
    : mFaders(std::make_unique<cInOutFaderPanelBackend>())
    , mLow(std::make_unique<cLowMidHighPanelBackend>(LOW))
    , mMid(std::make_unique<cLowMidHighPanelBackend>(MID))
    , mHigh(std::make_unique<cLowMidHighPanelBackend>(HIGH))
{
    mFaders->LinkToNetObjects();
    for (cLowMidHighPanelBackend* panel : {mLow.get(), mMid.get(), mHigh.get()}) {
        panel->LinkToNetObjects();
    }
    mBackend = std::make_unique<cNarloQmlBackend>(nullptr,
                                                  sEditorPanels {mFaders.get(), mLow.get(), mMid.get(), mHigh.get()});
}

cEditorFixture::~cEditorFixture()
{
    // The window's owner takes the drivers off the network before the
    // panels go; the root back end goes before the panels it points to.
    mFaders->DeleteNetObjects();
    for (cLowMidHighPanelBackend* panel : {mLow.get(), mMid.get(), mHigh.get()}) {
        panel->DeleteNetObjects();
    }
    mBackend.reset();
    mHigh.reset();
    mMid.reset();
    mLow.reset();
    mFaders.reset();
    // The equaliser blocks hand their band lists over to deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QUrl cEditorFixture::WindowUrl()
{
    return QUrl(QStringLiteral("qrc:/main.qml"), QUrl::TolerantMode);
}

cLowMidHighPanelBackend& cEditorFixture::Panel(ePanelType panelType) const
{
    return ChoosePanel(panelType, *mLow, *mMid, *mHigh);
}
