#pragma once

#include "gui/drivers/ReadSignalDivider.h"
#include "kernel/SwitchBaseDriver.h"

#include <QObject>
#include <QString>

#include <atomic>

/// What the QML drivers of a switch object share: the binding by name, the
/// one-byte value the switch object polls, and the read signal. Each derived
/// destructor deletes the net object first, while its overrides still stand.
///
/// The value byte is written by QML setters on the GUI thread and by the
/// network on the delivery thread without a lock, so it is atomic; it stands
/// alone, so relaxed ordering is enough.
/// Threading: GUI thread, except ReadSwitchValue and the network callbacks of
/// the derived drivers (delivery thread under the registry mutex, which emit
/// their signals there).
class cQtSwitchDriverBase : public QObject, public cSwitchBaseDriver {
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY netObjectNameChanged)

public:
    static constexpr UBYTE kDefaultReadSignalDivider = 50;

    QString netObjectName() const;
    /// Binds to a new switch object, ticked when `actionTick` is set (a QML
    /// write sets it).
    void setNetObjectName(const QString& name, bool actionTick = true);
    /// Takes the net object off the network; the driver may be bound again.
    void DeleteNetObject();
    /// The byte as the network carries it.
    UBYTE GetValueByte() const { return mValue.load(std::memory_order_relaxed); }

    /// The value byte; counts towards the read signal.
    UBYTE ReadSwitchValue() override;

signals:
    void SwitchRead(int Value);
    void netObjectNameChanged();

protected:
    cQtSwitchDriverBase(QObject* parent, UBYTE readSignalDivider);
    void SetValueByte(UBYTE value) { mValue.store(value, std::memory_order_relaxed); }

private:
    std::atomic<UBYTE> mValue{0};
    cReadSignalDivider mReadSignal;
};
