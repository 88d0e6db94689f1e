#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

/// One call of a recording painter.
struct sPainterCall {
    QString mPainter;    ///< as cBasicGraphicsFactory names it, e.g. "ButtonPixmap::GetPixmap"
    QSize mSize;
    QString mIdentifier; ///< empty for the painters that take the size alone
};

/// A stand-in for cBasicGraphicsFactory that the cache and the image request
/// are instantiated over in tests: every painter the image provider reaches
/// records its call and returns an image of the size filled with a colour
/// that is its own (ColourOf), or a null image while null results are on.
/// Threading: any thread; the record is guarded by a lock.
class cRecordingPainters {
public:
    /// Forgets the calls and turns null results off.
    static void Reset();
    static void SetNullResults(bool nullResults);
    static QList<sPainterCall> Calls();
    /// The opaque colour that `painter`'s images are filled with.
    static QColor ColourOf(const QString& painter);

    class MeterGradient {
    public:
        static QImage GetPixmap(QSize size, QString identifier);
    };
    class ButtonPixmap {
    public:
        static QImage GetPixmap(QSize size, QString style);
    };
    class SelectionGlow {
    public:
        static QImage GetPixmap(QSize size, QString identifier);
    };
    class TabBackground {
    public:
        static QImage GetPixmap(QSize size, QString identifier);
    };

    static QImage GetBlankImage(QSize size);
    static QImage GetCell(QSize size, QString identifier);
    static QImage GetSlider(QSize size);
    static QImage GetMeterBorderedBackground(QSize size);
    static QImage GetMeter(QSize size, QString identifier);
    static QImage GetStereoMeter(QSize size, QString identifier);
    static QImage GetMeterScaleLabels(QSize size, QString identifier);
    static QImage GetRotaryDial(QSize size);
    static QImage GetRotary(QSize size, QString identifier);
    static QImage GetValueBackground(QSize size, QString identifier);
    static QImage GetPanel(QSize size, QString identifier);
    static QImage GetPan(QSize size, QString identifier);
    static QImage GetListSelectionHandle(QSize size, QString identifier);
    static QImage GetListSelection(QSize size, QString identifier);
    static QImage GetListItem(QSize size, QString identifier);
    static QImage GetListBoxBackground(QSize size);
    static QImage GetFaderKnob(QSize size);
    static QImage GetFaderBackground(QSize size, QString identifier);
    static QImage GetEditorArrow(QSize size, QString identifier);
    static QImage GetLED(QSize size, QString identifier);
    static QImage GetRadioButton(QSize size, QString identifier);
    static QImage GetProgressBar(QSize size);
    static QImage GetProgressBarBackground(QSize size);
    static QImage GetPagerDot(QSize size, QString identifier);

private:
    static QImage Record(const char* painter, QSize size, const QString& identifier = QString());
};
