/*
 * Renders switch images through the basic graphics factory (rectangular buttons, LEDs, radio
 * buttons, dots, toggles, selection glows and editor arrows) and checks chosen pixels against
 * colours that the helpers in the anonymous namespace work out from the same gradients, gloss and
 * highlights. Each test builds an image, wraps it in a pixel probe and expects an empty mismatch
 * report. Style strings carry flags such as *OFF*, *DOWN* and *DISABLED*, and the data rows pick
 * them. One test changes the global scaling factors, and cleanup puts them back to 1.0 after every
 * test. A log capture checks which styles log a message and which stay silent.
 */
#include "graphics/SwitchPaintersTest.h"

#include "graphics/painters/BasicGraphicsFactory.h"
#include "gui/scaling/ScalingFactors.h"
#include "support/ColourBlend.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using nColourBlend::Mix;
using nColourBlend::Over;

namespace {

using tFactory = cBasicGraphicsFactory;

// All button tests use this size, and the geometry in their comments depends on it: corner radius
// 6, a pressed face of 57 x 29 and the gloss ending at y = 15.
const QSize kButton(60, 30);
const QColor kTransparent(0, 0, 0, 0);
const QColor kBlack(0, 0, 0);
// Gradient tables and premultiplied pixels round by a few steps.
constexpr int kTolerance = 3;
// Antialiasing leaves a little coverage off pixels a curve passes close to.
constexpr int kEdgeTolerance = 5;

// Colours are worked out at the pixel's centre, so pixel (30, 22) is sampled at (30.5, 22.5).
QPointF Centre(const QPoint& pixel)
{
    return QPointF(pixel.x() + 0.5, pixel.y() + 0.5);
}

// The gloss over the top half of a face: white from alpha 180 at the top to
// 90 at half height, 90 below.
QColor Gloss(const QSize& size, double y)
{
    // This is integer division, so a 30-pixel face gives half = 15, and the sample at y = 6.5 lies
    // a little under halfway along the gloss ramp.
    const double half = size.height() / 2;
    return Mix(QColor(255, 255, 255, 180), QColor(255, 255, 255, 90), std::clamp(y / half, 0.0, 1.0));
}

// A lit face: the base colour fading to half its value along the diagonal.
QColor LitFace(const QColor& base, const QSize& size, const QPoint& pixel)
{
    const QPointF p = Centre(pixel);
    const double w = size.width();
    const double h = size.height();
    // Projects the point onto the diagonal from (0, 0) to (w, h), giving 0 at the top-left and 1
    // at the bottom-right. For (30, 22) on a 60 x 30 face: (30.5·60 + 22.5·30) / 4500 = 2505 /
    // 4500 ≈ 0.557.
    const double t = (p.x() * w + p.y() * h) / (w * w + h * h);
    // The gradient colour comes first and the gloss is composited over it.
    return Over(Mix(base, base.darker(200), t), Gloss(size, p.y()));
}

// A switched-off face: a dim, half-transparent base over black, shaded from
// top to bottom.
QColor OffFace(const QColor& base, const QSize& size, const QPoint& pixel)
{
    // darker(450) divides the base colour's value by 4.5.
    QColor dim = base.darker(450);
    dim.setAlpha(128);
    const double y = Centre(pixel).y();
    // t = y / height needs no clamp because y stays within the face. At row 22 of a 30-pixel face
    // it is 22.5 / 30 = 0.75. Black is laid under the half-transparent gradient, so the result is
    // opaque before the gloss goes on.
    return Over(Over(kBlack, Mix(dim, dim.darker(500), y / size.height())), Gloss(size, y));
}

QColor Dimmed(const QColor& face)
{
    // A grey at alpha 180 over the face. Only the face is passed in, so the transparent corners
    // are checked apart from it.
    return Over(face, QColor(50, 50, 50, 180));
}

// The highlight over an LED or radio button: white from alpha 200 at (3, h + 3)
// to 50 at the disc's diameter from there.
QColor LampHighlight(const QSize& size, const QPoint& pixel)
{
    // The disc is two pixels smaller than the shorter side, so a 24 x 24 lamp gets diameter 22.
    const int diameter = std::min(size.width(), size.height()) - 2;
    const QPointF p = Centre(pixel);
    // Measured from a point below and left of the image. For pixel (12, 12) in 24 x 24 that point
    // is (3, 27), the distance is hypot(9.5, 14.5) ≈ 17.3, and the mix is about 0.79 of the way to
    // alpha 50.
    const double distance = std::hypot(p.x() - 3, p.y() - (size.height() + 3));
    return Mix(QColor(255, 255, 255, 200), QColor(255, 255, 255, 50), std::min(1.0, distance / diameter));
}

// The rotary glow's alpha at `distance` from the centre between the solid
// middle (radius `inner`) and the outer circle (radius `outer`).
int RotaryGlowAlpha(double distance, double inner, double outer)
{
    const double t = std::clamp((distance - inner) / (outer - inner), 0.0, 1.0);
    // Two linear stages. Alpha falls from 175 to 55 over the first half of the ring and from 55 to
    // 0 over the second. At t = 0.25 that gives 115, and at t = 0.75 it gives qRound(27.5) = 28.
    return t < 0.5 ? qRound(175 + (55 - 175) * t / 0.5) : qRound(55 * (1 - (t - 0.5) / 0.5));
}

QColor Unlit(const QColor& colour)
{
    // Half the value at half opacity.
    QColor unlit = colour.darker(200);
    unlit.setAlpha(127);
    return unlit;
}

} // namespace

void cSwitchPaintersTest::cleanup()
{
    // The rotary glow rows set scale 2.0, and later tests would render at that scale without this
    // reset.
    SetScalingFactors(1.0);
}

void cSwitchPaintersTest::buttonFace_isTheGradientUnderTheGloss_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("expected");

    // Row 22.5 lies below the gloss band, so the gloss there is the flat alpha 90. Row 6.5 (upper)
    // lies inside the fading part of the band.
    const QPoint lower(30, 22);
    const QPoint upper(20, 6);
    QTest::newRow("grey") << "BASIC_GREY_RECT_BUTTON" << lower << LitFace(QColor(130, 130, 130), kButton, lower);
    QTest::newRow("yellow") << "BASIC_YELLOW_RECT_BUTTON" << lower << LitFace(QColor(255, 242, 0), kButton, lower);
    QTest::newRow("red") << "BASIC_RED_RECT_BUTTON" << lower << LitFace(QColor(255, 0, 0), kButton, lower);
    QTest::newRow("blue") << "BASIC_BLUE_RECT_BUTTON" << lower << LitFace(QColor(68, 108, 179), kButton, lower);
    QTest::newRow("green") << "BASIC_GREEN_RECT_BUTTON" << lower << LitFace(QColor(0, 255, 0), kButton, lower);
    QTest::newRow("green under the glossy top") << "BASIC_GREEN_RECT_BUTTON" << upper
                                                << LitFace(QColor(0, 255, 0), kButton, upper);
    // A suffix after the colour word still selects the red style.
    QTest::newRow("text after the style word") << "BASIC_RED_RECT_BUTTON_WIDE" << lower
                                               << LitFace(QColor(255, 0, 0), kButton, lower);
    QTest::newRow("blue switched off") << "BASIC_BLUE_RECT_BUTTON*OFF*" << lower
                                       << OffFace(QColor(68, 108, 179), kButton, lower);
    // The off gradient runs straight down: equal rows left and right.
    QTest::newRow("blue switched off, far left") << "BASIC_BLUE_RECT_BUTTON*OFF*" << QPoint(8, 22)
                                                 << OffFace(QColor(68, 108, 179), kButton, lower);
    // Checks the top-to-bottom off gradient and the fading gloss together.
    QTest::newRow("blue switched off, under the gloss") << "BASIC_BLUE_RECT_BUTTON*OFF*" << upper
                                                        << OffFace(QColor(68, 108, 179), kButton, upper);
}

void cSwitchPaintersTest::buttonFace_isTheGradientUnderTheGloss()
{
    QFETCH(QString, style);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, expected);
    const QImage face = tFactory::ButtonPixmap::GetPixmap(kButton, style);
    QCOMPARE(face.size(), kButton);
    // The factory returns premultiplied ARGB, and the tolerance allows for the rounding this
    // causes.
    QCOMPARE(face.format(), QImage::Format_ARGB32_Premultiplied);
    // The probe's report must be empty for the test to pass, so any mismatch text appears in the
    // failure output.
    QCOMPARE(cPixelProbe(face).Mismatch(pixel, expected, kTolerance), QString());
}

void cSwitchPaintersTest::buttonFace_isARoundedRectangle()
{
    // Corner radius 30 / 5 = 6: the corner pixel is clear, two pixels in
    // along the diagonal the face is solid; a pill (radius 15) would leave
    // that clear too.
    const cPixelProbe probe(tFactory::ButtonPixmap::GetPixmap(kButton, QStringLiteral("BASIC_BLUE_RECT_BUTTON")));
    // With a corner radius of 6, all four corner pixels are fully clear.
    for (const QPoint& corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 29), QPoint(59, 29)}) {
        QCOMPARE(probe.AlphaMismatch(corner, 0), QString());
    }
    // Two pixels in along each diagonal already lie inside the curve, allowing only antialiasing
    // loss.
    for (const QPoint& inside : {QPoint(2, 2), QPoint(57, 2), QPoint(2, 27), QPoint(57, 27)}) {
        QCOMPARE(probe.AlphaMismatch(inside, 255, kEdgeTolerance), QString());
    }
    // The curve crosses pixel (2, 1), about a third covered: radius 5 would
    // cover nearly all of it, radius 7 none.
    QCOMPARE(probe.AlphaMismatch(QPoint(2, 1), 88, 40), QString());
}

void cSwitchPaintersTest::buttonOutline_isBlackOrTheFaceGradient_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QColor>("outline");

    // The left edge at (0, 22): the pen fills the pixel, the gloss (alpha 90)
    // covers the half of it that lies inside the face.
    const QColor halfGloss(255, 255, 255, 45);
    const QColor red(255, 0, 0);
    // The same diagonal projection as LitFace, at the centre of (0, 22): (0.5·60 + 22.5·30) / 4500
    // = 705 / 4500 ≈ 0.157.
    const double t = (0.5 * 60 + 22.5 * 30) / (60.0 * 60 + 30 * 30);
    QTest::newRow("black border") << "BASIC_RED_RECT_BUTTON" << Over(kBlack, halfGloss);
    QTest::newRow("no border: the face gradient") << "BASIC_RED_RECT_BUTTON_NO_BORDER_"
                                                  << Over(Mix(red, red.darker(200), t), halfGloss);
}

void cSwitchPaintersTest::buttonOutline_isBlackOrTheFaceGradient()
{
    QFETCH(QString, style);
    QFETCH(QColor, outline);
    const cPixelProbe probe(tFactory::ButtonPixmap::GetPixmap(kButton, style));
    // The tolerance is two steps wider because the pixel is a blend of pen, face and half the
    // gloss.
    QCOMPARE(probe.Mismatch(QPoint(0, 22), outline, kTolerance + 2), QString());
}

void cSwitchPaintersTest::pressedButton_isTheFaceReducedAboutItsCentre()
{
    // 60 x 30 reduced by 0.95 is 57 x 29 (28.5 rounded), placed at (2, 1):
    // a clear band left, right and on top, the face solid inside.
    const cPixelProbe probe(tFactory::ButtonPixmap::GetPixmap(kButton, QStringLiteral("BASIC_BLUE_RECT_BUTTON*DOWN*")));
    // Columns 0–1 across the middle rows: the band the reduced face leaves on the left.
    QCOMPARE(probe.AlphaMismatch(QRect(0, 8, 2, 14), 0), QString());
    // The right band is a single column, because 60 − 57 − 2 leaves one pixel.
    QCOMPARE(probe.AlphaMismatch(QRect(59, 8, 1, 14), 0), QString());
    QCOMPARE(probe.AlphaMismatch(QRect(10, 0, 40, 1), 0), QString());
    // The inner area of the reduced face is fully opaque.
    QCOMPARE(probe.AlphaMismatch(QRect(3, 8, 55, 14), 255), QString());
}

void cSwitchPaintersTest::disabledButton_greysOnlyTheFace()
{
    const QColor green(0, 255, 0);
    const QPoint middle(30, 22);
    const cPixelProbe probe(
        tFactory::ButtonPixmap::GetPixmap(kButton, QStringLiteral("BASIC_GREEN_RECT_BUTTON*DISABLED*")));
    // The dim layer must not spill into the clear corners of the rounded face.
    QCOMPARE(probe.Mismatch(QPoint(0, 0), kTransparent), QString());
    QCOMPARE(probe.Mismatch(QPoint(59, 29), kTransparent), QString());
    QCOMPARE(probe.Mismatch(middle, Dimmed(LitFace(green, kButton, middle)), kTolerance), QString());
}

void cSwitchPaintersTest::pressedAndDisabled_isThePressedDimmedFace()
{
    const QImage image =
        tFactory::ButtonPixmap::GetPixmap(kButton, QStringLiteral("BASIC_RED_RECT_BUTTON*DOWN**DISABLED*"));
    const cPixelProbe probe(image);
    // The pressed-and-disabled face keeps the same clear left band as the pressed face.
    QCOMPARE(probe.AlphaMismatch(QRect(0, 8, 2, 14), 0), QString());
    // The middle of the reduced face shows the face's own middle, dimmed.
    QCOMPARE(probe.Mismatch(QPoint(30, 22), Dimmed(LitFace(QColor(255, 0, 0), kButton, QPoint(30, 22))), 6),
             QString());
    const QImage dimmed = tFactory::ButtonPixmap::GetPixmap(kButton, QStringLiteral("BASIC_RED_RECT_BUTTON*DISABLED*"));
    // The image must match, pixel for pixel, the disabled face passed through the factory's own
    // 0.95 scaling. This fixes the order: dim first, then reduce.
    QCOMPARE(image, tFactory::ScaleButtonImage(dimmed, 0.95f));
}

void cSwitchPaintersTest::unknownButtonStyle_isNullAndLogged_data()
{
    QTest::addColumn<QString>("style");

    // Each row has to give a null image, from an unknown colour, a prefix before the style word,
    // lower case, a pressed unknown style or an empty string.
    QTest::newRow("unknown colour") << "BASIC_PURPLE_RECT_BUTTON";
    QTest::newRow("style word not at the start") << "X_BASIC_RED_RECT_BUTTON";
    QTest::newRow("style word in lower case") << "basic_red_rect_button";
    QTest::newRow("pressed, unknown") << "BASIC_PURPLE_RECT_BUTTON*DOWN*";
    QTest::newRow("empty") << "";
}

void cSwitchPaintersTest::unknownButtonStyle_isNullAndLogged()
{
    QFETCH(QString, style);
    cLogCapture log;
    QVERIFY(tFactory::ButtonPixmap::GetPixmap(kButton, style).isNull());
    // Exactly one line is logged, and it carries the full style string, so the empty row logs the
    // prefix alone.
    QCOMPARE(log.Lines().size(), 1);
    QCOMPARE(log.Count(QStringLiteral("Unhandled Switch Style: ") + style), 1);
}

void cSwitchPaintersTest::lamp_isTheColourUnderTheHighlight_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QColor>("colour");

    const QColor red(206, 68, 79);
    const QColor green(125, 186, 93);
    const QColor yellow(211, 171, 83);
    QTest::newRow("LED off: red, dimmed and half clear") << false << "LED" << Unlit(red);
    QTest::newRow("LED on: red") << false << "LED*ON*" << red;
    QTest::newRow("green LED on") << false << "LED GREEN*ON*" << green;
    QTest::newRow("green LED off") << false << "LED GREEN" << Unlit(green);
    QTest::newRow("yellow LED on") << false << "LED YELLOW*ON*" << yellow;
    // An identifier naming both colours comes out green.
    QTest::newRow("green is tested before yellow") << false << "LED YELLOW GREEN*ON*" << green;
    QTest::newRow("radio button on") << true << "RADIO_BUTTON" << QColor(0, 174, 239);
    // The radio off colour is half transparent, like the unlit LEDs.
    QTest::newRow("radio button off") << true << "RADIO_BUTTON*OFF*" << QColor(141, 143, 144, 127);
}

void cSwitchPaintersTest::lamp_isTheColourUnderTheHighlight()
{
    QFETCH(bool, radio);
    QFETCH(QString, identifier);
    QFETCH(QColor, colour);
    const QSize size(24, 24);
    const QImage image = radio ? tFactory::GetRadioButton(size, identifier) : tFactory::GetLED(size, identifier);
    const cPixelProbe probe(image);
    // The centre and two off-centre pixels lie inside the disc, where the highlight varies with
    // distance.
    for (const QPoint& pixel : {QPoint(12, 12), QPoint(6, 16), QPoint(17, 6)}) {
        QCOMPARE(probe.Mismatch(pixel, Over(colour, LampHighlight(size, pixel)), kTolerance), QString());
    }
    // The top-left corner lies outside the circle.
    QCOMPARE(probe.AlphaMismatch(QPoint(0, 0), 0), QString());
}

void cSwitchPaintersTest::lamp_isACircleCentredOnTheShorterSide()
{
    // 20 x 30: diameter 18 at (1, 6), rimmed by a 1-pixel pen.
    const cPixelProbe probe(tFactory::GetRadioButton(QSize(20, 30), QStringLiteral("RADIO_BUTTON")));
    // The diameter is min(20, 30) − 2 = 18, centred vertically at y = (30 − 18) / 2 = 6, so rows
    // 0–4 and 25–29 stay clear.
    QCOMPARE(probe.AlphaMismatch(QRect(0, 0, 20, 5), 0), QString());
    QCOMPARE(probe.AlphaMismatch(QRect(0, 25, 20, 5), 0), QString());
    // A vertical line through the centre and a horizontal one across it, inside the rim, are
    // opaque.
    QCOMPARE(probe.AlphaMismatch(QRect(10, 7, 1, 17), 255, kEdgeTolerance), QString());
    QCOMPARE(probe.AlphaMismatch(QRect(2, 15, 17, 1), 255, kEdgeTolerance), QString());
}

void cSwitchPaintersTest::lamp_tooSmallForADisc_isTransparent_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("1 x 1") << QSize(1, 1);
    // min(2, 2) − 2 gives diameter 0. A 1 x 1 image goes negative, and 40 x 2 is limited by its
    // height.
    QTest::newRow("2 x 2: diameter 0") << QSize(2, 2);
    QTest::newRow("40 x 2") << QSize(40, 2);
}

void cSwitchPaintersTest::lamp_tooSmallForADisc_isTransparent()
{
    QFETCH(QSize, size);
    cLogCapture log;
    for (const QImage& image : {tFactory::GetLED(size, QStringLiteral("LED*ON*")),
                                tFactory::GetRadioButton(size, QStringLiteral("RADIO_BUTTON"))}) {
        QCOMPARE(image.size(), size);
        QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), kTransparent), QString());
    }
    // A disc too small to draw is not an error and logs nothing.
    QCOMPARE(log.Lines(), QStringList());
}

void cSwitchPaintersTest::dot_fillsTheImageEllipse_data()
{
    QTest::addColumn<bool>("pagerDot");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("pager dot") << true << "PAGER_DOT" << QColor(209, 211, 212);
    QTest::newRow("pager dot off: darker") << true << "PAGER_DOT OFF" << QColor(209, 211, 212).darker(200);
    QTest::newRow("dot") << false << "" << QColor(189, 189, 189);
    QTest::newRow("dot off") << false << "OFF" << QColor(90, 90, 90);
}

void cSwitchPaintersTest::dot_fillsTheImageEllipse()
{
    QFETCH(bool, pagerDot);
    QFETCH(QString, identifier);
    QFETCH(QColor, colour);
    const QSize size(16, 12);
    const cPixelProbe probe(pagerDot ? tFactory::GetPagerDot(size, identifier) : tFactory::GetDot(size, identifier));
    // The inner part of the ellipse is the solid colour, with no tolerance.
    QCOMPARE(probe.Mismatch(QRect(3, 3, 10, 6), colour), QString());
    // The left end of the ellipse's middle row is partly covered, so a wide tolerance is used.
    QCOMPARE(probe.Mismatch(QRect(0, 6, 1, 1), colour, 40), QString());
    QCOMPARE(probe.Mismatch(QPoint(0, 0), kTransparent), QString());
    QCOMPARE(probe.Mismatch(QPoint(15, 11), kTransparent), QString());
}

void cSwitchPaintersTest::toggleOutline_isGreenLeftGreyRightOverADarkBody()
{
    // Radius (60 - 2) / 2 held to half of each side: at 60 x 30 the outlines
    // and the body are ellipses.
    const cPixelProbe probe(tFactory::GetToggleOutline(QSize(60, 30)));
    // The outline is green at the far left of the middle row and grey at the far right, with the
    // dark body between them.
    QCOMPARE(probe.Mismatch(QPoint(1, 15), QColor(140, 197, 64)), QString());
    QCOMPARE(probe.Mismatch(QPoint(58, 15), QColor(90, 90, 90)), QString());
    QCOMPARE(probe.Mismatch(QRect(15, 8, 30, 14), QColor(30, 30, 30)), QString());
    QCOMPARE(probe.Mismatch(QPoint(0, 0), kTransparent), QString());
}

void cSwitchPaintersTest::rotaryGlow_isASolidMiddleFadingToARing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("alpha");

    // 100 x 100: the ring runs from radius 30 to 50 about (50, 50).
    QTest::newRow("middle") << QSize(100, 100) << 1.0 << QPoint(50, 50) << RotaryGlowAlpha(0.7, 30, 50);
    // Distance ≈ 35.5 gives t = 5.5 / 20 = 0.275 and alpha qRound(175 − 120·0.55) = 109.
    QTest::newRow("ring, a quarter in") << QSize(100, 100) << 1.0 << QPoint(85, 50)
                                        << RotaryGlowAlpha(std::hypot(35.5, 0.5), 30, 50);
    // Distance ≈ 45.5 gives t = 0.775 and alpha qRound(55·0.45) = 25.
    QTest::newRow("ring, three quarters in") << QSize(100, 100) << 1.0 << QPoint(50, 95)
                                             << RotaryGlowAlpha(std::hypot(0.5, 45.5), 30, 50);
    QTest::newRow("outside the circle") << QSize(100, 100) << 1.0 << QPoint(3, 3) << 0;
    // At scale 2 the solid middle shrinks to radius 10, so the ring is 40 wide. Distance ≈ 20.5
    // gives t ≈ 0.263 and alpha about 112.
    QTest::newRow("wider ring at scale 2") << QSize(100, 100) << 2.0 << QPoint(70, 50)
                                           << RotaryGlowAlpha(std::hypot(20.5, 0.5), 10, 50);
    // Narrower than the ring: the solid middle shrinks to the centre point.
    QTest::newRow("small: middle") << QSize(30, 30) << 1.0 << QPoint(15, 15) << RotaryGlowAlpha(0.7, 0, 15);
    QTest::newRow("small: halfway out") << QSize(30, 30) << 1.0 << QPoint(22, 15)
                                        << RotaryGlowAlpha(std::hypot(7.5, 0.5), 0, 15);
    // A one-pixel width leaves no circle to draw.
    QTest::newRow("1 pixel wide: no circle") << QSize(1, 20) << 1.0 << QPoint(0, 10) << 0;
}

void cSwitchPaintersTest::rotaryGlow_isASolidMiddleFadingToARing()
{
    QFETCH(QSize, size);
    QFETCH(double, scale);
    QFETCH(QPoint, pixel);
    QFETCH(int, alpha);
    // Scaling is global state, and cleanup restores it.
    SetScalingFactors(scale);
    const QImage image = tFactory::SelectionGlow::GetPixmap(size, QStringLiteral("GLOW_EFFECT ROTARY"));
    QCOMPARE(image.size(), size);
    const cPixelProbe probe(image);
    QCOMPARE(probe.AlphaMismatch(pixel, alpha, kTolerance), QString());
    // Only the denser pixels also have their colour checked, as amber at the same alpha.
    if (alpha > 100) {
        const QColor amber(247, 173, 52, alpha);
        QCOMPARE(probe.Mismatch(pixel, amber, kTolerance), QString());
    }
}

void cSwitchPaintersTest::panGlow_withoutItsPicture_isTransparent()
{
    cLogCapture log;
    // The PAN glow draws nothing here, yet it is not treated as an unknown style and logs nothing.
    const QImage image = tFactory::SelectionGlow::GetPixmap(QSize(40, 40), QStringLiteral("GLOW_EFFECT PAN"));
    QCOMPARE(image.size(), QSize(40, 40));
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), kTransparent), QString());
    QCOMPARE(log.Lines(), QStringList());
}

void cSwitchPaintersTest::unknownGlow_isTransparentAndLogged()
{
    cLogCapture log;
    const QImage image = tFactory::SelectionGlow::GetPixmap(QSize(40, 40), QStringLiteral("GLOW_EFFECT FADER"));
    QCOMPARE(image.size(), QSize(40, 40));
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), kTransparent), QString());
    // The message is matched exactly as the factory logs it, with the quoted style.
    QCOMPARE(log.Count(QStringLiteral("Unkown style \"GLOW_EFFECT FADER\"")), 1);
}

void cSwitchPaintersTest::editorArrow_pointsAndFillsAsAsked_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QPoint>("base");
    QTest::addColumn<QPoint>("outside");

    // 20 x 20: a triangle from (1.5, 1.5) and (18.5, 1.5) to its tip at
    // (10, 18.5), or mirrored upwards.
    QTest::newRow("down, outline") << "EDITOR_ARROW" << QPoint(10, 6) << false << QPoint(10, 1) << QPoint(4, 15);
    QTest::newRow("down, filled") << "EDITOR_ARROW ENABLED" << QPoint(10, 6) << true << QPoint(10, 1)
                                  << QPoint(4, 15);
    QTest::newRow("up, outline") << "EDITOR_ARROW UP" << QPoint(10, 13) << false << QPoint(10, 18) << QPoint(4, 4);
    QTest::newRow("up, filled") << "EDITOR_ARROW UP ENABLED" << QPoint(10, 13) << true << QPoint(10, 18)
                                << QPoint(4, 4);
    // DISABLED does not count as ENABLED, so the arrow is only outlined.
    QTest::newRow("disabled is not enabled") << "EDITOR_ARROW DISABLED" << QPoint(10, 6) << false << QPoint(10, 1)
                                             << QPoint(4, 15);
}

void cSwitchPaintersTest::editorArrow_pointsAndFillsAsAsked()
{
    QFETCH(QString, identifier);
    QFETCH(QPoint, inside);
    QFETCH(bool, filled);
    QFETCH(QPoint, base);
    QFETCH(QPoint, outside);
    const QColor blue(40, 170, 225);
    const cPixelProbe probe(tFactory::GetEditorArrow(QSize(20, 20), identifier));
    // The base row is always stroked in blue, filled or not.
    QCOMPARE(probe.Mismatch(base, blue), QString());
    // Inside the triangle is blue only when the style says ENABLED; otherwise it stays clear.
    QCOMPARE(probe.Mismatch(inside, filled ? blue : kTransparent), QString());
    QCOMPARE(probe.Mismatch(outside, kTransparent), QString());
}
