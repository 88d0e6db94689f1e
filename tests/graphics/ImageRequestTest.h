#pragma once

#include <QObject>

/// One image request over recording painters: the painter each row reaches,
/// the size and name it paints and is cached under, the size rules, and the
/// provider's own answers.
class cImageRequestTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rows_paintOnceAndThenServeTheCache_data();
    void rows_paintOnceAndThenServeTheCache();
    void sizeRules_data();
    void sizeRules();
    void shortenedNames_neverServeAnotherPaintersImage_data();
    void shortenedNames_neverServeAnotherPaintersImage();
    void shortenedNames_areTheCacheNames();
    void realTimeAnalyser_isAFlatUncachedColour_data();
    void realTimeAnalyser_isAFlatUncachedColour();
    void unrecognised_isMagentaAtTheRequestedSizeAndLogged();
};
