#pragma once

#include "gui/drivers/QtSwitchDriverBase.h"

/// An on/off value (mute, polarity, filter in/out, gang) between QML and the
/// object network: QML sees a bool, the network a byte. Bound to a switch
/// object by name; a QML change reaches the listeners on the next tick, a
/// network value reaches QML through valueChanged.
/// Threading: as cQtSwitchDriverBase; SwitchValueFromNetwork on the delivery
/// thread.
class cQtBooleanSwitchDriver : public cQtSwitchDriverBase {
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)

public:
    /// Binds at once when `netObjectName` is given.
    cQtBooleanSwitchDriver(const char* netObjectName, UBYTE readSignalDivider, bool actionTick,
                           QObject* parent = nullptr);
    /// As created from QML: unbound, divider 50, ticked once bound.
    explicit cQtBooleanSwitchDriver(QObject* parent = nullptr, const char* netObjectName = nullptr,
                                    UBYTE readSignalDivider = kDefaultReadSignalDivider, bool actionTick = true);
    /// Takes the net object off the network while this driver still stands.
    ~cQtBooleanSwitchDriver() override;

    /// Any byte but 0 reads true (2 to 255 are logged as bad conversions).
    bool value() const;

    /// Nothing while unbound.
    void LinkValueFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Sync, bool Bidirect) override;
    void LinkValueTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Sync, bool Bidirect) override;
    void SwitchValueFromNetwork(UBYTE value) override;

public slots:
    void setValue(bool Value);

signals:
    void valueChanged(bool Value);
    void ValuePropertyChanged();

private:
    /// Stores the byte and notifies when it differs from the stored one.
    void Store(UBYTE value);
};
