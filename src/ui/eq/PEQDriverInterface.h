#pragma once

#include "kernel/Types.h"

#include <QObject>

/// Band-pass frequency of a driver, a graph band and a graph before any is
/// given: 200 Hz.
constexpr UWORD PEQ_DEFAULT_BAND_PASS_FREQ = 26007;

/// The value source of an equaliser graph: per band the gain, frequency,
/// width, type, bypass and frequency range, and the channel's band-pass flag,
/// band-pass frequency and fully-bypassed flag. The graph reads and writes
/// them here and hears of values from elsewhere through the signals.
/// Threading: getters and write slots on the GUI thread; an implementation
/// may emit its signals on another thread (connect with the automatic type).
class cPEQDriverInterface : public QObject {
    Q_OBJECT

public:
    explicit cPEQDriverInterface(QObject* parent = nullptr);
    ~cPEQDriverInterface() override;

public slots:
    virtual GAIN GetBandGain(UBYTE band) const = 0;
    /// Frequency code.
    virtual UWORD GetBandFreq(UBYTE band) const = 0;
    /// Width code: the width index in the high byte.
    virtual UWORD GetBandWidth(UBYTE band) const = 0;
    /// An nPEQ::eParametricEQType.
    virtual UBYTE GetBandType(UBYTE band) const = 0;
    virtual UWORD GetBandFreqMin(UBYTE band) const = 0;
    virtual UWORD GetBandFreqMax(UBYTE band) const = 0;
    virtual bool GetBandBypassed(UBYTE band) const = 0;
    virtual UWORD GetBandPassFreq() const = 0;
    virtual bool GetBandPass() const = 0;
    virtual bool GetFullyBypassed() const = 0;

    virtual void WriteBandGain(UBYTE BandIndex, GAIN Gain) = 0;
    virtual void WriteBandFreq(UBYTE BandIndex, UWORD Freq) = 0;
    virtual void WriteBandWidthIndex(UBYTE BandIndex, UWORD WidthIndex) = 0;
    virtual void WriteBandFreqRange(UBYTE BandIndex, UWORD FreqMin, UWORD FreqMax) = 0;
    virtual void WriteBandEQType(UBYTE BandIndex, UBYTE Type) = 0;
    virtual void WriteBandBypassed(UBYTE BandIndex, bool Bypass) = 0;
    virtual void WriteBandPassFreq(UWORD BandPassFreq) = 0;
    virtual void WriteBandPass(bool BandPass) = 0;
    virtual void WriteFullyBypassed(bool Bypass) = 0;

signals:
    void GainChanged(uint BandIndex, GAIN Gain);
    void FreqChanged(uint BandIndex, UWORD Freq);
    void WidthChanged(uint BandIndex, UWORD Width);
    void TypeChanged(uint BandIndex, UBYTE Type);
    void FreqRangeChanged(uint BandIndex, UWORD FreqMin, UWORD FreqMax);
    void BypassChanged(uint BandIndex, bool Bypass);
    void FullyBypassedChanged(bool Bypass);
    void BandPassChanged(bool BandPass);
    void BandPassFreqChanged(UWORD BandPassFreq);
};
