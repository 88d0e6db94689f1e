/*
 * Declares the text-style tests. The constructor and destructor are defined out of line because
 * mTheme holds a cThemeColours that is only forward-declared here.
 */
#pragma once

#include <QObject>

#include <memory>

class cThemeColours;

/// The named text styles QML binds to.
class cFontStylesTest : public QObject {
    Q_OBJECT
public:
    cFontStylesTest();
    ~cFontStylesTest() override;

private slots:
    void init();
    void cleanup();

    void instance_withoutStyles_logsAndIsNull();
    void inlineStyles_truncateTheirScaledPixelSizes_data();
    void inlineStyles_truncateTheirScaledPixelSizes();
    void projectStyles_copyTheProjectTable_data();
    void projectStyles_copyTheProjectTable();
    void styles_areChildrenWithTheDefaultFamily();

private:
    std::unique_ptr<cThemeColours> mTheme;
};
