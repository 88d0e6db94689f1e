#pragma once

#include "gui/drivers/ReadSignalDivider.h"
#include "kernel/SwitchBaseDriver.h"

#include <QObject>
#include <QString>

#include <atomic>

/// An on/off value (mute, polarity, filter in/out, gang) between QML and the
/// object network: QML sees a bool, the network a byte. Bound to a switch
/// object by name; a QML change reaches the listeners on the next tick, a
/// network value reaches QML through valueChanged.
///
/// The value byte is written by QML setters on the GUI thread and by the
/// network on the delivery thread without a lock, so it is atomic; it stands
/// alone, so relaxed ordering is enough.
/// Threading: GUI thread, except ReadSwitchValue and SwitchValueFromNetwork
/// (delivery thread under the registry mutex, which emit their signals there).
class cQtBooleanSwitchDriver : public QObject, public cSwitchBaseDriver {
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY netObjectNameChanged)
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)

public:
    static constexpr UBYTE kDefaultReadSignalDivider = 50;

    /// Binds at once when `netObjectName` is given.
    cQtBooleanSwitchDriver(const char* netObjectName, UBYTE readSignalDivider, bool actionTick,
                           QObject* parent = nullptr);
    /// As created from QML: unbound, divider 50, ticked once bound.
    explicit cQtBooleanSwitchDriver(QObject* parent = nullptr, const char* netObjectName = nullptr,
                                    UBYTE readSignalDivider = kDefaultReadSignalDivider, bool actionTick = true);
    ~cQtBooleanSwitchDriver() override;

    QString netObjectName() const;
    /// Binds to a new switch object, ticked when `actionTick` is set.
    void setNetObjectName(const QString& name, bool actionTick = true);
    /// Takes the net object off the network; the driver may be bound again.
    void DeleteNetObject();
    /// Any byte but 0 reads true (2 to 255 are logged as bad conversions).
    bool value() const;
    /// The byte as the network carries it.
    UBYTE GetValueByte() const { return mValue.load(std::memory_order_relaxed); }

    /// Nothing while unbound.
    void LinkValueFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Sync, bool Bidirect) override;
    void LinkValueTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Sync, bool Bidirect) override;
    UBYTE ReadSwitchValue() override;
    void SwitchValueFromNetwork(UBYTE value) override;

public slots:
    void setValue(bool Value);

signals:
    void SwitchRead(int Value);
    void valueChanged(bool Value);
    void ValuePropertyChanged();
    void netObjectNameChanged();

private:
    /// Stores the byte and notifies when it differs from the stored one.
    void Store(UBYTE value);

    std::atomic<UBYTE> mValue{0};
    cReadSignalDivider mReadSignal;
};
