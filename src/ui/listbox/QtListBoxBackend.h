#pragma once

#include "gui/models/QQmlVariantListModel.h"
#include "kernel/Types.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class cQtSignalSlotListBoxDriver;

/// A choice between a few device values (a filter slope) in front of QML as
/// a list of texts: row i shows the text of the driver's table index i, and
/// the driver carries the chosen value on the object network. The driver's
/// changes come back as this back end's properties.
/// Threading: GUI thread; the driver's signals from the delivery thread reach
/// driverValueChanged queued.
class cQtListBoxBackend : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QQmlVariantListModel* descriptions READ descriptions CONSTANT)
    Q_PROPERTY(QString currentDescription READ currentDescription NOTIFY currentDescriptionChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QStringList descriptionsStringList READ descriptionsStringList CONSTANT)

public:
    static constexpr UBYTE kReadSignalDivider = 50;

    /// Row i shows descriptions[i] and stands for values[i]; the driver binds
    /// to `netObjectName` at once when one is given.
    cQtListBoxBackend(const char* netObjectName, const QStringList& descriptions, const QList<UBYTE>& values,
                      QObject* parent = nullptr);
    /// Takes the driver's net object off the network first.
    ~cQtListBoxBackend() override;

    /// -1 when the current value is in no row.
    int currentIndex() const;
    QQmlVariantListModel* descriptions() const { return mDescriptionModel; }
    /// The current row's text; empty for no row, and logged past the texts.
    QString currentDescription() const;
    int value() const;
    /// The texts as constructed; AddItem and Clear leave them.
    QStringList descriptionsStringList() const { return mDescriptions; }
    cQtSignalSlotListBoxDriver* GetDriver() const { return mDriver; }

    /// Links parameter `parameter` of `unitName` both ways with the chosen value.
    void LinkToParameter(const char* unitName, UWORD parameter, bool remove, bool sync);
    void AddItem(UBYTE value, const QString& description);
    /// Adds a row whose value is its row number.
    void AddItem(const QString& description);
    void Clear();

public slots:
    void setCurrentIndex(int index);
    void setValue(UBYTE value);
    void driverValueChanged();

signals:
    void currentIndexChanged(int currentIndex);
    void currentDescriptionChanged(const QString& currentDescription);
    void valueChanged(UBYTE value);

private:
    cQtSignalSlotListBoxDriver* mDriver = nullptr; // child
    QQmlVariantListModel* mDescriptionModel = nullptr; // child
    QStringList mDescriptions;
};
