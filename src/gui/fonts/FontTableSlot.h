#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>

/// Where a process-wide font table is kept: built once on the main thread,
/// then read on any thread (the painters run on the engine's image thread),
/// so the table is handed over with release and acquire.
/// Threading: any thread; Publish and Take on the main thread, before the
/// first and after the last reader.
template <typename tTable>
class cFontTableSlot {
public:
    /// The table, or null while none is published.
    const tTable* Find() const { return mTable.load(std::memory_order_acquire); }

    /// The table. Without one the program ends through Qt's fatal message,
    /// which names `sourceFile` (the table's module): every reader that may
    /// not end the program uses Find.
    const tTable* Require(const char* sourceFile) const
    {
        const tTable* table = Find();
        if (table == nullptr) {
            qFatal("%s Cannot use fonts before Init in main e.g. globals", sourceFile);
        }
        return table;
    }

    /// Publishes `table` unless one is there already; then `table` is
    /// dropped and the first stays.
    void Publish(std::unique_ptr<tTable> table)
    {
        tTable* expected = nullptr;
        if (mTable.compare_exchange_strong(expected, table.get(), std::memory_order_acq_rel)) {
            table.release();
        }
    }

    /// Removes the table, if any, and hands it over.
    std::unique_ptr<tTable> Take() { return std::unique_ptr<tTable>(mTable.exchange(nullptr, std::memory_order_acq_rel)); }

private:
    std::atomic<tTable*> mTable {nullptr};
};
