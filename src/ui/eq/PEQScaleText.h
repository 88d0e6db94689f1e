#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

/// One label of an equaliser graph's grid: its text and where it stands, in
/// pixels. Both are fixed at creation.
/// Threading: GUI thread.
class cPEQScaleText : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString scaleText READ GetScaleText NOTIFY scaleTextChanged)
    Q_PROPERTY(QPointF position READ GetPosition NOTIFY positionChanged)

public:
    cPEQScaleText(const QString& text, const QPointF& position, QObject* parent = nullptr);

    QString GetScaleText() const { return mText; }
    QPointF GetPosition() const { return mPosition; }

signals:
    // Declared for QML's bindings; the values never change.
    void positionChanged();
    void scaleTextChanged();

private:
    QString mText;
    QPointF mPosition;
};
