import QtQuick 2.15
import QtQuick.Window 2.15
import ZVQml 2.0

// A graph of three bands on the EQ driver the test publishes as "testDriver",
// at the size and settings an editor block gives it.
Window {
    width: 660
    height: 340
    visible: true

    NarloPEQ {
        objectName: "graph"
        anchors.fill: parent
        dragPointRadius: 4
        driver: testDriver
        gainRangeMin: -20
        gainRangeMax: 20
        color: "#000000"
        bandList: [low, mid, high]
    }

    PEQQmlBand {
        id: low
        bandColour: "#ff00ff"
    }
    PEQQmlBand {
        id: mid
        bandColour: "#116c56"
    }
    PEQQmlBand {
        id: high
        bandColour: "#ff7200"
    }
}
