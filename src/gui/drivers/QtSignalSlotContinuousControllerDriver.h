#pragma once

#include "gui/drivers/ReadSignalDivider.h"
#include "kernel/ContinuousControllerWithDeltaDriver.h"

#include <QObject>
#include <QString>

#include <atomic>

/// One continuous device parameter (a gain, a frequency, a delay time)
/// between QML and the object network: a UWORD code between min and max,
/// seen by QML as the code (`networkValue`) and as a position from 0 to 1
/// (`value`). Encoder steps from the network move it by a law that depends on
/// the range and, for large ranges, on the speed of turning.
///
/// The value is written by QML setters on the GUI thread and by the network
/// on the delivery thread without a lock, so it is atomic; it stands alone,
/// so relaxed ordering is enough.
/// Threading: GUI thread, except the net object's callbacks (delivery thread
/// under the registry mutex, which emit their signals there).
class cQtSignalSlotContinuousControllerDriver : public QObject, public cContinuousControllerWithDeltaDriver {
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY NetObjectNameChanged)
    Q_PROPERTY(float value READ value WRITE SetValue NOTIFY ValuePropertyChanged)
    Q_PROPERTY(int network_value READ networkValue WRITE SetNetworkValue NOTIFY ValuePropertyChanged)
    Q_PROPERTY(int networkValue READ networkValue WRITE SetNetworkValue NOTIFY ValuePropertyChanged)
    Q_PROPERTY(int range READ range NOTIFY rangeChanged)
    Q_PROPERTY(int min READ min NOTIFY rangeChanged)
    Q_PROPERTY(int max READ max NOTIFY rangeChanged)

public:
    static constexpr UBYTE kDefaultReadSignalDivider = 50;

    /// What one delta received from the network does: the value moves by
    /// `steps` in the delta's direction when `move` is set; `remainder` is the
    /// part of a fine turn carried to the next delta.
    struct sDeltaStep {
        bool move = false;
        SWORD remainder = 0;
        int steps = 0;
    };

    /// Binds at once when `netObjectName` is given. The value starts at min.
    cQtSignalSlotContinuousControllerDriver(const char* netObjectName, UWORD min, UWORD max, bool levelType,
                                            UBYTE readSignalDivider, QObject* parent = nullptr);
    /// As created from QML: unbound, range 0 to 65535, no LevelType, divider 50.
    explicit cQtSignalSlotContinuousControllerDriver(QObject* parent = nullptr, const char* netObjectName = nullptr,
                                                     UWORD min = 0, UWORD max = 0xFFFF, bool levelType = false,
                                                     UBYTE readSignalDivider = kDefaultReadSignalDivider);
    ~cQtSignalSlotContinuousControllerDriver() override;

    QString netObjectName() const;
    void setNetObjectName(const QString& name);
    /// The bound object's registered name; null when unbound.
    const char* GetNetObjectName() const { return GetAudioObjectName(); }
    /// Takes the net object off the network; the driver may be bound again.
    void DeleteNetObject();

    float value() const { return GetNormalisedValue(networkValue()); }
    int networkValue() const { return mValue.load(std::memory_order_relaxed); }
    int range() const { return GetRange(); }
    int min() const { return GetMin(); }
    int max() const { return GetMax(); }

    /// The delta law for a range: fine (a value step per few encoder steps,
    /// carrying a remainder) up to 135, accelerated from 136. A zero delta
    /// never moves.
    static sDeltaStep DeltaStep(UWORD range, SWORD remainder, SWORD delta);

    Q_INVOKABLE void setRange(UWORD Min, UWORD Max, bool LevelType);
    Q_INVOKABLE void setValue(float value);
    /// The position of the low 16 bits of `NetworkValue` in the current range.
    Q_INVOKABLE float valueFromNetworkValue(int NetworkValue) const;

    /// Nothing while unbound.
    void LinkRangeFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove) override;
    void LinkValueFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Bidirect) override;
    void LinkRangeTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove) override;
    void LinkValueTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Bidirect) override;
    UBYTE ReadTouched() override { return 0; }
    /// The network form of the value; counts towards the read signal.
    UWORD ReadControllerValue() override;
    SWORD ReadDelta() override { return 0; }
    /// Stores the value as it came and notifies, changed or not.
    void ControllerValueFromNetwork(UWORD value) override;
    void DeltaFromNetwork(SWORD delta) override;
    void SetRange(UWORD min, UWORD max, bool LevelType) override;

public slots:
    /// Stores the network form of `Value` clamped into the range.
    void SetNetworkValue(int Value);
    void setNetworkValue(int Value);
    /// Stores the code at position `Value`; NaN changes nothing.
    void SetValue(float Value);
    void requstDisplayAsConnectedToExternalControl() {}
    void requstDisplayAsDisconnectedFromExternalControl() {}

signals:
    void ControllerValueRead(int Value);
    void ValueChanged(int Value);
    void ValueChanged(float Value);
    void ValuePropertyChanged();
    void NetObjectNameChanged();
    void rangeChanged();

private:
    /// Stores the code when it differs from the stored one, and notifies.
    void StoreChanged(UWORD value);
    void Notify(UWORD value);
    /// Moves the value by `steps` (at least one unit unless at the limit).
    void StepValue(bool up, int steps);

    std::atomic<UWORD> mValue{0};
    cReadSignalDivider mReadSignal;
    /// Delivery thread only.
    SWORD mDeltaRemainder = 0;
};
