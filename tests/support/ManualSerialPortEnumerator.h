#pragma once

#include "common/platform/SerialPortEnumerator.h"

#include <QMutex>

/// A port enumerator whose ports the test sets; the Narlo identity filter of
/// the base class applies to them as to the system's.
/// Threading: any thread; guarded by mLock (the link lists ports on the
/// delivery thread while a test changes them).
class cManualSerialPortEnumerator : public cSerialPortEnumerator {
public:
    QList<sSerialPortInfo> availablePorts() const override;
    void setPorts(const QList<sSerialPortInfo>& ports);
    /// How often the ports have been listed.
    int listings() const;

    /// A port record with a Narlo device's identity.
    static sSerialPortInfo narloPort(const QString& portName, const QString& systemLocation = {});

private:
    mutable QMutex mLock;
    QList<sSerialPortInfo> mPorts; // guarded by mLock
    mutable int mListings = 0;     // guarded by mLock
};
