#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

struct sFontColourPair;

/// A named text style that QML binds to: a font and a colour.
/// Threading: GUI thread.
class cTextStyle : public QObject {
    Q_OBJECT
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor colour READ colour WRITE setColour NOTIFY colourChanged)
public:
    /// A copy of the pair's font and colour.
    cTextStyle(const sFontColourPair& pair, QObject* parent);
    cTextStyle(const QFont& font, const QColor& colour, QObject* parent);

    QFont font() const { return mFont; }
    QColor colour() const { return mColour; }

public slots:
    void setFont(QFont Font);
    void setColour(QColor Colour);

signals:
    void fontChanged(QFont Font);
    void colourChanged(QColor Colour);

private:
    QFont mFont;
    QColor mColour;
};
