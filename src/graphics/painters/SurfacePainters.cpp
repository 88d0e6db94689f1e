#include "graphics/painters/BasicGraphicsFactory.h"

#include "graphics/painters/Canvas.h"

QImage cBasicGraphicsFactory::GetBlankImage(QSize size)
{
    return cCanvas::FilledImage(size, QColor(0, 0, 0, 0));
}
