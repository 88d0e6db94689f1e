#pragma once

#include "kernel/AudioDriver.h"
#include "ui/eq/PEQDriverInterface.h"

#include <atomic>
#include <memory>

class cPEQNetObject2;

/// The EQ driver of one equaliser channel's graph: keeps every band's values
/// and exchanges them with the object network through its own net object
/// (cPEQNetObject2, named like the driver), which the panel links to the
/// equaliser unit. Values from the network are stored and signalled; values
/// the graph writes are stored and sent by the net object on its next tick.
///
/// A band index the driver does not have is logged and ignored (getters give
/// 0); a driver of 0 bands makes no net object.
/// Threading: getters, write slots, linking and deletion on the GUI thread;
/// the ...FromNetwork setters on the delivery thread, which emits the signals.
/// Every value is atomic, since the two threads share them.
class cPEQDriver final : public cPEQDriverInterface, public cAudioDriver {
    Q_OBJECT

public:
    /// Creates the net object under LockRegistry.
    cPEQDriver(const char* name, UBYTE numberOfBands, QObject* parent = nullptr);
    /// Deletes the net object (DeleteNetObject) first.
    ~cPEQDriver() override;

    UBYTE GetNumberOfBands() const { return mBands; }

    GAIN GetBandGain(UBYTE band) const override;
    UWORD GetBandFreq(UBYTE band) const override;
    UWORD GetBandWidth(UBYTE band) const override;
    UBYTE GetBandType(UBYTE band) const override;
    UWORD GetBandFreqMin(UBYTE band) const override;
    UWORD GetBandFreqMax(UBYTE band) const override;
    bool GetBandBypassed(UBYTE band) const override;
    UWORD GetBandPassFreq() const override;
    bool GetBandPass() const override;
    bool GetFullyBypassed() const override;

    void WriteBandGain(UBYTE BandIndex, GAIN Gain) override;
    void WriteBandFreq(UBYTE BandIndex, UWORD Freq) override;
    void WriteBandWidthIndex(UBYTE BandIndex, UWORD WidthIndex) override;
    void WriteBandFreqRange(UBYTE BandIndex, UWORD FreqMin, UWORD FreqMax) override;
    void WriteBandEQType(UBYTE BandIndex, UBYTE Type) override;
    void WriteBandBypassed(UBYTE BandIndex, bool Bypass) override;
    void WriteBandPassFreq(UWORD BandPassFreq) override;
    void WriteBandPass(bool BandPass) override;
    void WriteFullyBypassed(bool Bypass) override;

    /// Called by the net object with a value from the network: stored and
    /// signalled when it differs from the value held.
    void GainFromNetwork(UBYTE band, GAIN gain);
    void FreqFromNetwork(UBYTE band, UWORD freq);
    void WidthFromNetwork(UBYTE band, UWORD width);
    void TypeFromNetwork(UBYTE band, UBYTE type);
    void FreqRangeFromNetwork(UBYTE band, UWORD freqMin, UWORD freqMax);
    void BypassFromNetwork(UBYTE band, bool bypass);
    void BandPassFreqFromNetwork(UWORD freq);
    void BandPassFromNetwork(bool bandPass);
    void FullyBypassedFromNetwork(bool bypass);

    /// Forward to the net object (see cPEQNetObject2); nothing without one.
    void LinkFullyBypassed(const char* objectName, UWORD sourceParameter, bool remove);
    void LinkBand(UBYTE band, const char* objectName, UWORD bypassParameter, UWORD freqRangeParameter,
                  UWORD freqParameter, UWORD widthParameter, UWORD gainParameter, UWORD typeParameter,
                  UWORD bandPassParameter, UWORD bandPassFreqParameter, bool remove, UBYTE defaultBypass,
                  UWORD defaultFreqMin, UWORD defaultFreqMax, UWORD defaultFreq, UWORD defaultWidth,
                  GAIN defaultGain, UBYTE defaultType, UBYTE defaultBandPass, UWORD defaultBandPassFreq);

    /// Deletes the net object under LockRegistry; safe to call twice.
    void DeleteNetObject();
    /// Null before construction made one and after DeleteNetObject.
    cPEQNetObject2* GetNetObject() const;

private:
    /// One value per band, shared by the GUI and delivery threads. Relaxed
    /// order: every value stands alone, and a receiver on the GUI thread
    /// reads a network value only after its signal came through Qt's event
    /// queue.
    template <typename tValue>
    class cBandValues {
    public:
        explicit cBandValues(UBYTE count) : mValues(std::make_unique<std::atomic<tValue>[]>(count)) {}
        tValue Get(UBYTE band) const { return mValues[band].load(std::memory_order_relaxed); }
        void Set(UBYTE band, tValue value) { mValues[band].store(value, std::memory_order_relaxed); }
        /// Stores `value`; true when it differs from the value held before.
        bool Change(UBYTE band, tValue value)
        {
            return mValues[band].exchange(value, std::memory_order_relaxed) != value;
        }

    private:
        std::unique_ptr<std::atomic<tValue>[]> mValues;
    };

    /// Whether `band` is one of this driver's; logged with `operation` when not.
    bool HasBand(UBYTE band, const char* operation) const;

    UBYTE mBands = 0;
    cBandValues<GAIN> mGains;
    cBandValues<UWORD> mFrequencies;
    cBandValues<UWORD> mWidths;
    cBandValues<UBYTE> mTypes;
    cBandValues<bool> mBypassed;
    cBandValues<UWORD> mFreqMinima;
    cBandValues<UWORD> mFreqMaxima;
    std::atomic<UWORD> mBandPassFreq {PEQ_DEFAULT_BAND_PASS_FREQ};
    std::atomic<bool> mBandPass {false};
    std::atomic<bool> mFullyBypassed {false};
};
