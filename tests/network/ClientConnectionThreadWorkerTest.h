#pragma once

#include <QObject>

/// How an opened link resolves its host, and how an attempt that cannot
/// start ends.
class cClientConnectionThreadWorkerTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void resolveHost_acceptsOnlyDottedIPv4_data();
    void resolveHost_acceptsOnlyDottedIPv4();
    void resolveHost_namesGoThroughTheInstalledUnitFinder_data();
    void resolveHost_namesGoThroughTheInstalledUnitFinder();
    void attempt_toUnresolvedHost_endsAtOnce();
};
