#include <QDebug>
#include <QGuiApplication>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    qInfo("NarloGUI Main");
    return 0;
}
