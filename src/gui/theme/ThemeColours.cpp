/*
 * Builds the theme object, registering its colour-group types, and gives out the one global theme
 * through Instance.
 */
#include "gui/theme/ThemeColours.h"

#include "kernel/Log.h"

#include <QMetaType>

cThemeColours* gThemeColours = nullptr;

cThemeColours::cThemeColours()
{
    // Gadget-typed properties reach QML only once their types are registered.
    qRegisterMetaType<cLEDColours>("cLEDColours");
    qRegisterMetaType<cRotaryColours>("cRotaryColours");
    qRegisterMetaType<cGRGraphColours>("cGRGraphColours");
    qRegisterMetaType<cPEQGraphColours>("cPEQGraphColours");
    qRegisterMetaType<cGraphLineColours>("cGraphLineColours");
    qRegisterMetaType<cListItemColours>("cListItemColours");
    qRegisterMetaType<cBankViewColours>("cBankViewColours");
    qRegisterMetaType<cAMMColours>("cAMMColours");
}

// Still returns null after logging, so callers must check the result.
cThemeColours* cThemeColours::Instance()
{
    if (gThemeColours == nullptr) {
        LOG_ERROR("gThemeColours is NULL");
    }
    return gThemeColours;
}
