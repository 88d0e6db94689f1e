#pragma once

#include "gui/theme/ThemeColourGroups.h"

#include <QColor>
#include <QObject>
#include <QString>

/// The user interface's one table of colours and spacing constants, offered
/// to QML as the singleton Theme. Its values never change after construction,
/// except scaleFactor, which QML may write.
/// Threading: GUI thread; the colours are constant, so the project font table
/// may keep the address of one and read it on any thread.
class cThemeColours : public QObject {
    Q_OBJECT
    Q_PROPERTY(cGRGraphColours grGraphActive MEMBER mGrGraphActive CONSTANT)
    Q_PROPERTY(cGRGraphColours grGraphBypassed MEMBER mGrGraphBypassed CONSTANT)
    Q_PROPERTY(cPEQGraphColours peqGraphActive MEMBER mPeqGraphActive CONSTANT)
    Q_PROPERTY(cPEQGraphColours peqGraphBypassed MEMBER mPeqGraphBypassed CONSTANT)
    Q_PROPERTY(cGraphLineColours graphLine MEMBER mGraphLine CONSTANT)
    Q_PROPERTY(cRotaryColours rotaryColours MEMBER mRotaryColours CONSTANT)
    Q_PROPERTY(QColor mainThemeColour MEMBER mMainThemeColour CONSTANT)
    Q_PROPERTY(QColor peqZeroLineColour MEMBER mPeqZeroLineColour CONSTANT)
    Q_PROPERTY(QColor tftActiveColour MEMBER mTftActiveColour CONSTANT)
    Q_PROPERTY(QColor blockingLayerColour MEMBER mBlockingLayerColour CONSTANT)
    Q_PROPERTY(QColor virtualSoundCheckColour MEMBER mVirtualSoundCheckColour CONSTANT)
    Q_PROPERTY(QColor panIndicatorColour MEMBER mPanIndicatorColour CONSTANT)
    Q_PROPERTY(QColor routingPostColour MEMBER mRoutingPostColour CONSTANT)
    Q_PROPERTY(QColor routingPreColour MEMBER mRoutingPreColour CONSTANT)
    Q_PROPERTY(cLEDColours ledColours MEMBER mLedColours CONSTANT)
    Q_PROPERTY(double scaleFactor MEMBER mScaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(QString productName MEMBER mProductName CONSTANT)
    Q_PROPERTY(double majorSpacing MEMBER mMajorSpacing CONSTANT)
    Q_PROPERTY(double minorSpacing MEMBER mMinorSpacing CONSTANT)
    Q_PROPERTY(double panelGap MEMBER mPanelGap CONSTANT)
    Q_PROPERTY(double maxRoutingBarWidth MEMBER mMaxRoutingBarWidth CONSTANT)
    Q_PROPERTY(cListItemColours listItem MEMBER mListItem CONSTANT)
    Q_PROPERTY(QColor copyColour MEMBER mCopyColour CONSTANT)
    Q_PROPERTY(QColor pasteColour MEMBER mPasteColour CONSTANT)
    Q_PROPERTY(QColor resetColour MEMBER mResetColour CONSTANT)
    Q_PROPERTY(QColor listenColour MEMBER mListenColour CONSTANT)
    Q_PROPERTY(cBankViewColours bankViewColours MEMBER mBankViewColours CONSTANT)
    Q_PROPERTY(QColor formBackgroundColour MEMBER mFormBackgroundColour CONSTANT)
    Q_PROPERTY(int ioCellSize MEMBER mIoCellSize CONSTANT)
    Q_PROPERTY(cAMMColours ammColours MEMBER mAmmColours CONSTANT)
    Q_PROPERTY(double editorScaleFactor MEMBER mEditorScaleFactor CONSTANT)
public:
    /// Every value at its default; makes the colour groups known to the
    /// meta-type system so that QML can read them.
    cThemeColours();

    /// The application's theme (gThemeColours); null, with an error line,
    /// before the application object has created it.
    static cThemeColours* Instance();

    /// The colour that project text style 92 shows, by address: it lives as
    /// long as this object.
    const QColor& VirtualSoundCheckColour() const { return mVirtualSoundCheckColour; }

signals:
    void scaleFactorChanged();

private:
    cGRGraphColours mGrGraphActive {0xFFFFFF, 0xFFFFFF, 0x000000};
    cGRGraphColours mGrGraphBypassed {0xE1E1E1, 0xE1E1E1, 0xE1E1E1};
    cPEQGraphColours mPeqGraphActive {0xFFFF00, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x00FFFF, 0x0000FF, 0xFF0000};
    cPEQGraphColours mPeqGraphBypassed {0x7F7F7F};
    cGraphLineColours mGraphLine;
    cRotaryColours mRotaryColours;
    QColor mMainThemeColour {0xE1, 0xE1, 0xE1};
    QColor mPeqZeroLineColour {0xFF, 0xFF, 0xFF};
    QColor mTftActiveColour {0xF7, 0xAD, 0x34};
    QColor mBlockingLayerColour {0x00, 0x00, 0x00, 128};
    QColor mVirtualSoundCheckColour {0xFF, 0x5A, 0x00};
    QColor mPanIndicatorColour {0xFF, 0x00, 0x00};
    QColor mRoutingPostColour {0xB4, 0x11, 0xCC};
    QColor mRoutingPreColour {0x1E, 0xF0, 0x1E};
    cLEDColours mLedColours;
    double mScaleFactor = 1.0;
    QString mProductName;
    double mMajorSpacing = 25.0;
    double mMinorSpacing = 8.0;
    double mPanelGap = 12.0;
    double mMaxRoutingBarWidth = 16.0;
    cListItemColours mListItem;
    QColor mCopyColour {0x00, 0xFF, 0x00};
    QColor mPasteColour {0x00, 0x00, 0xFF};
    QColor mResetColour {0xFF, 0x00, 0x00};
    QColor mListenColour {0xFF, 0xFF, 0x00};
    cBankViewColours mBankViewColours;
    QColor mFormBackgroundColour {0x82, 0x82, 0x82};
    // Nothing reads these two; they start at neutral values rather than at
    // whatever the memory held.
    int mIoCellSize = 0;
    cAMMColours mAmmColours;
    double mEditorScaleFactor = 1.0;
};

/// The application's theme; null until the application object sets it, then
/// kept for the rest of the run (QML engines hold it to their end).
extern cThemeColours* gThemeColours;
