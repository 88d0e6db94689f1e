/*
 * Provides two checks for painters. Each returns what the painter needs, or an empty result after
 * logging an error that names the painter and the identifier's text, so the caller can return a
 * null image.
 */
#include "graphics/painters/PaintRules.h"

#include "graphics/painters/ImageIdentifier.h"
#include "gui/fonts/FontManager.h"
#include "kernel/Log.h"

namespace nPaintRules {

std::optional<sLevelRange> RequireLevelRange(const cImageIdentifier& identifier, const char* painter)
{
    const sLevelRange range = identifier.LevelFields();
    // An empty range has equal maximum and minimum, which leaves no span to map levels onto.
    if (range.IsEmpty()) {
        LOG_ERROR("cBasicGraphicsFactory::%s: empty level range (minimum and maximum %d): %s", painter,
                  int(range.mMinimum), qPrintable(identifier.Text()));
        return std::nullopt;
    }
    return range;
}

const cFontManager* RequireFonts(const cImageIdentifier& identifier, const char* painter)
{
    // TryInstance is used because Instance would end the program while the font table is unbuilt.
    // The null is still returned after the log.
    const cFontManager* fonts = cFontManager::TryInstance();
    if (fonts == nullptr) {
        LOG_ERROR("cBasicGraphicsFactory::%s: the font tables are not built: %s", painter,
                  qPrintable(identifier.Text()));
    }
    return fonts;
}

} // namespace nPaintRules
