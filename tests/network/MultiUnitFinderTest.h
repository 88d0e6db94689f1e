#pragma once

#include <QObject>

#include <memory>

class cMultiUnitFinder;

/// The list of units seen, driven by direct calls and ticks: what it
/// accepts, when it reports units found and lost, its cap, and the
/// process-wide finder.
class cMultiUnitFinderTest : public QObject {
    Q_OBJECT
public:
    cMultiUnitFinderTest();
    ~cMultiUnitFinderTest() override;

private slots:
    void init();
    void cleanup();

    void parseAnnouncement_acceptsOnlyWholeAnnouncementsOfRegisteredNames_data();
    void parseAnnouncement_acceptsOnlyWholeAnnouncementsOfRegisteredNames();
    void announcement_writtenByFindMe_readsBackTheSameNames();
    void unitSeen_isFoundOnceAndLostOnTheFifthTickAfterTheLastSighting();
    void unitsAtTwoAddresses_areTwoUnits();
    void seenList_holds256UnitsUntilOneExpires();
    void removeFinder_reportsItsUnitsLostAndForgetsTheName();
    void slots_mayCallBackIntoTheFinder();
    void lookups_findUnitsByName();
    void installedFinder_resolvesUnitNamesUntilDeleted();

private:
    std::unique_ptr<cMultiUnitFinder> mFinder;
};
