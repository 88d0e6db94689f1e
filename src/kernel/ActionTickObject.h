#pragma once

#include <QObject>

/// Owns the 20 ms precise timer on the action-tick thread and hands each
/// expiry to its driver.
/// Threading: owner thread ("ActionTickThread").
class cActionTickObject : public QObject {
    Q_OBJECT
public:
    explicit cActionTickObject(QObject* driver);
    ~cActionTickObject() override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QObject* mDriver = nullptr;
    int mTimerId = 0;
};
