#pragma once

#include <QColor>
#include <QObject>

/// Two user-interface switches offered to QML as the singleton UISettings.
/// Threading: GUI thread.
class cUISettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enableDisplayAsConnected READ GetEnableDisplayAsConnected CONSTANT)
    Q_PROPERTY(QColor listboxBackGroundColour READ GetListboxBackGroundColour CONSTANT)

public:
    cUISettings();

    /// gUISettings; logs and gives null while no settings object is set.
    static cUISettings* Instance();

    bool GetEnableDisplayAsConnected() const { return mEnableDisplayAsConnected; }
    QColor GetListboxBackGroundColour() const { return mListboxBackGroundColour; }

private:
    bool mEnableDisplayAsConnected = true;
    QColor mListboxBackGroundColour = QColor(Qt::black);
};

/// The settings QML sees; set by whoever creates them, which this program
/// never does.
extern cUISettings* gUISettings;
