#include "contact-sheet/ContactSheet.h"

#include "gui/fonts/FontManager.h"
#include "gui/scaling/ScalingFactors.h"

#include <QGuiApplication>

#include <cstdio>

// Usage: narlo-contact-sheet <output.png>
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: narlo-contact-sheet <output.png>\n");
        return 2;
    }
    // The text painters read the font table, as in the loader.
    cFontManager::Init(float(GetFontScalingFactor()));
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!nContactSheet::Render(nContactSheet::Sections()).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
