pragma Singleton
import QtQuick 2.0

// Sizes, colours and text styles shared by every window and component.
QtObject {
    property int margin: 10
    property int spacing: 10
    property int radius: 5
    property color colorBG: "#1a1a1a"
    property color colorFG: "#2a2a2a"
    property color colorHighlight: "#000a14"
    property color colorHighlight2: "#00ffff"
    property color colorText: "white"
    property color colorTextHighlight: "white"

    property QtObject fonts: QtObject {
        property color colorText: "white"
        property color colorTextAlt: "black"
        property color colorTextHighlight: "#000a14"
        property color colorTabSelected: "#00ffff"
        property var family: "Spartan"
        property int ptsize: 12
        property int ptsizeBig: 14
        property int ptsizeBigger: 16
    }
}
