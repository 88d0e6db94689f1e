/*
 * Loads a QML Image through cQMLFactoryImageProvider on a real QQmlEngine and checks that it
 * reaches Ready at its sourceSize. It also checks that the engine raised no QML warnings and,
 * where a row names a log line, that the line was logged exactly once. The provider is registered
 * under the host that the Image's source URL names.
 */
#include "graphics/QMLFactoryImageProviderIntegrationTest.h"

#include "graphics/factory/QMLFactoryImageProvider.h"
#include "support/LogCapture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A failure bound for the image thread, never a pace.
constexpr int kWaitMs = 10000;
constexpr int kReady = 1; // Image.Ready

} // namespace

void cQMLFactoryImageProviderIntegrationTest::image_loadsAtItsSourceSize_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("logLine");

    // An empty logLine means the log is not checked for that row.
    QTest::newRow("blank icon") << "ICON" << QString();
    QTest::newRow("unrecognised identifier") << "MISSPELT"
                                             << "Unhandled style in cQMLFactoryImageProvider: MISSPELT";
}

void cQMLFactoryImageProviderIntegrationTest::image_loadsAtItsSourceSize()
{
    QFETCH(QString, identifier);
    QFETCH(QString, logLine);

    cLogCapture log;
    QQmlEngine engine;
    QStringList warnings;
    // Every error the engine reports is collected, so any QML-side problem fails the final
    // comparison against an empty list.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors) {
            warnings << error.toString();
        }
    });
    // The engine takes ownership of the provider; "graphicsfactory" must match the host in the
    // source URL below.
    engine.addImageProvider(QStringLiteral("graphicsfactory"), new cQMLFactoryImageProvider);
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick 2.15\n"
                                     "Image { source: \"image://graphicsfactory/%1\"; sourceSize: Qt.size(24, 12) }\n")
                          .arg(identifier)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/ImageProbe.qml")));
    // create() gives null when the component fails to build, and errorString() then says why.
    std::unique_ptr<QObject> image(component.create());
    QVERIFY2(image, qPrintable(component.errorString()));

    QSignalSpy status(image.get(), SIGNAL(statusChanged(QQuickImageBase::Status)));
    QVERIFY(status.isValid());
    // The image may already be Ready by the time the spy is connected; waiting only when it is not
    // avoids waiting for a signal that has already fired.
    if (image->property("status").toInt() != kReady) {
        QVERIFY(status.wait(kWaitMs));
    }
    QCOMPARE(image->property("status").toInt(), kReady);
    // Even the unrecognised identifier yields an image at the requested 24 x 12, so the implicit
    // size follows sourceSize in both rows.
    QCOMPARE(image->property("implicitWidth").toInt(), 24);
    QCOMPARE(image->property("implicitHeight").toInt(), 12);
    QCOMPARE(warnings, QStringList());
    if (!logLine.isEmpty()) {
        QCOMPARE(log.Count(logLine), 1);
    }
}
