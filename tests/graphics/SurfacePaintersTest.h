#pragma once

#include <QObject>

/// The surface painters: panels and their title strips, tabs, list boxes,
/// list items and selections, value boxes, state frames and plain images.
class cSurfacePaintersTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void panel_data();
    void panel();
    void northPanel_shadesItsBackgroundAcross();
    void borderedPanel_data();
    void borderedPanel();
    void titleStrip_isFortyPixelsHighWhateverIsAsked();
    void titleStrip_readsOnlyItsEdgeColour();

    void tab_data();
    void tab();

    void listBoxBackground_isARoundedBlackBox();
    void listItem_data();
    void listItem();
    void listSelection_data();
    void listSelection();
    void listSelectionHandle_data();
    void listSelectionHandle();
    void listboxItemOverlay_data();
    void listboxItemOverlay();
    void withoutState_isNullAndLogged_data();
    void withoutState_isNullAndLogged();

    void valueBox_data();
    void valueBox();
    void stateFrame_data();
    void stateFrame();
    void plainImages_areFilledWithoutPainting();
};
