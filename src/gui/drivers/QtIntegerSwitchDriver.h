#pragma once

#include "gui/drivers/QtSwitchDriverBase.h"

/// A one-byte choice (an equaliser band type) between QML and the object
/// network: QML sees an int, the network a byte. Bound to a switch object by
/// name; it must be bound before it is linked.
/// Threading: as cQtSwitchDriverBase; SwitchValueFromNetwork on the delivery
/// thread.
class cQtIntegerSwitchDriver : public cQtSwitchDriverBase {
    Q_OBJECT
    Q_PROPERTY(int integerValue READ value WRITE SetValue NOTIFY ValueChanged)
    Q_PROPERTY(int value READ value WRITE SetValue NOTIFY ValueChanged)

public:
    /// Binds at once when `netObjectName` is given.
    cQtIntegerSwitchDriver(const char* netObjectName, UBYTE readSignalDivider, bool actionTick,
                           QObject* parent = nullptr);
    /// As created from QML: unbound, divider 50, ticked once bound.
    explicit cQtIntegerSwitchDriver(QObject* parent = nullptr, const char* netObjectName = nullptr,
                                    UBYTE readSignalDivider = kDefaultReadSignalDivider, bool actionTick = true);
    /// Takes the net object off the network while this driver still stands.
    ~cQtIntegerSwitchDriver() override;

    /// The value byte, 0 to 255.
    int value() const { return GetValueByte(); }

    void SwitchValueFromNetwork(UBYTE value) override;

public slots:
    /// Stores the low eight bits when `Value` differs from the stored byte and
    /// notifies with `Value` as given.
    void setValue(int Value);
    void SetValue(int Value);

signals:
    void ValueChanged(int Value);
};
