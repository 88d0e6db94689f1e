import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// A choice among texts: a button shows the current one, a click opens a grid
// of all of them below it. currentIndexSource follows a value kept elsewhere
// (a driver); activated() tells of the user's choice.
Item {
    id: box

    property var model: []
    property int currentIndex: -1
    property int currentIndexSource: -1
    property string noSelectionText: ""
    property int columns: 1
    readonly property int count: model ? model.length : 0
    readonly property int rows: Math.ceil(count / Math.max(1, columns))
    readonly property string currentText: currentIndex >= 0 && currentIndex < count ? model[currentIndex]
                                                                                   : noSelectionText
    // Made on the first click.
    property Popup popup: null

    // The editor window offers its main area for popups; any other window
    // (a box shown on its own) offers its whole scene.
    readonly property var hostWindow: Window.window

    signal activated()
    signal activatedBySource()

    implicitWidth: 100
    implicitHeight: 30

    onCurrentIndexSourceChanged: {
        if (currentIndexSource !== currentIndex) {
            currentIndex = currentIndexSource
            activatedBySource()
        }
    }

    function mainWindowWidth() {
        return typeof hostWindow.mainWindowWidth === "function" ? hostWindow.mainWindowWidth() : hostWindow.width
    }

    function mainWindowHeight() {
        return typeof hostWindow.mainWindowHeight === "function" ? hostWindow.mainWindowHeight()
                                                                : hostWindow.height
    }

    function mapToMainWindow(item, x, y) {
        return typeof hostWindow.mapToMainWindow === "function" ? hostWindow.mapToMainWindow(item, x, y)
                                                               : item.mapToItem(null, x, y)
    }

    function openPopup() {
        if (!hostWindow)
            return
        if (!popup)
            popup = popupComponent.createObject(box)
        popup.place()
        popup.open()
    }

    function choose(index) {
        currentIndex = index
        activated()
        popup.close()
    }

    NarloButton {
        id: button
        objectName: "comboButton"
        anchors.fill: parent
        text: box.currentText
        showPopupIndicator: true
        onClicked: box.openPopup()
    }

    Connections {
        target: box.hostWindow
        function onWidthChanged() { box.closePopup() }
        function onHeightChanged() { box.closePopup() }
    }

    function closePopup() {
        if (popup)
            popup.close()
    }

    Component {
        id: popupComponent

        Popup {
            id: chooser
            objectName: "comboPopup"
            modal: true
            padding: 0

            // A grid larger than the main window shrinks to fit it, but not
            // below half its size.
            readonly property real naturalWidth: box.columns * box.width
            readonly property real naturalHeight: box.rows * box.height
            readonly property real itemScale: Math.max(0.5, Math.min(1, box.mainWindowWidth() / naturalWidth,
                                                                     box.mainWindowHeight() / naturalHeight))
            readonly property real itemWidth: box.width * itemScale
            readonly property real itemHeight: box.height * itemScale

            width: itemWidth * box.columns
            height: itemHeight * box.rows

            // Below the box, moved back inside the main window where it would
            // stick out.
            function place() {
                var below = box.mapToMainWindow(box, 0, box.height)
                var left = Math.max(0, Math.min(below.x, box.mainWindowWidth() - width))
                var top = Math.max(0, Math.min(below.y, box.mainWindowHeight() - height))
                x = left - below.x
                y = box.height + top - below.y
            }

            background: Rectangle { color: Styles.colorBG }

            contentItem: Grid {
                columns: box.columns
                Repeater {
                    model: box.model
                    delegate: Rectangle {
                        objectName: "comboItem"
                        width: chooser.itemWidth
                        height: chooser.itemHeight
                        color: itemMouse.containsMouse ? Styles.colorHighlight : Styles.colorBG

                        Text {
                            anchors.fill: parent
                            text: modelData
                            color: index === box.currentIndex ? Styles.colorTextHighlight : Styles.colorText
                            font.family: Styles.fonts.family
                            font.pixelSize: Math.max(2, 0.4 * chooser.itemHeight)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        MouseArea {
                            id: itemMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: box.choose(index)
                        }
                    }
                }
            }
        }
    }
}
