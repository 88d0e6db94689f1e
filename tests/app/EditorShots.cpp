// Writes a picture of each tab of the editor window, loaded over the device
// model as the window tests load it, for scripts/screenshot.sh:
//     narlo-editor-shots <output-folder>
// prints the path of each picture it wrote; exits 1 when the window does not
// load or a picture cannot be written.
#include "app/EditorWindow.h"
#include "app/QmlRegistration.h"
#include "ui/WindowFont.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>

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
