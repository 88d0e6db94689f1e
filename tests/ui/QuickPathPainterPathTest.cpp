/*
 * Checks QQuickPathPainterPath, a path element that draws the QPainterPath held by a
 * QPainterPathWrapper. Setting a wrapper sends pathChanged and changed once each. A later change
 * of the wrapper's path sends only changed, and setting the same wrapper or the same path again
 * sends nothing. The element stops listening to a wrapper it has left or that has been deleted,
 * and it keeps its last path. It appends that path to a QML path with a joining line.
 */
#include "ui/QuickPathPainterPathTest.h"

#include "ui/eq/PainterPathWrapper.h"
#include "ui/eq/QuickPathPainterPath.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A closed triangle: from the origin along x to (size, 0), then to (0, size), and closeSubpath
// adds the line back to (0, 0).
QPainterPath Triangle(double size)
{
    QPainterPath path(QPointF(0, 0));
    path.lineTo(size, 0);
    path.lineTo(0, size);
    path.closeSubpath();
    return path;
}

} // namespace

void cQuickPathPainterPathTest::setPath_followsTheWrapper()
{
    QPainterPathWrapper wrapper;
    wrapper.SetPath(Triangle(10));
    QQuickPathPainterPath element;
    QSignalSpy pathChanged(&element, &QQuickPathPainterPath::pathChanged);
    QSignalSpy changed(&element, &QQuickPathElement::changed);

    element.setPath(&wrapper);
    QCOMPARE(element.GetPath(), &wrapper);
    QCOMPARE(element.GetPainterPath(), Triangle(10));
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(changed.count(), 1);

    wrapper.SetPath(Triangle(20));
    QCOMPARE(element.GetPainterPath(), Triangle(20));
    QCOMPARE(changed.count(), 2);
    // A change inside the wrapper is not a new wrapper, so pathChanged stays at 1.
    QCOMPARE(pathChanged.count(), 1);
}

void cQuickPathPainterPathTest::setPath_samePathIsNotAnnouncedAgain()
{
    QPainterPathWrapper wrapper;
    QQuickPathPainterPath element;
    element.setPath(&wrapper);
    wrapper.SetPath(Triangle(10));
    // The spies are made after the setup, so only the repeated path and wrapper are counted.
    QSignalSpy changed(&element, &QQuickPathElement::changed);
    QSignalSpy pathChanged(&element, &QQuickPathPainterPath::pathChanged);

    wrapper.SetPath(Triangle(10));
    element.setPath(&wrapper);

    QCOMPARE(changed.count(), 0);
    QCOMPARE(pathChanged.count(), 0);
}

void cQuickPathPainterPathTest::setPath_anotherWrapperLeavesTheOldUnheard()
{
    QPainterPathWrapper first;
    QPainterPathWrapper second;
    second.SetPath(Triangle(5));
    QQuickPathPainterPath element;
    element.setPath(&first);

    element.setPath(&second);
    // A change in the old wrapper must not reach the element.
    first.SetPath(Triangle(30));

    QCOMPARE(element.GetPainterPath(), Triangle(5));
}

void cQuickPathPainterPathTest::deletedWrapper_isForgotten()
{
    auto wrapper = std::make_unique<QPainterPathWrapper>();
    wrapper->SetPath(Triangle(10));
    QQuickPathPainterPath element;
    element.setPath(wrapper.get());

    wrapper.reset();
    element.updatePathFromWrapper();

    QCOMPARE(element.GetPath(), nullptr);
    // The last path stays after the wrapper is gone.
    QCOMPARE(element.GetPainterPath(), Triangle(10));
}

void cQuickPathPainterPathTest::addToPath_joinsWithALine()
{
    QPainterPathWrapper wrapper;
    wrapper.SetPath(Triangle(10));
    QQuickPathPainterPath element;
    element.setPath(&wrapper);
    QPainterPath path(QPointF(-5, -5));
    path.lineTo(-5, 0);

    // The end of the given path, (-5, 0), is joined to the triangle's start by a line, and the
    // closing side comes out as a plain lineTo back to (0, 0).
    element.addToPath(path, QQuickPathData());

    QPainterPath expected(QPointF(-5, -5));
    expected.lineTo(-5, 0);
    expected.lineTo(0, 0);
    expected.lineTo(10, 0);
    expected.lineTo(0, 10);
    expected.lineTo(0, 0);
    QCOMPARE(path, expected);
}
