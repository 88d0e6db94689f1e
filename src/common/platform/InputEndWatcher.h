#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

/// Tells when the process's standard input ends, i.e. its writer has closed
/// it; whatever arrives before that is read and dropped. Lets a test that
/// started the program close it at a moment of its choosing.
/// Threading: owner thread; served by its event loop.
class cInputEndWatcher : public QObject {
    Q_OBJECT
public:
    explicit cInputEndWatcher(QObject* parent = nullptr);
    ~cInputEndWatcher() override;

signals:
    /// Emitted once, when standard input reaches its end or cannot be read.
    void ended();

private:
    void onReadable();

    std::unique_ptr<QSocketNotifier> mNotifier;
};
