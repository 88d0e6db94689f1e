#pragma once

#include "kernel/MeterDisplayDriverBase.h"

#include <QObject>
#include <QString>

#include <atomic>

class cMeterNet;

/// One level meter for QML: its net object applies the ballistics to the
/// readings of a meter source and hands the driver the meter and peak levels
/// (1/256 dB), which the driver shows as positions from 0 to 1 between a
/// bottom and a top level.
///
/// Levels are written on the delivery thread and read by QML; the bounds are
/// written by QML and read on the delivery thread when a level is normalised.
/// Each is atomic and stands alone, so relaxed ordering is enough.
/// Threading: GUI thread, except UpdateMeterValues, SetAttackStep and
/// SetDecayStep (delivery thread under the registry mutex, which emit their
/// signals there).
class cQtSignalSlotMeterDriver : public QObject, public cMeterDisplayDriverBase {
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY netObjectNameChanged)
    Q_PROPERTY(float value READ value NOTIFY FloatValueChanged)
    Q_PROPERTY(GAIN gainValue READ gainValue NOTIFY GainValueChanged)
    Q_PROPERTY(float peak READ peak NOTIFY PeakChanged)
    Q_PROPERTY(GAIN gainPeak READ gainPeak NOTIFY PeakChanged)
    Q_PROPERTY(GAIN bottomOfMeter READ bottomOfMeter WRITE setBottomOfMeter NOTIFY BottomOfMeterChanged)
    Q_PROPERTY(GAIN topOfMeter READ topOfMeter WRITE setTopOfMeter NOTIFY TopOfMeterChanged)
    Q_PROPERTY(GAIN attackStep READ GetAttackStep WRITE setAttackStep NOTIFY attackStepChanged)
    Q_PROPERTY(GAIN decayStep READ GetDecayStep WRITE setDecayStep NOTIFY decayStepChanged)
    Q_PROPERTY(bool noBallistics READ noBallistics WRITE setNoBallistics NOTIFY noBallisticsChanged)

public:
    static constexpr GAIN kDefaultBottom = -15360; // -60 dB
    static constexpr GAIN kDefaultTop = 0;
    static constexpr GAIN kDefaultAttackStep = 0x7FFF; // rises at once
    static constexpr GAIN kDefaultDecayStep = -768;    // 3 dB per reading
    /// The ballistics mode without ballistics: readings are meter and peak.
    static constexpr int kNoBallisticsMode = 1;

    /// Binds at once when `netObjectName` is given. Meter and peak start at 0
    /// with `startAtZero`, else at minus infinity.
    cQtSignalSlotMeterDriver(const char* netObjectName, GAIN bottomOfMeter, GAIN topOfMeter, GAIN attackStep,
                             GAIN decayStep, bool startAtZero, int ballisticsMode, QObject* parent = nullptr);
    /// As created from QML: unbound, -60 dB to 0 dB, instant attack, 3 dB decay.
    explicit cQtSignalSlotMeterDriver(QObject* parent = nullptr, const char* netObjectName = nullptr,
                                      GAIN bottomOfMeter = kDefaultBottom, GAIN topOfMeter = kDefaultTop,
                                      GAIN attackStep = kDefaultAttackStep, GAIN decayStep = kDefaultDecayStep,
                                      bool startAtZero = false, int ballisticsMode = 0);
    ~cQtSignalSlotMeterDriver() override;

    QString netObjectName() const;
    void setNetObjectName(const QString& name);
    /// Takes the net object off the network; the driver may be bound again.
    void DeleteNetObject();
    /// Links the meter to parameter `sourceParameter` of `sourcePath`: as
    /// levels, or as meter and peak when no ballistics is set now.
    void LinkToMeterSource(const char* sourcePath, UWORD sourceParameter, bool remove);

    float value() const { return Normalise(gainValue()); }
    GAIN gainValue() const { return mMeter.load(std::memory_order_relaxed); }
    float peak() const { return Normalise(gainPeak()); }
    GAIN gainPeak() const { return mPeak.load(std::memory_order_relaxed); }
    GAIN bottomOfMeter() const { return mBottom.load(std::memory_order_relaxed); }
    GAIN topOfMeter() const { return mTop.load(std::memory_order_relaxed); }
    bool noBallistics() const { return mNoBallistics; }

    Q_INVOKABLE void resetMeterBallistics();
    /// The position of the 16 bits of `Value` read as a level.
    Q_INVOKABLE float getFloatForUWORD(UWORD Value) const;

    void UpdateMeterValues(GAIN meter, GAIN peak) override;
    /// A step from the network: stored and notified, changed or not.
    void SetAttackStep(GAIN step) override;
    void SetDecayStep(GAIN step) override;

public slots:
    void setBottomOfMeter(GAIN BottomOfMeter);
    void setTopOfMeter(GAIN TopOfMeter);
    void setNoBallistics(bool noBallistics);
    /// Also copied into the bound meter object, under the registry lock.
    void setAttackStep(GAIN step);
    void setDecayStep(GAIN step);

signals:
    void MeterValuesChanged(GAIN NewMeterValue, GAIN NewPeakValue);
    void MeterValuesChanged1();
    void GainValueChanged(GAIN Value);
    void FloatValueChanged(float Value);
    void ValueChanged();
    void PeakChanged();
    void BottomOfMeterChanged(GAIN arg);
    void TopOfMeterChanged(GAIN arg);
    void netObjectNameChanged();
    void attackStepChanged();
    void decayStepChanged();
    void noBallisticsChanged(bool noBallistics);

private:
    /// Calls `set` on the bound meter object under the registry lock, where
    /// the delivery thread uses the steps.
    void CopyIntoMeter(void (cMeterNet::*set)(GAIN), GAIN step);
    /// The level's position from bottom (0) to top (1); 0 when the top is not
    /// above the bottom.
    float Normalise(GAIN level) const;

    std::atomic<GAIN> mMeter{GAIN_MINUS_INFINITY};
    std::atomic<GAIN> mPeak{GAIN_MINUS_INFINITY};
    std::atomic<GAIN> mBottom{kDefaultBottom};
    std::atomic<GAIN> mTop{kDefaultTop};
    bool mNoBallistics = false;
};
