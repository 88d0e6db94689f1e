/*
 * Checks that a text style keeps its own copies of the font and colour it was built from, and
 * emits a change signal only when a setter is given a new value.
 */
#include "gui/TextStyleTest.h"

#include "gui/fonts/FontColourPair.h"
#include "gui/fonts/ScaledFont.h"
#include "gui/fonts/TextStyle.h"

#include <QSignalSpy>
#include <QTest>

void cTextStyleTest::construction_copiesThePair()
{
    sScaledFont font(QFont(QStringLiteral("Arial"), 12), 1.0f);
    QColor colour(10, 20, 30);
    QObject parent;
    // The pair holds pointers to the local font and colour, which are changed below.
    auto* style = new cTextStyle(sFontColourPair {&font, &colour}, &parent);
    colour = Qt::red;
    font.mFont.setPointSize(30);
    // The style still shows the values from construction time, so it copied them instead of
    // reading through the pointers.
    QCOMPARE(style->colour(), QColor(10, 20, 30));
    QCOMPARE(style->font().pointSize(), 12);
    QCOMPARE(style->parent(), &parent);
}

void cTextStyleTest::setColour_signalsOnlyAChange()
{
    // No parent is given, so the stack object owns nothing else and no parent deletes it.
    cTextStyle style(QFont(), QColor(10, 20, 30), nullptr);
    QSignalSpy changed(&style, &cTextStyle::colourChanged);
    QVERIFY(changed.isValid());
    // Setting the value already held must leave the spy empty.
    style.setColour(QColor(10, 20, 30));
    QCOMPARE(changed.count(), 0);
    style.setColour(QColor(40, 50, 60));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QColor>(), QColor(40, 50, 60));
    // Reading through the meta-object property must give the same value as the setter received.
    QCOMPARE(style.property("colour").value<QColor>(), QColor(40, 50, 60));
}

void cTextStyleTest::setFont_signalsOnlyAChange()
{
    const QFont twelve(QStringLiteral("Arial"), 12);
    const QFont fourteen(QStringLiteral("Arial"), 14);
    cTextStyle style(twelve, QColor(), nullptr);
    QSignalSpy changed(&style, &cTextStyle::fontChanged);
    QVERIFY(changed.isValid());
    // The same font passed again must not count as a change.
    style.setFont(twelve);
    QCOMPARE(changed.count(), 0);
    style.setFont(fourteen);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QFont>(), fourteen);
}
