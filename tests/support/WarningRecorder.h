#pragma once

#include <QStringList>
#include <QtGlobal>

/// Records Qt's warnings (and worse) from every thread while it lives, and
/// passes every message on to the handler it replaced. One at a time.
/// Threading: create and destroy on the test thread; any thread may log.
class cWarningRecorder {
public:
    cWarningRecorder();
    ~cWarningRecorder();
    cWarningRecorder(const cWarningRecorder&) = delete;
    cWarningRecorder& operator=(const cWarningRecorder&) = delete;

    QStringList Warnings() const;

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message);
};
