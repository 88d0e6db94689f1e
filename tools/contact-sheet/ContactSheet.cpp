/*
 * Turns sections of labelled image painters into one sheet image 1200 pixels wide. Render runs
 * every entry's paint function once through PaintAll, then calls LayOut twice over the painted
 * images. The first call passes no position list and sums section heights to size the sheet. The
 * second collects each image's top-left corner for PaintEntry. Both passes read the same images,
 * so the measured height matches the drawn layout.
 */
#include "contact-sheet/ContactSheet.h"

#include "graphics/factory/ImageRequest.h"
#include "graphics/painters/BasicGraphicsFactory.h"

#include <QFont>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <utility>

namespace {

constexpr int kSheetWidth = 1200;
constexpr int kMargin = 16;
constexpr int kMinimumCellWidth = 150;
constexpr int kLabelHeight = 42;
constexpr int kHeadingHeight = 30;
constexpr int kCheckerSquare = 6;

const QColor kSheetBackground(40, 40, 40);

// Image width plus one margin, never under 150: an 80-wide image gets 150, a 200-wide one 216.
int CellWidth(const QImage& image)
{
    return std::max(kMinimumCellWidth, image.width() + kMargin);
}

// Two greys: an image's transparent pixels show the pattern, black ones do not.
void PaintChecker(QPainter& painter, const QRect& area)
{
    painter.save();
    painter.setClipRect(area);
    for (int y = area.top(); y <= area.bottom(); y += kCheckerSquare) {
        for (int x = area.left(); x <= area.right(); x += kCheckerSquare) {
            // The parity of the square's column plus row, counted from the area's corner, picks
            // the grey, so the top-left square is light; the clip cuts squares that run past the
            // area.
            const bool light = ((x - area.left()) / kCheckerSquare + (y - area.top()) / kCheckerSquare) % 2 == 0;
            painter.fillRect(QRect(x, y, kCheckerSquare, kCheckerSquare),
                             light ? QColor(110, 110, 110) : QColor(80, 80, 80));
        }
    }
    // Restoring drops the clip before later drawing.
    painter.restore();
}

struct sPaintedEntry {
    QString mLabel;
    QImage mImage;
};

struct sPaintedSection {
    QString mHeading;
    std::vector<sPaintedEntry> mEntries;
};

// Runs each paint function exactly once; both layout passes and the drawing reuse these images.
std::vector<sPaintedSection> PaintAll(const std::vector<sSheetSection>& sections)
{
    std::vector<sPaintedSection> painted;
    for (const sSheetSection& section : sections) {
        sPaintedSection images {section.mHeading, {}};
        for (const sSheetEntry& entry : section.mEntries) {
            images.mEntries.push_back({entry.mLabel, entry.mPaint()});
        }
        painted.push_back(std::move(images));
    }
    return painted;
}

// Where each image of a section goes: rows from left to right, wrapped at
// the sheet's width. Returns the height the section takes.
int LayOut(const sPaintedSection& section, int top, std::vector<QPoint>* positions)
{
    int x = kMargin;
    int y = top + kHeadingHeight;
    int rowHeight = 0;
    for (const sPaintedEntry& entry : section.mEntries) {
        const int width = CellWidth(entry.mImage);
        // Wrap when the cell would end past 1184, unless it starts the row; a cell wider than the
        // row then sits at x 16 and overruns instead of leaving an empty row. Seven 150-pixel
        // cells reach 1066, and an eighth would end at 1216.
        if (x + width > kSheetWidth - kMargin && x > kMargin) {
            x = kMargin;
            y += rowHeight;
            rowHeight = 0;
        }
        if (positions != nullptr) {
            positions->push_back(QPoint(x, y));
        }
        x += width;
        // Tallest image plus label band and margin: a 200-high image makes the row 258.
        rowHeight = std::max(rowHeight, entry.mImage.height() + kLabelHeight + kMargin);
    }
    // Heading band plus every row: 13 cells 150 wide and 200 high fill rows of 7 and 6, giving 30
    // + 258 + 258 = 546.
    return y + rowHeight - top;
}

void PaintEntry(QPainter& painter, const sPaintedEntry& entry, const QPoint& at)
{
    const int width = CellWidth(entry.mImage) - kMargin;
    QRect label(at.x(), at.y() + entry.mImage.height() + 4, width, kLabelHeight);
    if (entry.mImage.isNull()) {
        painter.setPen(QColor(255, 80, 80));
        painter.drawText(QRect(at, QSize(width, 16)), Qt::AlignLeft, QStringLiteral("null"));
        // With no image the label sits just below the red word.
        label.moveTop(at.y() + 20);
    } else {
        PaintChecker(painter, QRect(at, entry.mImage.size()));
        painter.drawImage(at, entry.mImage);
    }
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAnywhere);
    painter.setPen(QColor(230, 230, 230));
    painter.drawText(label, entry.mLabel, wrap);
}

} // namespace

namespace nContactSheet {

sSheetEntry Provider(const QString& identifier, const QSize& size)
{
    return {identifier, [identifier, size] {
                QSize answered;
                return cImageRequest<cBasicGraphicsFactory>::Request(identifier, &answered, size);
            }};
}

sSheetEntry Direct(const QString& label, std::function<QImage()> paint)
{
    return {label, std::move(paint)};
}

QImage Render(const std::vector<sSheetSection>& sections)
{
    const std::vector<sPaintedSection> painted = PaintAll(sections);
    int height = kMargin;
    for (const sPaintedSection& section : painted) {
        height += LayOut(section, height, nullptr);
    }
    QImage sheet(kSheetWidth, height + kMargin, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kSheetBackground);
    QPainter painter(&sheet);
    QFont labelFont = painter.font();
    labelFont.setPixelSize(10);
    QFont headingFont = labelFont;
    headingFont.setPixelSize(15);
    headingFont.setBold(true);
    int top = kMargin;
    for (const sPaintedSection& section : painted) {
        painter.setFont(headingFont);
        painter.setPen(Qt::white);
        // The heading's baseline lands 18 pixels into the 30-pixel band LayOut leaves above the
        // first row.
        painter.drawText(QPoint(kMargin, top + 18), section.mHeading);
        painter.setFont(labelFont);
        std::vector<QPoint> positions;
        const int sectionHeight = LayOut(section, top, &positions);
        for (size_t i = 0; i < positions.size(); ++i) {
            PaintEntry(painter, section.mEntries[i], positions[i]);
        }
        top += sectionHeight;
    }
    return sheet;
}

} // namespace nContactSheet
