#pragma once

#include <QObject>

/// The switch-like painters: button faces and their pressed, dimmed and off
/// variants, LEDs, radio buttons, pager dots, the toggle outline, the
/// selection glow and the editor arrow.
class cSwitchPaintersTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void buttonFace_isTheGradientUnderTheGloss_data();
    void buttonFace_isTheGradientUnderTheGloss();
    void buttonFace_isARoundedRectangle();
    void buttonOutline_isBlackOrTheFaceGradient_data();
    void buttonOutline_isBlackOrTheFaceGradient();
    void pressedButton_isTheFaceReducedAboutItsCentre();
    void disabledButton_greysOnlyTheFace();
    void pressedAndDisabled_isThePressedDimmedFace();
    void unknownButtonStyle_isNullAndLogged_data();
    void unknownButtonStyle_isNullAndLogged();

    void lamp_isTheColourUnderTheHighlight_data();
    void lamp_isTheColourUnderTheHighlight();
    void lamp_isACircleCentredOnTheShorterSide();
    void lamp_tooSmallForADisc_isTransparent_data();
    void lamp_tooSmallForADisc_isTransparent();

    void dot_fillsTheImageEllipse_data();
    void dot_fillsTheImageEllipse();
    void toggleOutline_isGreenLeftGreyRightOverADarkBody();

    void rotaryGlow_isASolidMiddleFadingToARing_data();
    void rotaryGlow_isASolidMiddleFadingToARing();
    void panGlow_withoutItsPicture_isTransparent();
    void unknownGlow_isTransparentAndLogged();

    void editorArrow_pointsAndFillsAsAsked_data();
    void editorArrow_pointsAndFillsAsAsked();
};
