/*
 * Only stores the label's text and position, both given at creation.
 */
#include "ui/eq/PEQScaleText.h"

cPEQScaleText::cPEQScaleText(const QString& text, const QPointF& position, QObject* parent)
    : QObject(parent)
    , mText(text)
    , mPosition(position)
{
}
