import QtQuick 2.15
import QtQuick.Window 2.15

// The loader window's frame: connecting and recalling come with its back ends.
Window {
    visible: true
    width: 480
    height: 320
    title: qsTr("Narlo Loader - V1.00")
}
