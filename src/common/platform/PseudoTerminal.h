#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

/// The master side of a raw-mode pseudo-terminal: what a simulated serial
/// device holds while a program opens slavePath() as its serial port. The
/// master keeps its own descriptor of the slave open, so a program may close
/// and reopen the port without the master seeing a hang-up.
/// Threading: owner thread; input and queued output are served by its event loop.
class cPseudoTerminal : public QObject {
    Q_OBJECT
public:
    explicit cPseudoTerminal(QObject* parent = nullptr);
    ~cPseudoTerminal() override;

    /// Creates the pair; false leaves the reason in errorString().
    [[nodiscard]] bool open();
    void close();
    bool isOpen() const;
    /// The path a program opens, e.g. "/dev/pts/5"; empty while closed.
    QString slavePath() const;
    QString errorString() const;

    /// Every byte the slave side has written so far and not yet read.
    QByteArray readAll();
    /// Queues bytes for the slave side; what the terminal cannot take at once
    /// goes out as the program reads. False when closed or on a write error.
    [[nodiscard]] bool write(const QByteArray& bytes);
    /// Bytes queued by write() and not yet taken by the terminal.
    qint64 bytesToWrite() const;

signals:
    void readyRead();

private:
    bool fail(const char* step);
    bool drainPending();

    int mMasterFd = -1;
    int mSlaveFd = -1;
    QString mSlavePath;
    QString mErrorString;
    QByteArray mPending;
    std::unique_ptr<QSocketNotifier> mReadNotifier;
    std::unique_ptr<QSocketNotifier> mWriteNotifier;
};
