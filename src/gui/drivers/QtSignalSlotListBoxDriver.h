#pragma once

#include "gui/drivers/QtSwitchDriverBase.h"
#include "kernel/Locks.h"

#include <QList>
#include <QMutex>

#include <atomic>
#include <vector>

/// A choice from a short list between a list-box back end and the object
/// network: the network carries the chosen entry's one-byte code, the driver
/// keeps the table from list index to code. Encoder steps from the network
/// move a position in 8.8 fixed point through the list, scaled so that a
/// sweep over the whole list takes about the same turn whatever its length.
///
/// The table is guarded by mTableLock, since the back end may change it while
/// the delivery thread looks codes up. The position, like the value, is
/// written from both threads without a lock, so it is atomic; relaxed
/// ordering, as a reader needs only some recent value.
/// Threading: as cQtSwitchDriverBase; SwitchValueFromNetwork and
/// SwitchDeltaFromNetwork on the delivery thread.
class cQtSignalSlotListBoxDriver : public cQtSwitchDriverBase {
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE SetCurrentIndex NOTIFY CurrentIndexChanged)
    Q_PROPERTY(int Value READ value WRITE SetValue NOTIFY ValueChanged)

public:
    /// Index i of the table holds values[i]; then index 0 is selected and,
    /// when `netObjectName` is given, the driver binds (always ticked).
    cQtSignalSlotListBoxDriver(QObject* parent, const char* netObjectName, const QList<UBYTE>& values,
                               UBYTE readSignalDivider);
    /// Takes the net object off the network before the table goes.
    ~cQtSignalSlotListBoxDriver() override;

    /// The bound object's registered name; null when unbound.
    const char* GetNetObjectName() const { return GetAudioObjectName(); }

    /// The smallest index holding the current code; -1 when none does.
    int currentIndex() const { return IndexOf(GetValueByte()); }
    int value() const { return GetValueByte(); }
    /// The list position, index times 256 plus the fraction deltas add.
    UWORD GetPosition() const { return mPosition.load(std::memory_order_relaxed); }
    int GetNumberOfValues() const;

    /// Empties the table; the value and the position stay.
    void ClearValueList();
    /// Adds the code under the next index.
    void AppendValue(UBYTE code);

    /// Takes the code whether or not the table holds it, and notifies.
    void SwitchValueFromNetwork(UBYTE value) override;
    void SwitchDeltaFromNetwork(SWORD delta) override;

public slots:
    /// Selects the code at `Index` (0 when there is none) and notifies with
    /// CurrentIndexChanged when the code changed.
    void SetCurrentIndex(int Index);
    /// Selects `arg` when the table holds it and it is not current, and
    /// notifies with ValueChanged.
    void SetValue(UBYTE arg);

signals:
    void ValueChanged(int Value);
    void CurrentIndexChanged();

private:
    /// The smallest index holding `code`, or -1.
    int IndexOf(UBYTE code) const;
    /// The code at `index`, or 0 when there is none.
    UBYTE CodeAt(int index) const;
    /// Stores the code and the position of its index.
    void Select(UBYTE code);

    mutable QMutex mTableLock;
    std::vector<UBYTE> mTable; // guarded by mTableLock
    std::atomic<UWORD> mPosition{0};
};
