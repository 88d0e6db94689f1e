// Writes a picture of each tab of the editor window, loaded over the device
// model as the window tests load it, for scripts/screenshot.sh:
//     narlo-editor-shots <output-folder>
// prints the path of each picture it wrote; exits 1 when the window does not
// load or a picture cannot be written.
#include "app/EditorWindow.h"
#include "app/QmlRegistration.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "ui/WindowFont.h"
#include "ui/editor/FaderControlStripBackend.h"
#include "ui/editor/InOutFaderPanelBackend.h"
#include "ui/editor/LowMidHighPanelBackend.h"
#include "ui/eq/PEQBandDrivers.h"
#include "ui/eq/PEQBlockBackend.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>

namespace {

/// A gain's code: 0 dB is 0x8000, one dB 256.
int GainCode(double dB)
{
    return 0x8000 + static_cast<int>(dB * 256);
}

/// Faders at working levels and bands lifted and cut, so the pictures show
/// the knobs, value texts and curves a user sees, not a row of defaults.
void SetSomeValues(const cEditorFixture& editor)
{
    const cInOutFaderPanelBackend& faders = editor.Faders();
    const double levels[] = {0, -3, -6, -10, -2, -4, -8, -12};
    const cFaderControlStripBackend* strips[] = {faders.inputL(), faders.inputR(), faders.lowL(), faders.lowR(),
                                                 faders.midL(),   faders.midR(),   faders.highL(), faders.highR()};
    for (int i = 0; i < 8; ++i) {
        strips[i]->faderDriver()->SetNetworkValue(GainCode(levels[i]));
    }
    const double gains[] = {6, -4, 3, -8, 5, -3};
    for (const ePanelType panel : {LOW, MID, HIGH}) {
        for (const cPEQBlockBackend* block : {editor.Panel(panel).peqBlockL(), editor.Panel(panel).peqBlockR()}) {
            const auto* bands = block->GetBands();
            for (int i = 0; i < bands->count(); ++i) {
                qobject_cast<cPEQBandDrivers*>(bands->get(i))->GetGainDriver()->SetNetworkValue(
                    GainCode(gains[i % 6]));
            }
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 || !QDir().mkpath(arguments.at(1))) {
        QTextStream(stderr) << "usage: narlo-editor-shots <output-folder>\n";
        return 1;
    }
    RegisterQmlTypes();
    AddWindowFont();
    sEditorWindow editor;
    if (!editor.window || !QTest::qWaitForWindowExposed(editor.window)) {
        return 1;
    }
    SetSomeValues(editor.editor);
    // The drivers send what they were given on the next tick; the units tell
    // the other views of the same unit, the graphs among them.
    for (int i = 0; i < 3; ++i) {
        editor.kernel.Tick();
        editor.Settle();
    }
    QTextStream out(stdout);
    for (const QString& tab : {QStringLiteral("Faders"), QStringLiteral("Low"), QStringLiteral("Mid"),
                               QStringLiteral("High")}) {
        editor.ShowTab(tab);
        // Lets the graphs finish their coarse and then their fine curves.
        QTest::qWait(200);
        editor.Settle();
        const QString path = QDir(arguments.at(1)).filePath(QStringLiteral("editor-%1.png").arg(tab.toLower()));
        if (!editor.window->grabWindow().save(path)) {
            return 1;
        }
        out << path << '\n';
    }
    return 0;
}
