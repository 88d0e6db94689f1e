#include "support/EditorFixture.h"

#include "ui/NarloQmlBackend.h"
#include "ui/editor/InOutFaderPanelBackend.h"

#include <QString>

cEditorFixture::cEditorFixture()
    : mFaders(std::make_unique<cInOutFaderPanelBackend>())
{
    mFaders->LinkToNetObjects();
    sEditorPanels panels;
    panels.mInOutFader = mFaders.get();
    mBackend = std::make_unique<cNarloQmlBackend>(nullptr, panels);
}

cEditorFixture::~cEditorFixture()
{
    // The window's owner takes the drivers off the network before the
    // panels go; the root back end goes before the panels it points to.
    mFaders->DeleteNetObjects();
    mBackend.reset();
}

QUrl cEditorFixture::WindowUrl()
{
    return QUrl(QStringLiteral("qrc:/main.qml"), QUrl::TolerantMode);
}
