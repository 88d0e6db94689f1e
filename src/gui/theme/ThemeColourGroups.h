/*
 * Value types grouping the theme's colours, each a Q_GADGET so that QML reads its members as
 * properties of a copied value instead of a QObject. Every group starts from default member
 * values; the graph groups also have constructors taking QRgb values, which is how cThemeColours
 * builds its active and bypassed variants. Q_DECLARE_METATYPE at the end lets QVariant hold each
 * type, and the theme's constructor registers them at run time.
 */
#pragma once

#include <QColor>
#include <QMetaType>
#include <QObject>

// The small colour groups of the theme: value types copied by value, so that
// QML can write Theme.peqGraphActive.hpfBandColour. Every property is
// read-only; the members carry the defaults of the one theme.
// Threading: values; any thread.

/// The colours and line width of a gain-reduction graph.
class cGRGraphColours {
    // Q_GADGET gives meta-data for the properties without QObject, so the class stays copyable.
    Q_GADGET
    Q_PROPERTY(QColor mainLineColour MEMBER mMainLineColour CONSTANT)
    Q_PROPERTY(double mainLineWidth MEMBER mMainLineWidth CONSTANT)
    Q_PROPERTY(QColor fillColourTop MEMBER mFillColourTop CONSTANT)
    Q_PROPERTY(QColor fillColourBottom MEMBER mFillColourBottom CONSTANT)
public:
    // Leaves the three colours as invalid QColor values; only the line width has a default.
    cGRGraphColours() = default;
    // The line width is not a parameter and stays at 2.0.
    cGRGraphColours(QRgb mainLine, QRgb fillTop, QRgb fillBottom)
        : mMainLineColour(mainLine)
        , mFillColourTop(fillTop)
        , mFillColourBottom(fillBottom)
    {
    }

    QColor mMainLineColour;
    double mMainLineWidth = 2.0;
    QColor mFillColourTop;
    QColor mFillColourBottom;
};

/// The colours of a parametric-EQ graph, one per band kind.
class cPEQGraphColours {
    Q_GADGET
    Q_PROPERTY(QColor overviewColour MEMBER mOverviewColour CONSTANT)
    Q_PROPERTY(QColor hpfBandColour MEMBER mHpfBandColour CONSTANT)
    Q_PROPERTY(QColor lpfBandColour MEMBER mLpfBandColour CONSTANT)
    Q_PROPERTY(QColor sideChainLPFBandColour MEMBER mSideChainLPFBandColour CONSTANT)
    Q_PROPERTY(QColor lfBandColour MEMBER mLfBandColour CONSTANT)
    Q_PROPERTY(QColor lmBandColour MEMBER mLmBandColour CONSTANT)
    Q_PROPERTY(QColor hmBandColour MEMBER mHmBandColour CONSTANT)
    Q_PROPERTY(QColor hfBandColour MEMBER mHfBandColour CONSTANT)
public:
    // All eight colours stay invalid QColor values.
    cPEQGraphColours() = default;
    /// Every colour the same: the bypassed graph.
    explicit cPEQGraphColours(QRgb all)
        : cPEQGraphColours(all, all, all, all, all, all, all, all)
    {
    }
    // Arguments go in declaration order, overview first and hf last, so the active theme's list of
    // eight QRgb values maps one to one onto these members.
    cPEQGraphColours(QRgb overview, QRgb hpf, QRgb lpf, QRgb sideChainLpf, QRgb lf, QRgb lm, QRgb hm, QRgb hf)
        : mOverviewColour(overview)
        , mHpfBandColour(hpf)
        , mLpfBandColour(lpf)
        , mSideChainLPFBandColour(sideChainLpf)
        , mLfBandColour(lf)
        , mLmBandColour(lm)
        , mHmBandColour(hm)
        , mHfBandColour(hf)
    {
    }

    QColor mOverviewColour;
    QColor mHpfBandColour;
    QColor mLpfBandColour;
    QColor mSideChainLPFBandColour;
    QColor mLfBandColour;
    QColor mLmBandColour;
    QColor mHmBandColour;
    QColor mHfBandColour;
};

/// The scale lines of the graphs.
class cGraphLineColours {
    Q_GADGET
    Q_PROPERTY(QColor scaleMajor MEMBER mScaleMajor CONSTANT)
    Q_PROPERTY(QColor scaleMinor MEMBER mScaleMinor CONSTANT)
public:
    // Two dark greys, the major lines brighter than the minor ones.
    QColor mScaleMajor {0x3F, 0x3F, 0x3F};
    QColor mScaleMinor {0x1F, 0x1F, 0x1F};
};

/// The ticks and arc of a rotary control.
class cRotaryColours {
    Q_GADGET
    Q_PROPERTY(QColor tickColour MEMBER mTickColour CONSTANT)
    Q_PROPERTY(QColor arcColour MEMBER mArcColour CONSTANT)
public:
    QColor mTickColour {0x00, 0x00, 0x00};
    QColor mArcColour {0xFF, 0x00, 0x00};
};

/// The colours an LED can show.
class cLEDColours {
    Q_GADGET
    Q_PROPERTY(QColor off MEMBER mOff CONSTANT)
    Q_PROPERTY(QColor red MEMBER mRed CONSTANT)
    Q_PROPERTY(QColor green MEMBER mGreen CONSTANT)
    Q_PROPERTY(QColor yellow MEMBER mYellow CONSTANT)
    Q_PROPERTY(QColor blue MEMBER mBlue CONSTANT)
    Q_PROPERTY(QColor magenta MEMBER mMagenta CONSTANT)
    Q_PROPERTY(QColor cyan MEMBER mCyan CONSTANT)
    Q_PROPERTY(QColor white MEMBER mWhite CONSTANT)
public:
    // Off is black, the same value as mUnselectedColour in the list items.
    QColor mOff {0x00, 0x00, 0x00};
    QColor mRed {0xFF, 0x00, 0x00};
    QColor mGreen {0x00, 0xFF, 0x00};
    QColor mYellow {0xFF, 0xFF, 0x00};
    QColor mBlue {0x00, 0x00, 0xFF};
    QColor mMagenta {0xFF, 0x00, 0xFF};
    QColor mCyan {0x00, 0xFF, 0xFF};
    QColor mWhite {0xFF, 0xFF, 0xFF};
};

/// The borders and fills of list items by state.
class cListItemColours {
    Q_GADGET
    Q_PROPERTY(QColor defaultBorderColour MEMBER mDefaultBorderColour CONSTANT)
    Q_PROPERTY(QColor selectedBorderColour MEMBER mSelectedBorderColour CONSTANT)
    Q_PROPERTY(QColor selectedSpecialNextColour MEMBER mSelectedSpecialNextColour CONSTANT)
    Q_PROPERTY(QColor selectedSpecialColour MEMBER mSelectedSpecialColour CONSTANT)
    Q_PROPERTY(QColor selectedNextColour MEMBER mSelectedNextColour CONSTANT)
    Q_PROPERTY(QColor selectedColour MEMBER mSelectedColour CONSTANT)
    Q_PROPERTY(QColor nextColour MEMBER mNextColour CONSTANT)
    Q_PROPERTY(QColor holdColour MEMBER mHoldColour CONSTANT)
    Q_PROPERTY(QColor inactiveColour MEMBER mInactiveColour CONSTANT)
    Q_PROPERTY(QColor overwriteColour MEMBER mOverwriteColour CONSTANT)
    Q_PROPERTY(QColor unselectedColour MEMBER mUnselectedColour CONSTANT)
    Q_PROPERTY(QColor inactiveBorderColour MEMBER mInactiveBorderColour CONSTANT)
    Q_PROPERTY(QColor recallProgressColour MEMBER mRecallProgressColour CONSTANT)
public:
    QColor mDefaultBorderColour {0xB9, 0xDF, 0xF9};
    QColor mSelectedBorderColour {0x39, 0xB5, 0x4A};
    // Both special colours share one orange value.
    QColor mSelectedSpecialNextColour {0xF1, 0x94, 0x29};
    QColor mSelectedSpecialColour {0xF1, 0x94, 0x29};
    QColor mSelectedNextColour {0xF9, 0xED, 0x32};
    QColor mSelectedColour {0x00, 0xAE, 0xEF};
    QColor mNextColour {0x39, 0xB5, 0x4A};
    QColor mHoldColour {0x0A, 0x5A, 0x78};
    QColor mInactiveColour {0x3C, 0x3C, 0x3C};
    // darker(130) divides the brightness by 1.3, so pure red at 255 ends at about 196.
    QColor mOverwriteColour = QColor(0xFF, 0x00, 0x00).darker(130);
    QColor mUnselectedColour {0x00, 0x00, 0x00};
    QColor mInactiveBorderColour {0x58, 0x59, 0x5B};
    QColor mRecallProgressColour {0x00, 0xFF, 0x00};
};

/// The backgrounds and borders of the bank view.
class cBankViewColours {
    Q_GADGET
    Q_PROPERTY(QColor masterSectionBackground MEMBER mMasterSectionBackground CONSTANT)
    Q_PROPERTY(QColor stripBackground MEMBER mStripBackground CONSTANT)
    Q_PROPERTY(QColor selectedStripBackground MEMBER mSelectedStripBackground CONSTANT)
    Q_PROPERTY(QColor stripBorder MEMBER mStripBorder CONSTANT)
    Q_PROPERTY(QColor geqFaderFlip MEMBER mGeqFaderFlip CONSTANT)
public:
    QColor mMasterSectionBackground {0x7F, 0x7F, 0x7F};
    QColor mStripBackground {0x00, 0x00, 0x00};
    QColor mSelectedStripBackground {0x00, 0xFF, 0x00};
    QColor mStripBorder {0x7F, 0x7F, 0x7F};
    QColor mGeqFaderFlip {0xFF, 0x00, 0x00};
};

/// Four automatic-mix colours.
class cAMMColours {
    Q_GADGET
    Q_PROPERTY(QColor amm1 MEMBER mAmm1 CONSTANT)
    Q_PROPERTY(QColor amm2 MEMBER mAmm2 CONSTANT)
    Q_PROPERTY(QColor amm3 MEMBER mAmm3 CONSTANT)
    Q_PROPERTY(QColor amm4 MEMBER mAmm4 CONSTANT)
public:
    // All four start at the same mid grey.
    QColor mAmm1 {0x7F, 0x7F, 0x7F};
    QColor mAmm2 {0x7F, 0x7F, 0x7F};
    QColor mAmm3 {0x7F, 0x7F, 0x7F};
    QColor mAmm4 {0x7F, 0x7F, 0x7F};
};

// These declarations let QVariant and QML properties carry the groups by value; they work together
// with the qRegisterMetaType calls in the theme constructor.
Q_DECLARE_METATYPE(cGRGraphColours)
Q_DECLARE_METATYPE(cPEQGraphColours)
Q_DECLARE_METATYPE(cGraphLineColours)
Q_DECLARE_METATYPE(cRotaryColours)
Q_DECLARE_METATYPE(cLEDColours)
Q_DECLARE_METATYPE(cListItemColours)
Q_DECLARE_METATYPE(cBankViewColours)
Q_DECLARE_METATYPE(cAMMColours)
