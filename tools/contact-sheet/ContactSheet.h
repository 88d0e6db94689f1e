#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

/// One image of the sheet: what it is called and how it is painted.
struct sSheetEntry {
    QString mLabel;
    std::function<QImage()> mPaint;
};

/// A painter family: a heading over its images.
struct sSheetSection {
    QString mHeading;
    std::vector<sSheetEntry> mEntries;
};

/// Lays the sections out one under the other, each image over a checkerboard
/// (so that transparency and black both show) with its label below; a null
/// image shows as "null".
/// Threading: GUI thread (draws text).
namespace nContactSheet {

/// The image the image provider answers for `identifier` at `size`, labelled
/// with the identifier.
sSheetEntry Provider(const QString& identifier, const QSize& size);
/// An image painted by a painter no identifier reaches.
sSheetEntry Direct(const QString& label, std::function<QImage()> paint);

/// Every family and variant, in the order the sheet shows them.
std::vector<sSheetSection> Sections();

QImage Render(const std::vector<sSheetSection>& sections);

} // namespace nContactSheet
