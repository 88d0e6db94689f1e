// The start-up benchmark's baseline: the barest Qt Quick window of the loader
// window's size, built from the same Qt packages. Says "First frame" on Qt's
// debug output once it has drawn its first frame, then closes.

#include <QByteArray>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <memory>
#include <utility>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick 2.12\n"
                                      "import QtQuick.Window 2.12\n"
                                      "Window { width: 420; height: 300; visible: true; color: \"#1a1a1a\"\n"
                                      "    Text { anchors.centerIn: parent; text: \"Narlo\"; color: \"white\" } }\n"));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window) {
        return 1;
    }
    // Several swaps may be queued before the first one arrives here.
    auto shown = std::make_shared<bool>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, shown] {
            if (std::exchange(*shown, true)) {
                return;
            }
            qDebug("First frame");
            window->close();
        },
        Qt::QueuedConnection);
    return QGuiApplication::exec();
}
