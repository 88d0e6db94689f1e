#pragma once

#include <QQmlIncubationController>

#include <atomic>

/// Lets a test finish what a QML engine creates asynchronously (Qt's own
/// dialogs build parts of themselves that way) when it chooses, instead of
/// between the frames of a render loop that a test does not run. Set it on
/// the engine before anything is loaded; it must outlive the engine.
/// Threading: GUI thread.
class cTestIncubationController : public QQmlIncubationController {
public:
    /// Completes every incubation now pending.
    void FinishAll()
    {
        std::atomic<bool> keepGoing {true};
        incubateWhile(&keepGoing);
    }
};
