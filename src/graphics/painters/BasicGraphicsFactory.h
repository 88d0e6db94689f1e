#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class QPainterPath;
class cFontManager;

/// The procedural painters: static operations that turn an image size and an
/// image identifier into a freshly painted image. They keep no state, take no
/// locks and read only their arguments, the screen scaling factor, the font
/// table and constant colours, so two threads may paint at once. Each paints
/// a new ARGB32-premultiplied image that starts fully transparent (cCanvas),
/// reads its identifier through cImageIdentifier and, before mapping levels
/// or drawing text, checks with nPaintRules; an identifier it cannot paint
/// gives an error line with the identifier and the result its family
/// specifies.
///
/// Each family is defined in a source file of its own: MeterPainters.cpp,
/// ControlPainters.cpp (faders, slider, pan, rotary, progress bar),
/// SwitchPainters.cpp (buttons, LEDs, radio buttons, pager dots, glow,
/// arrow) and SurfacePainters.cpp (panels, tabs, lists, value boxes, blank
/// images). Never instantiated.
/// Threading: any thread.
class cBasicGraphicsFactory {
public:
    cBasicGraphicsFactory() = delete;

    // Meters and scales.
    class MeterGradient {
    public:
        /// The meter bar of a meter style.
        static QImage GetPixmap(QSize size, QString identifier);
    };
    static QImage GetSquareThreeColourMeter(QSize size, QString identifier);
    static QImage PaintThreeZoneMeter(QSize size, const QColor& low, const QColor& middle, const QColor& high,
                                      int topHeight, int lowTop, int middleHeight, int lowHeight);
    static QImage GetStereoMeterGradient(QSize size, QString identifier);
    static QImage GetMeterScale(QSize size, QString identifier);
    static void AddMeterScaleLabel(QSize size, short offset, QString text, bool grStyle, QPainterPath& path);
    static void AddHistogramScaleLabel(QSize size, short offset, QString text, QPainterPath& path);
    static QImage GetMeter(QSize size, QString identifier);
    static QImage GetStereoMeterScale(QSize size, QString identifier);
    static QImage GetStereoMeter(QSize size, QString identifier);
    static QImage GetMeterScaleLabels(QSize size, QString identifier);
    static QImage GetMeterBorderedBackground(QSize size);
    static QImage GetStereoMeterBorderedBackground(QSize size, QString identifier);
    static QImage GetCell(QSize size, QString identifier);
    /// The letters of a stereo cell: scaled font 27 at its point size times
    /// 0.03 x the image height.
    static QFont StereoCellLetterFont(const cFontManager& fonts, int height);

    // Faders, slider, pan, rotary and dial, progress bar.
    class FaderSlot {
    public:
        static QImage GetPixmap(QSize size, QString identifier);
    };
    static QImage GetFaderKnob(QSize size);
    static QImage GetFaderBackground(QSize size, QString identifier);
    static QImage GetSlider(QSize size);
    static QImage GetPan(QSize size, QString identifier);
    static QImage GetRotary(QSize size, QString identifier);
    static QImage GetRotaryDial(QSize size);
    static QImage GetProgressBar(QSize size);
    static QImage GetProgressBarBackground(QSize size);
    /// The editor fader's scale numbers: scaled font 28 at the pixel size
    /// trunc(32 x scaleFactor), or 10 pixels when that is not positive.
    static QFont FaderScaleFont(const cFontManager& fonts, float scaleFactor);

    // Buttons, LEDs, radio buttons, toggles, pager dots, glow and arrow.
    class ButtonPixmap {
    public:
        /// `style` is the identifier less the image provider's "BUTTON_".
        static QImage GetPixmap(QSize size, QString style);
    };
    class SelectionGlow {
    public:
        static QImage GetPixmap(QSize size, QString identifier);
    };
    static QImage PaintBasicButton(QSize size, QString style, QColor base);
    static QImage ScaleButtonImage(const QImage& face, float factor);
    static QImage DimButtonImage(const QImage& face);
    static QColor DisabledOverlayColour();
    static QImage GetLED(QSize size, QString identifier);
    static QImage GetRadioButton(QSize size, QString identifier);
    static QImage GetPagerDot(QSize size, QString identifier);
    static QImage GetDot(QSize size, QString identifier);
    static QImage GetToggleOutline(QSize size);
    static QImage GetEditorArrow(QSize size, QString identifier);

    // Panels, tabs, title strips, lists, value boxes and plain images.
    class TabBackground {
    public:
        static QImage GetPixmap(QSize size, QString identifier);
    };
    class ListboxItemOverlay {
    public:
        static QImage GetPixmap(QSize size, QString identifier);
    };
    static QImage PaintPanel(QSize size, QString identifier);
    static QImage PaintBorderedPanel(QSize size, QString identifier);
    static QImage GetPanel(QSize size, QString identifier);
    static QImage GetTitleStrip(QSize size, QString identifier);
    static QImage GetListBoxBackground(QSize size);
    static QImage GetListItem(QSize size, QString identifier);
    static QImage GetListSelection(QSize size, QString identifier);
    static QImage GetListSelectionHandle(QSize size, QString identifier);
    static QImage GetValueBackground(QSize size, QString identifier);
    static QImage GetStateFrame(QSize size, QString identifier);
    /// The transparent image of the size.
    static QImage GetBlankImage(QSize size);
    static QImage GetTransparentImage(QSize size);
    static QImage GetBlackImage(QSize size);
};
