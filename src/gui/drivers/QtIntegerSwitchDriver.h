#pragma once

#include "gui/drivers/ReadSignalDivider.h"
#include "kernel/SwitchBaseDriver.h"

#include <QObject>
#include <QString>

#include <atomic>

/// A one-byte choice (an equaliser band type) between QML and the object
/// network: QML sees an int, the network a byte. Bound to a switch object by
/// name; it must be bound before it is linked.
///
/// The value byte is written by QML setters on the GUI thread and by the
/// network on the delivery thread without a lock, so it is atomic; it stands
/// alone, so relaxed ordering is enough.
/// Threading: GUI thread, except ReadSwitchValue and SwitchValueFromNetwork
/// (delivery thread under the registry mutex, which emit their signals there).
class cQtIntegerSwitchDriver : public QObject, public cSwitchBaseDriver {
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY netObjectNameChanged)
    Q_PROPERTY(int integerValue READ value WRITE SetValue NOTIFY ValueChanged)
    Q_PROPERTY(int value READ value WRITE SetValue NOTIFY ValueChanged)

public:
    static constexpr UBYTE kDefaultReadSignalDivider = 50;

    /// Binds at once when `netObjectName` is given.
    cQtIntegerSwitchDriver(const char* netObjectName, UBYTE readSignalDivider, bool actionTick,
                           QObject* parent = nullptr);
    /// As created from QML: unbound, divider 50, ticked once bound.
    explicit cQtIntegerSwitchDriver(QObject* parent = nullptr, const char* netObjectName = nullptr,
                                    UBYTE readSignalDivider = kDefaultReadSignalDivider, bool actionTick = true);
    ~cQtIntegerSwitchDriver() override;

    QString netObjectName() const;
    /// Binds to a new switch object, ticked when `actionTick` is set.
    void setNetObjectName(const QString& name, bool actionTick = true);
    /// Takes the net object off the network; the driver may be bound again.
    void DeleteNetObject();
    /// The value byte, 0 to 255.
    int value() const { return mValue.load(std::memory_order_relaxed); }

    UBYTE ReadSwitchValue() override;
    void SwitchValueFromNetwork(UBYTE value) override;

public slots:
    /// Stores the low eight bits when `Value` differs from the stored byte and
    /// notifies with `Value` as given.
    void setValue(int Value);
    void SetValue(int Value);

signals:
    void SwitchRead(int Value);
    void ValueChanged(int Value);
    void netObjectNameChanged();

private:
    std::atomic<UBYTE> mValue{0};
    cReadSignalDivider mReadSignal;
};
