// The painters the image provider reaches whose family is not built yet. Each
// answers as for an identifier it cannot paint: an error line and a null
// image, which the cache counts as a miss. A painter is built by defining it
// in its family's source file and deleting its entry here; its row of the
// dispatch table already calls it.

#include "graphics/painters/BasicGraphicsFactory.h"

#include "kernel/Log.h"

namespace {

QImage NotBuilt(const char* painter, const QString& identifier)
{
    LOG_ERROR("cBasicGraphicsFactory::%s is not built yet, no image for \"%s\"", painter, qPrintable(identifier));
    return QImage();
}

} // namespace

// Meters and scales.
QImage cBasicGraphicsFactory::MeterGradient::GetPixmap(QSize, QString identifier)
{
    return NotBuilt("MeterGradient::GetPixmap", identifier);
}

QImage cBasicGraphicsFactory::GetMeter(QSize, QString identifier)
{
    return NotBuilt("GetMeter", identifier);
}

QImage cBasicGraphicsFactory::GetStereoMeter(QSize, QString identifier)
{
    return NotBuilt("GetStereoMeter", identifier);
}

QImage cBasicGraphicsFactory::GetMeterScaleLabels(QSize, QString identifier)
{
    return NotBuilt("GetMeterScaleLabels", identifier);
}

QImage cBasicGraphicsFactory::GetMeterBorderedBackground(QSize)
{
    return NotBuilt("GetMeterBorderedBackground", QString());
}

QImage cBasicGraphicsFactory::GetCell(QSize, QString identifier)
{
    return NotBuilt("GetCell", identifier);
}

// Faders, slider, pan, rotary and dial, progress bar.
QImage cBasicGraphicsFactory::GetFaderKnob(QSize)
{
    return NotBuilt("GetFaderKnob", QString());
}

QImage cBasicGraphicsFactory::GetFaderBackground(QSize, QString identifier)
{
    return NotBuilt("GetFaderBackground", identifier);
}

QImage cBasicGraphicsFactory::GetSlider(QSize)
{
    return NotBuilt("GetSlider", QString());
}

QImage cBasicGraphicsFactory::GetPan(QSize, QString identifier)
{
    return NotBuilt("GetPan", identifier);
}

QImage cBasicGraphicsFactory::GetRotary(QSize, QString identifier)
{
    return NotBuilt("GetRotary", identifier);
}

QImage cBasicGraphicsFactory::GetRotaryDial(QSize)
{
    return NotBuilt("GetRotaryDial", QString());
}

QImage cBasicGraphicsFactory::GetProgressBar(QSize)
{
    return NotBuilt("GetProgressBar", QString());
}

QImage cBasicGraphicsFactory::GetProgressBarBackground(QSize)
{
    return NotBuilt("GetProgressBarBackground", QString());
}
