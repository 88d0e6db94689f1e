/*
 * Holds the global settings pointer and hands it out, logging when it is unset.
 */
#include "gui/scaling/UISettings.h"

#include "kernel/Log.h"

cUISettings* gUISettings = nullptr;

cUISettings::cUISettings()
    : QObject(nullptr)
{
}

cUISettings* cUISettings::Instance()
{
    if (!gUISettings) {
        LOG_ERROR("gUISettings is NULL");
    }
    return gUISettings;
}
