#pragma once

#include "kernel/Types.h"
#include "ui/eq/BandResponse.h"
#include "ui/eq/PEQDriverInterface.h"
#include "ui/eq/PEQQmlBackEnd2.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVector>

#include <vector>

class QPainterPathWrapper;

/// One curve of an equaliser graph: a band's frequency, width, gain and
/// type, its magnitude response at the graph's pixel columns and the two
/// painter paths QML draws from it (the line, and the area between it and
/// 0 dB). The user drags its point and pinches its width; values from the
/// driver arrive through the back end (cPEQQmlBackEnd2), which owns the
/// geometry and runs the calculations from its update timer: every edit only
/// marks a coarse (every 10th column) or fine (every column) calculation
/// pending. Without a back end the band calculates nothing.
/// Threading: GUI thread.
class cPEQQmlBandBase2 : public QObject {
    Q_OBJECT
    Q_PROPERTY(QPointF graphDragPoint READ graphDragPoint NOTIFY graphDragPointChanged)
    Q_PROPERTY(bool bypassed READ IsBypassed NOTIFY bypassedChanged)
    Q_PROPERTY(double frequencyRangeMin READ GetFrequencyRangeMinHz WRITE SetFrequencyRangeMinHz NOTIFY
                   frequencyRangeMinChanged)
    Q_PROPERTY(double frequencyRangeMax READ GetFrequencyRangeMaxHz WRITE SetFrequencyRangeMaxHz NOTIFY
                   frequencyRangeMaxChanged)
    Q_PROPERTY(double gainRangeMin READ GetGainRangeMinDb WRITE SetGainRangeMinDb NOTIFY gainRangeMinChanged)
    Q_PROPERTY(double gainRangeMax READ GetGainRangeMaxDb WRITE SetGainRangeMaxDb NOTIFY gainRangeMaxChanged)
    Q_PROPERTY(bool addToCombined READ IsAddedToCombined WRITE SetAddToCombined NOTIFY addToCombinedChanged)
    Q_PROPERTY(QColor bandColour READ GetBandColour WRITE setBandColour NOTIFY bandColourChanged)
    Q_PROPERTY(QString bandBackground READ GetBandBackground WRITE setBandBackground NOTIFY bandBackgroundChanged)
    Q_PROPERTY(QPainterPathWrapper* path READ GetPath CONSTANT)
    Q_PROPERTY(QPainterPathWrapper* linePath READ GetLinePath CONSTANT)

public:
    static constexpr UWORD kDefaultFrequency = 10699;      // 20 Hz
    static constexpr UWORD kDefaultFrequencyMin = 10699;   // 20 Hz
    static constexpr UWORD kDefaultFrequencyMax = 56622;   // 20 kHz
    static constexpr GAIN kDefaultGainMin = -3840;         // -15 dB
    static constexpr GAIN kDefaultGainMax = 3840;          // +15 dB
    static constexpr UWORD kDefaultWidthMax = 0x2C80;
    /// Columns between two points of a coarse calculation.
    static constexpr int kCoarseStep = 10;

    explicit cPEQQmlBandBase2(QObject* parent = nullptr);
    ~cPEQQmlBandBase2() override;

    /// The band's point as fractions (0..1) of the graph's width and height;
    /// (0, 0) without a back end.
    virtual QPointF graphDragPoint() const;
    /// Moves the band to the pixel position: the frequency (within the
    /// frequency range) in this form.
    Q_INVOKABLE virtual void setDragPos(int XPos, int YPos);
    /// Changes the width by a pinch of `PinchDelta` millimetres; nothing in
    /// this form.
    Q_INVOKABLE virtual void setPinchDelta(double PinchDelta);
    /// Computes the response now: every column when `fine`, else every 10th
    /// (a form may compute every column regardless), then the paths. A coarse
    /// calculation leaves a fine one pending.
    virtual void UpdateSPlaneCalculation(bool fine) = 0;
    virtual void SetType(UBYTE type) = 0;
    virtual UBYTE GetType() const = 0;
    virtual bool HasGain() const = 0;
    virtual bool HasWidth() const = 0;

    /// Joins `backEnd` (null: leaves it).
    void SetBackEnd(cPEQQmlBackEnd2* backEnd);
    cPEQQmlBackEnd2* GetBackEnd() const { return mBackEnd; }
    /// The graph's width in pixels: the next calculations cover columns 0 to
    /// `columns`. Nothing without a back end.
    void SetNumberOfPoints(int columns);

    UWORD GetFrequency() const { return mFrequency; }
    UWORD GetWidth() const { return mWidth; }
    GAIN GetGain() const { return mGain; }
    UWORD GetFrequencyRangeMin() const { return mFrequencyRangeMin; }
    UWORD GetFrequencyRangeMax() const { return mFrequencyRangeMax; }
    bool GetBandPass() const { return mBandPass; }
    UWORD GetBandPassFreq() const { return mBandPassFreq; }
    bool IsBypassed() const { return mBypassed; }
    bool IsAddedToCombined() const { return mAddToCombined; }
    QColor GetBandColour() const { return mBandColour; }
    QString GetBandBackground() const { return mBandBackground; }
    QPainterPathWrapper* GetPath() const { return mPath; }
    QPainterPathWrapper* GetLinePath() const { return mLinePath; }

    double GetFrequencyRangeMinHz() const;
    double GetFrequencyRangeMaxHz() const;
    void SetFrequencyRangeMinHz(double hz);
    void SetFrequencyRangeMaxHz(double hz);
    double GetGainRangeMinDb() const { return mGainRangeMin / 256.0; }
    double GetGainRangeMaxDb() const { return mGainRangeMax / 256.0; }
    void SetGainRangeMinDb(double db);
    void SetGainRangeMaxDb(double db);
    void SetAddToCombined(bool add);

    /// The response of the last calculation: one dB value per computed
    /// column (every column, or every 10th after a coarse calculation).
    const std::vector<double>& GetDbValues() const { return mDbValues; }
    bool IsCoarsePending() const { return mCoarsePending; }
    bool IsFinePending() const { return mFinePending; }
    /// For the back end's update timer.
    void ClearCoarsePending() { mCoarsePending = false; }
    void SetFinePending(bool pending) { mFinePending = pending; }

public slots:
    // Values from the driver, through the back end.
    void SetFrequency(UWORD frequency);
    void SetWidth(UWORD width);
    void SetGain(GAIN gain);
    void SetFrequencyRangeMinMax(UWORD minimum, UWORD maximum);
    void SetBandPass(bool bandPass);
    void SetBandPassFreq(UWORD frequency);
    void setBypassed(bool bypassed);
    void setBandColour(const QColor& colour);
    void setBandBackground(const QString& background);

signals:
    void graphDragPointChanged();
    void bypassedChanged();
    void addToCombinedChanged(bool AddToCombined);
    void frequencyRangeMinChanged();
    void frequencyRangeMaxChanged();
    void gainRangeMinChanged();
    void gainRangeMaxChanged();
    // Edits made on the graph, which the back end writes to the driver.
    void FreqChanged();
    void GainChanged();
    void WidthChanged();
    void BandPassChanged();
    void BandPassFreqChanged();
    void bandBackgroundChanged();
    void bandColourChanged(QColor bandColour);

protected:
    /// Marks a coarse or fine calculation pending and starts the back end's
    /// update timer; nothing without a back end.
    void CalculateCoarse();
    void CalculateFine();
    // Each stores the value the user moved the band to, held to its range,
    // and signals its change; true when it changed. Nothing without a back
    // end.
    bool DragFrequency(int xPos);
    bool DragGain(int yPos);
    bool PinchWidth(double millimetres);
    /// Computes the response of `sections` (every column, or every 10th
    /// unless `everyColumn`), replaces the dB values, builds the paths and
    /// follows up as UpdateSPlaneCalculation describes.
    void CalculateCurve(const sAnalogueSection* sections, int sectionCount, bool everyColumn, bool fine);

private:
    void BuildPaths(const cPEQQmlBackEnd2& backEnd, const QVector<QPointF>& points);

    QColor mBandColour;
    QString mBandBackground;
    UWORD mFrequency = kDefaultFrequency;
    UWORD mWidth = 0;
    GAIN mGain = 0;
    bool mCoarsePending = false;
    bool mFinePending = false;
    UWORD mFrequencyRangeMin = kDefaultFrequencyMin;
    UWORD mFrequencyRangeMax = kDefaultFrequencyMax;
    GAIN mGainRangeMin = kDefaultGainMin;
    GAIN mGainRangeMax = kDefaultGainMax;
    UWORD mWidthRangeMin = 0;
    UWORD mWidthRangeMax = kDefaultWidthMax;
    bool mBypassed = false;
    bool mBandPass = false;
    UWORD mBandPassFreq = PEQ_DEFAULT_BAND_PASS_FREQ;
    std::vector<double> mDbValues;
    /// The back end may go first (both belong to QML).
    QPointer<cPEQQmlBackEnd2> mBackEnd;
    int mNumberOfColumns = 0;
    /// The squared angular frequencies of a coarse calculation's columns.
    std::vector<double> mCoarseOmegaSquared;
    bool mAddToCombined = true;
    QPainterPathWrapper* mPath = nullptr;     // child
    QPainterPathWrapper* mLinePath = nullptr; // child
};
