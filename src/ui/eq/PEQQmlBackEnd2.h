#pragma once

#include "kernel/Types.h"
#include "ui/eq/PEQDriverInterface.h"

#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QVector>

#include <cstdint>
#include <vector>

class QPainterPath;
class QPainterPathWrapper;
class QPointF;
class QString;
class QTimerEvent;
class cPEQQmlBandBase2;
class cPEQScaleText;

/// The engine behind an equaliser graph: its geometry (pixel size,
/// frequency and gain ranges) and the conversions between pixels, frequency
/// codes and gains, the grid with its labels, the bands (cPEQQmlBandBase2)
/// and their combined curve, and a zero-interval update timer that batches
/// every calculation: a burst of edits costs one coarse pass (every 10th
/// column) and, on the next timer event, one fine pass. It binds the bands
/// to an EQ driver: the driver's values go to the bands, edits on the graph
/// go to the driver.
///
/// Bands and driver belong to QML and to the block back end, which may
/// delete them while this object lives: both are held through guarded
/// pointers. The band list is this thread's alone; loops that call into
/// bands (which signal QML, which may edit the list) walk a copy of it.
/// Threading: GUI thread; the driver's signals arrive queued.
class cPEQQmlBackEnd2 : public QObject {
    Q_OBJECT
    Q_PROPERTY(cPEQDriverInterface* driver READ GetDriver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(QPainterPathWrapper* svgPathDataScaleMinor READ GetScaleMinorPath CONSTANT)
    Q_PROPERTY(QPainterPathWrapper* svgPathDataScaleMajor READ GetScaleMajorPath CONSTANT)
    Q_PROPERTY(QQmlListProperty<cPEQScaleText> scaleTextList READ GetScaleTextList NOTIFY scaleTextListChanged)
    Q_PROPERTY(QQmlListProperty<cPEQQmlBandBase2> bandList READ GetBandList NOTIFY bandListChanged)
    Q_PROPERTY(bool calculateCombinedCurve READ GetCalculateCombinedCurve WRITE setCalculateCombinedCurve NOTIFY
                   calculateCombinedCurveChanged)
    Q_PROPERTY(double zeroYPos READ GetZeroYPos NOTIFY zeroYPosChanged)
    // Pixels per dB follow at the next geometry change.
    Q_PROPERTY(int gainRangeMin READ GetGainRangeMin WRITE SetGainRangeMin)
    Q_PROPERTY(int gainRangeMax READ GetGainRangeMax WRITE SetGainRangeMax)
    Q_PROPERTY(bool fillFromMin READ GetFillFromMin WRITE SetFillFromMin NOTIFY fillFromMinChanged)
    Q_PROPERTY(bool allowSizeChanges READ GetAllowSizeChanges WRITE SetAllowSizeChanges NOTIFY
                   allowSizeChangesChanged)
    Q_PROPERTY(float yScaleMargin READ GetYScaleMargin WRITE SetYScaleMargin NOTIFY yScaleMarginChanged)
    Q_PROPERTY(float xScaleMargin READ GetXScaleMargin WRITE SetXScaleMargin NOTIFY xScaleMarginChanged)
    Q_PROPERTY(double height READ GetHeight WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(double width READ GetWidth WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QPainterPathWrapper* combinedPath READ GetCombinedPath CONSTANT)
    Q_PROPERTY(QPainterPathWrapper* combinedPathLine READ GetCombinedPathLine CONSTANT)
    Q_PROPERTY(bool fullyBypassed READ GetFullyBypassed NOTIFY fullyBypassedChanged)
    Q_PROPERTY(bool allBandsBypassed READ GetAllBandsBypassed NOTIFY allBandsBypassedChanged)

public:
    static constexpr double kLowestFrequency = 20.0;
    static constexpr double kHighestFrequency = 20000.0;
    static constexpr UWORD kLowestFrequencyCode = 10699;
    static constexpr UWORD kHighestFrequencyCode = 56622;
    static constexpr int kDefaultWidthPixels = 649;
    static constexpr int kDefaultHeightPixels = 325;
    static constexpr SBYTE kDefaultGainRangeMin = -20;
    static constexpr SBYTE kDefaultGainRangeMax = 20;

    explicit cPEQQmlBackEnd2(QObject* parent = nullptr);
    ~cPEQQmlBackEnd2() override;

    cPEQDriverInterface* GetDriver() const { return mDriver; }
    QPainterPathWrapper* GetScaleMinorPath() const { return mScaleMinorPath; }
    QPainterPathWrapper* GetScaleMajorPath() const { return mScaleMajorPath; }
    QPainterPathWrapper* GetCombinedPath() const { return mCombinedPath; }
    QPainterPathWrapper* GetCombinedPathLine() const { return mCombinedPathLine; }
    QQmlListProperty<cPEQScaleText> GetScaleTextList();
    QQmlListProperty<cPEQQmlBandBase2> GetBandList();
    bool GetCalculateCombinedCurve() const { return mCalculateCombinedCurve; }
    double GetZeroYPos() const;
    int GetGainRangeMin() const { return mGainRangeMin; }
    int GetGainRangeMax() const { return mGainRangeMax; }
    void SetGainRangeMin(int db) { mGainRangeMin = SBYTE(db); }
    void SetGainRangeMax(int db) { mGainRangeMax = SBYTE(db); }
    bool GetFillFromMin() const { return mFillFromMin; }
    void SetFillFromMin(bool fill);
    bool GetAllowSizeChanges() const { return mAllowSizeChanges; }
    void SetAllowSizeChanges(bool allow);
    float GetYScaleMargin() const { return float(mYScaleMargin); }
    float GetXScaleMargin() const { return float(mXScaleMargin); }
    void SetYScaleMargin(float margin);
    void SetXScaleMargin(float margin);
    double GetHeight() const { return mHeight; }
    double GetWidth() const { return mWidth; }
    bool GetFullyBypassed() const { return mFullyBypassed; }
    bool GetAllBandsBypassed() const;

    int GetWidthPixels() const { return mWidthPixels; }
    int GetHeightPixels() const { return mHeightPixels; }
    double GetPixelsPerDb() const { return mPixelsPerDb; }
    const QList<cPEQScaleText*>& GetScaleTexts() const { return mScaleTexts; }
    /// The band at `index`; null outside the list or once the band is gone.
    cPEQQmlBandBase2* GetBand(int index) const;
    int GetBandCount() const { return mBands.size(); }
    void AppendBand(cPEQQmlBandBase2* band);
    void ClearBands();

    // Conversions of the bands (W the width property, H the height in pixels).
    /// The frequency code at pixel column `x` (held to 0..W).
    UWORD XToFreqCode(int x) const;
    double FreqCodeToX(UWORD code) const;
    double FreqCodeToNormalised(UWORD code) const;
    /// The gain in 1/256 dB at pixel row `y` (held to 0..H).
    double YToGain(int y) const;
    double GainToY(double db) const;
    double GainToNormalised(double db) const;
    /// The squared angular frequency of every pixel column 0..width in
    /// pixels, shared by the bands.
    const std::vector<double>& GetColumnOmegaSquared() const { return mColumnOmegaSquared; }

    /// A band's fine calculation changed what the combined curve sums; the
    /// running update pass picks it up (no timer is started).
    void MarkCombinedCurveDirty();
    /// One event of the update timer: the pending band calculations (coarse
    /// before fine), the combined curve and the announcement of a new grid.
    /// Public so that tests drive the batching without an event loop.
    void ProcessUpdate();
    bool IsUpdateTimerRunning() const { return mTimerId != 0; }

public slots:
    void setDriver(cPEQDriverInterface* driver);

    // Driver to graph; each acts only on a band the list has.
    void SetBandGain(uint BandIndex, GAIN Gain);
    void SetBandFreq(uint BandIndex, UWORD Freq);
    void SetBandWidth(uint BandIndex, UWORD Width);
    void SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax);
    void SetBandType(uint BandIndex, UBYTE Type);
    void SetBypass(uint BandIndex, bool Bypass);
    void SetFullyBypassed(bool Bypass);
    void SetBandPass(bool BandPass);
    void SetBandPassFreq(UWORD BandPassFreq);

    // Graph to driver; nothing without a driver or for a band the list lacks.
    void BandFreqChanged(int BandIndex);
    void BandGainChanged(int BandIndex);
    void BandWidthChanged(int BandIndex);
    void BandFreqRangeChanged(int BandIndex);
    void BandTypeChanged(int BandIndex);
    void BandPassChanged();
    void BandPassFreqChanged();

    void qmlSizeChanged();
    void setHeight(double height);
    void setWidth(double width);
    void setCalculateCombinedCurve(bool calculate);
    /// Marks the combined curve for recalculation and starts the timer.
    void SetCombinedPathDirty();
    /// Starts the update timer unless it runs.
    void Update();
    /// Lays out the geometry and (re)connects every band to the driver
    /// slots; a band is never connected twice.
    void setQMLPEQObjectAndStart();
    void setPinchDelta(int SelectedBand, double PinchDelta);

signals:
    void driverChanged();
    void scaleTextListChanged();
    void zeroYPosChanged();
    void bandListChanged();
    void fillFromMinChanged();
    void allowSizeChangesChanged();
    void xScaleMarginChanged();
    void yScaleMarginChanged();
    void heightChanged(double height);
    void widthChanged(double width);
    void fullyBypassedChanged(bool Bypassed);
    void bandPassChanged(bool BandPass);
    void bandPassFreqChanged(UWORD BandPassFreq);
    void allBandsBypassedChanged();
    void calculateCombinedCurveChanged(bool calculateCombinedCurve);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    cPEQQmlBandBase2* BandAt(uint index) const;
    /// Calls `action` with every band that still exists, walking a copy of
    /// the list: the bands signal QML, which may edit the list meanwhile.
    template <typename tAction>
    void ForEachBand(tAction action) const
    {
        const QVector<QPointer<cPEQQmlBandBase2>> bands = mBands;
        for (const QPointer<cPEQQmlBandBase2>& entry : bands) {
            if (cPEQQmlBandBase2* band = entry.data()) {
                action(*band);
            }
        }
    }
    /// Calls `write` with the driver, the band's driver index and band
    /// `index`; nothing without a driver, for a band the list lacks or an
    /// index the driver cannot take (they are bytes there).
    template <typename tWrite>
    void WriteToDriver(int index, tWrite write)
    {
        cPEQDriverInterface* driver = mDriver.data();
        cPEQQmlBandBase2* band = index <= UINT8_MAX ? GetBand(index) : nullptr;
        if (driver && band) {
            write(*driver, UBYTE(index), *band);
        }
    }
    void ConnectBand(int index);
    void DisconnectBand(int index);
    void SyncFromDriver();
    void RecalculateGeometry();
    void BuildColumnGrid();
    void BuildScale();
    void BuildFrequencyLines(QPainterPath& major, QPainterPath& minor) const;
    void BuildGainLines(QPainterPath& major, QPainterPath& minor);
    void ReplaceScaleTexts();
    void AddScaleText(const QString& text, const QPointF& position);
    void CalculateCombinedCurve(bool fine);
    /// The dB a band adds at column `column` of a pass of `points` points,
    /// read from its array by that array's own size; 0 when it has none.
    double CombinedContribution(const cPEQQmlBandBase2& band, int column) const;

    QPointer<cPEQDriverInterface> mDriver;
    bool mAllowSizeChanges = false;
    QPainterPathWrapper* mCombinedPath = nullptr;     // child
    QPainterPathWrapper* mCombinedPathLine = nullptr; // child
    bool mFillFromMin = false;
    QPainterPathWrapper* mScaleMinorPath = nullptr; // child
    QPainterPathWrapper* mScaleMajorPath = nullptr; // child
    double mXScaleMargin = 0.0;
    double mYScaleMargin = 0.0;
    UWORD mFrequencyCodeMin = kLowestFrequencyCode;
    UWORD mFrequencyCodeMax = kHighestFrequencyCode;
    SBYTE mGainRangeMin = kDefaultGainRangeMin;
    SBYTE mGainRangeMax = kDefaultGainRangeMax;
    int mWidthPixels = kDefaultWidthPixels;
    int mHeightPixels = kDefaultHeightPixels;
    double mPixelsPerDb = double(kDefaultHeightPixels) / (kDefaultGainRangeMax - kDefaultGainRangeMin);
    bool mCombinedCurveDirty = false;
    bool mScaleChanged = false;
    QList<cPEQScaleText*> mScaleTexts; // children
    QVector<QPointer<cPEQQmlBandBase2>> mBands;
    /// The graph-to-driver connections of each band, by list index.
    std::vector<std::vector<QMetaObject::Connection>> mBandConnections;
    bool mFullyBypassed = false;
    bool mBandPass = false;
    UWORD mBandPassFreq = PEQ_DEFAULT_BAND_PASS_FREQ;
    double mHeight = kDefaultHeightPixels;
    double mWidth = kDefaultWidthPixels;
    bool mCalculateCombinedCurve = true;
    int mTimerId = 0;
    std::vector<double> mColumnOmegaSquared;
};
