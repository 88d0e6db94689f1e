#pragma once

#include "gui/fonts/TextStyle.h"

#include <QObject>
#include <QString>

/// The named text styles offered to QML as the singleton Fonts, each a font
/// and a colour that QML binds to. Seven styles copy project text styles, so
/// the project font table must exist before one is built.
/// Threading: GUI thread.
class cFontStyles : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString defaultFontFamily READ defaultFontFamily CONSTANT)
    Q_PROPERTY(cTextStyle* title MEMBER mTitle CONSTANT)
    Q_PROPERTY(cTextStyle* subtitle MEMBER mSubtitle CONSTANT)
    Q_PROPERTY(cTextStyle* body MEMBER mBody CONSTANT)
    Q_PROPERTY(cTextStyle* label MEMBER mLabel CONSTANT)
    Q_PROPERTY(cTextStyle* valueWidgetLabel MEMBER mValueWidgetLabel CONSTANT)
    Q_PROPERTY(cTextStyle* value MEMBER mValue CONSTANT)
    Q_PROPERTY(cTextStyle* tabActive MEMBER mTabActive CONSTANT)
    Q_PROPERTY(cTextStyle* tabInactive MEMBER mTabInactive CONSTANT)
    Q_PROPERTY(cTextStyle* momentaryButtonOff MEMBER mMomentaryButtonOff CONSTANT)
    Q_PROPERTY(cTextStyle* momentaryButtonOn MEMBER mMomentaryButtonOn CONSTANT)
    Q_PROPERTY(cTextStyle* momentaryButtonDisabled MEMBER mMomentaryButtonDisabled CONSTANT)
    Q_PROPERTY(cTextStyle* latchingButtonOff MEMBER mLatchingButtonOff CONSTANT)
    Q_PROPERTY(cTextStyle* latchingButtonOn MEMBER mLatchingButtonOn CONSTANT)
    Q_PROPERTY(cTextStyle* latchingButtonDisabled MEMBER mLatchingButtonDisabled CONSTANT)
    Q_PROPERTY(cTextStyle* highlightWidget MEMBER mHighlightWidget CONSTANT)
    Q_PROPERTY(cTextStyle* listItemNormal MEMBER mListItemNormal CONSTANT)
    Q_PROPERTY(cTextStyle* listItemTouched MEMBER mListItemTouched CONSTANT)
    Q_PROPERTY(cTextStyle* listItemSelected MEMBER mListItemSelected CONSTANT)
    Q_PROPERTY(cTextStyle* keyboardKey MEMBER mKeyboardKey CONSTANT)
    Q_PROPERTY(cTextStyle* altKeyboardKey MEMBER mAltKeyboardKey CONSTANT)
public:
    /// Builds the 20 styles; inline fonts take pixel sizes truncated from
    /// their sizes times `scale`. Needs cProjectFontManager::Init first.
    explicit cFontStyles(double scale);

    /// The program's styles (gFontStyles); null, with an error line, when
    /// none was built.
    static cFontStyles* Instance();

    QString defaultFontFamily() const;

private:
    cTextStyle* mTitle = nullptr;
    cTextStyle* mSubtitle = nullptr;
    cTextStyle* mBody = nullptr;
    cTextStyle* mLabel = nullptr;
    cTextStyle* mValueWidgetLabel = nullptr;
    cTextStyle* mValue = nullptr;
    cTextStyle* mTabActive = nullptr;
    cTextStyle* mTabInactive = nullptr;
    cTextStyle* mMomentaryButtonOff = nullptr;
    cTextStyle* mMomentaryButtonOn = nullptr;
    cTextStyle* mMomentaryButtonDisabled = nullptr;
    cTextStyle* mLatchingButtonOff = nullptr;
    cTextStyle* mLatchingButtonOn = nullptr;
    cTextStyle* mLatchingButtonDisabled = nullptr;
    cTextStyle* mHighlightWidget = nullptr;
    cTextStyle* mListItemNormal = nullptr;
    cTextStyle* mListItemTouched = nullptr;
    cTextStyle* mListItemSelected = nullptr;
    cTextStyle* mKeyboardKey = nullptr;
    cTextStyle* mAltKeyboardKey = nullptr;
};

/// The program's text styles; nothing in this program builds them, so it
/// stays null and QML's Fonts is null.
extern cFontStyles* gFontStyles;
