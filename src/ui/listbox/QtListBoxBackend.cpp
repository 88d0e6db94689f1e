/*
 * Presents a list-box driver to QML. The descriptions fill a list model row by row, and setters
 * and link calls go straight to the driver. The driver's value and index signals both arrive at
 * driverValueChanged, which emits the index, text and value together whichever of them changed.
 */
#include "ui/listbox/QtListBoxBackend.h"

#include "gui/drivers/QtSignalSlotListBoxDriver.h"
#include "kernel/Log.h"

cQtListBoxBackend::cQtListBoxBackend(const char* netObjectName, const QStringList& descriptions,
                                     const QList<UBYTE>& values, QObject* parent)
    : QObject(parent)
    , mDriver(new cQtSignalSlotListBoxDriver(this, netObjectName, values, kReadSignalDivider))
    , mDescriptionModel(new QQmlVariantListModel(this))
    , mDescriptions(descriptions)
{
    for (const QString& description : descriptions) {
        mDescriptionModel->append(description);
    }
    connect(mDriver, &cQtSignalSlotListBoxDriver::ValueChanged, this, &cQtListBoxBackend::driverValueChanged);
    connect(mDriver, &cQtSignalSlotListBoxDriver::CurrentIndexChanged, this, &cQtListBoxBackend::driverValueChanged);
}

cQtListBoxBackend::~cQtListBoxBackend()
{
    // Before anything of this back end goes: the delivery thread may be
    // calling the driver, whose signals come here.
    mDriver->DeleteNetObject();
}

int cQtListBoxBackend::currentIndex() const
{
    return mDriver->currentIndex();
}

QString cQtListBoxBackend::currentDescription() const
{
    const int index = currentIndex();
    if (index < 0) {
        return QString();
    }
    if (index >= mDescriptionModel->count()) {
        LOG_ERROR("List box index out of range");
        return QString();
    }
    return mDescriptionModel->get(index).toString();
}

int cQtListBoxBackend::value() const
{
    return mDriver->value();
}

void cQtListBoxBackend::LinkToParameter(const char* unitName, UWORD parameter, bool remove, bool sync)
{
    mDriver->LinkValueFrom(unitName, parameter, remove, sync, true);
}

void cQtListBoxBackend::AddItem(UBYTE value, const QString& description)
{
    // The driver value and the model row are appended together, so row i keeps matching value i.
    mDriver->AppendValue(value);
    mDescriptionModel->append(description);
}

void cQtListBoxBackend::AddItem(const QString& description)
{
    // With two rows already present, the new row gets the value 2.
    AddItem(UBYTE(mDescriptionModel->count()), description);
}

void cQtListBoxBackend::Clear()
{
    // Clears the driver values and the texts together, so rows and values stay paired.
    mDriver->ClearValueList();
    mDescriptionModel->clear();
}

void cQtListBoxBackend::setCurrentIndex(int index)
{
    mDriver->SetCurrentIndex(index);
}

void cQtListBoxBackend::setValue(UBYTE value)
{
    mDriver->SetValue(value);
}

void cQtListBoxBackend::driverValueChanged()
{
    // Emitted in this order for any driver change, so QML receives the index before the text and
    // the value.
    emit currentIndexChanged(currentIndex());
    emit currentDescriptionChanged(currentDescription());
    emit valueChanged(UBYTE(value()));
}
