import QtQuick 2.15
import ZVQml 2.0
import Narlo 1.0

// One parametric-equaliser channel: its graph, a column of frequency, gain
// and width values per band with the shelf buttons under the outer bands,
// and its IN/OUT switch. Laid out on a base of 600 x 580, aspect kept.
Item {
    id: block

    property PEQBlockBackend blockBackend
    // The panel type: 1 two bands, 2 four, 3 six.
    property int bandSetup

    readonly property real baseWidth: 600
    readonly property real baseHeight: 580
    readonly property real blockScale: height * baseWidth / baseHeight <= width ? height / baseHeight
                                                                              : width / baseWidth
    readonly property real valueWidth: 65 * 1.3 * blockScale
    readonly property real valueHeight: 24 * 1.3 * blockScale
    readonly property real valueBackgroundWidth: 75 * 1.3 * blockScale
    readonly property real valueBackgroundHeight: 37 * 1.3 * blockScale
    readonly property real buttonWidth: 64 * blockScale
    readonly property real buttonHeight: 56 * blockScale

    readonly property var bandList: {
        switch (bandSetup) {
        case 1:
            return [lfBand, hfBand]
        case 2:
            return [lfBand, lm2Band, hm1Band, hfBand]
        case 3:
            return [lfBand, lm1Band, lm2Band, hm1Band, hm2Band, hfBand]
        default:
            return []
        }
    }
    readonly property int highShelfBand: bandSetup * 2 - 1

    PEQQmlBand { id: lfBand; bandColour: "#ff00ff"; bandBackground: "qrc:/ValueBGPink.svg" }
    PEQQmlBand { id: lm1Band; bandColour: "#a700fe"; bandBackground: "qrc:/ValueBGPurple.svg" }
    PEQQmlBand { id: lm2Band; bandColour: "#116c56"; bandBackground: "qrc:/ValueBGGreen.svg" }
    PEQQmlBand { id: hm1Band; bandColour: "#0084ff"; bandBackground: "qrc:/ValueBGBlue.svg" }
    PEQQmlBand { id: hm2Band; bandColour: "#9f2424"; bandBackground: "qrc:/ValueBGRed.svg" }
    PEQQmlBand { id: hfBand; bandColour: "#ff7200"; bandBackground: "qrc:/ValueBGOrange.svg" }

    // One of a band's values on the band's background.
    component BandValue: NarloCombiWidget {
        backgroundWidth: block.valueBackgroundWidth
        backgroundHeight: block.valueBackgroundHeight
        widgetWidth: block.valueWidth
        widgetHeight: block.valueHeight
    }

    // Turns a band between a shelf of `shelfType` and a bell.
    component ShelfButton: Image {
        property QtObject driver
        property int shelfType
        property url shelfSource
        property url bellSource
        readonly property bool shelf: driver !== null && driver.integerValue === shelfType

        width: block.buttonWidth
        height: block.buttonHeight
        source: shelf ? shelfSource : bellSource
        sourceSize.width: width
        sourceSize.height: height

        MouseArea {
            anchors.fill: parent
            onClicked: parent.driver.setValue(parent.shelf ? PEQTypes.BELL : parent.shelfType)
        }
    }

    Item {
        id: content
        anchors.centerIn: parent
        width: block.baseWidth * block.blockScale
        height: block.baseHeight * block.blockScale

        Item {
            id: graphArea
            y: Styles.margin
            width: parent.width
            height: 0.45 * width

            NarloPEQ {
                id: graph
                objectName: "peqGraph"
                anchors.fill: parent
                dragPointRadius: 4 * block.blockScale
                // A font needs a size above zero, also before the block is laid out.
                fontScale: Math.max(block.blockScale, 0.1)
                driver: block.blockBackend ? block.blockBackend.peqDriver : null
                gainRangeMin: -20
                gainRangeMax: 20
                color: "#000000"
                bandList: block.bandList
            }
        }

        Row {
            objectName: "bandRow"
            anchors.top: graphArea.bottom
            anchors.topMargin: Styles.margin * block.blockScale
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: (block.bandSetup === 1 ? 35 : block.bandSetup === 2 ? 15 : 1) * block.blockScale

            Repeater {
                model: block.bandList.length

                Column {
                    id: bandColumn
                    objectName: "bandColumn_" + index
                    spacing: 10 * block.blockScale

                    readonly property QtObject drivers: block.blockBackend ? block.blockBackend.bands.get(index)
                                                                           : null
                    readonly property QtObject shelfSwitch: drivers ? drivers.bandTypeSwitchDriver : null
                    readonly property url background: block.bandList[index].bandBackground

                    BandValue {
                        objectName: "frequencyValue"
                        backgroundSource: bandColumn.background
                        driver: bandColumn.drivers ? bandColumn.drivers.frequencyDriver : null
                        zvCCType: ZVCCFormat.FREQ_HZ
                        decimalPlaces: ZVCCFormat.ONE_DECIMAL_PLACE
                    }
                    BandValue {
                        objectName: "gainValue"
                        backgroundSource: bandColumn.background
                        driver: bandColumn.drivers ? bandColumn.drivers.gainDriver : null
                        zvCCType: ZVCCFormat.GAIN_OFFSET_DB
                        decimalPlaces: ZVCCFormat.ONE_DECIMAL_PLACE
                    }
                    // Keeps its place while a shelf hides it, so the shelf
                    // button below does not jump.
                    Item {
                        width: block.valueBackgroundWidth
                        height: block.valueBackgroundHeight

                        BandValue {
                            objectName: "widthValue"
                            visible: bandColumn.shelfSwitch === null
                                     || bandColumn.shelfSwitch.integerValue === PEQTypes.BELL
                            backgroundSource: bandColumn.background
                            driver: bandColumn.drivers ? bandColumn.drivers.widthDriver : null
                            zvCCType: ProjectCCFormat.FILTER_WIDTH
                        }
                    }
                    ShelfButton {
                        objectName: "lowShelfButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: index === 0
                        driver: bandColumn.shelfSwitch
                        shelfType: PEQTypes.LFSHELF
                        shelfSource: "qrc:/ShelfLow.svg"
                        bellSource: "qrc:/BellLow.svg"
                    }
                    ShelfButton {
                        objectName: "highShelfButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: index === block.highShelfBand
                        driver: bandColumn.shelfSwitch
                        shelfType: PEQTypes.HFSHELF
                        shelfSource: "qrc:/ShelfHigh.svg"
                        bellSource: "qrc:/BellHigh.svg"
                    }
                }
            }
        }

        NarloToggleButton {
            objectName: "blockInOut"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: block.buttonWidth
            height: block.buttonHeight
            textOn: qsTr("IN")
            textOff: qsTr("OUT")
            invert: true
            driver: block.blockBackend ? block.blockBackend.bypassDriver : null
        }
    }
}
