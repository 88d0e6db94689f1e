import QtQuick 2.12
import QtQuick.Controls 2.14

// The loader window's port choice when several devices are attached, loaded
// the first time it is needed, with Qt's controls module.
Item {
    id: root

    property alias popup: portPopup
    property var portNames: []
    // The editor window scales the popup with itself; the loader's is fixed.
    property real sizeScale: 1
    signal portChosen(string name)

    Popup {
        id: portPopup
        objectName: "portPopup"
        modal: true
        dim: true
        closePolicy: Popup.CloseOnEscape
        anchors.centerIn: Overlay.overlay
        padding: 40 * root.sizeScale
        background: Rectangle {
            color: Styles.colorBG
            radius: 6 * root.sizeScale
        }

        contentItem: Column {
            spacing: 20 * root.sizeScale

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Multiple serial connections found\nSelect device to connect...")
                font.family: Styles.fonts.family
                font.pixelSize: 12 * root.sizeScale
                color: "white"
                horizontalAlignment: Text.AlignHCenter
            }

            Repeater {
                model: root.portNames

                Button {
                    objectName: "portButton_" + modelData
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 150 * root.sizeScale
                    height: 30 * root.sizeScale
                    text: modelData
                    font.family: Styles.fonts.family
                    font.pixelSize: 12 * root.sizeScale
                    onClicked: {
                        root.portChosen(modelData)
                        portPopup.close()
                    }
                }
            }
        }
    }
}
