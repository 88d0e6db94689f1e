#pragma once

/// Registers what the drivers' signals and QML need, as the program's start-up
/// does: the framework's integer names and GAIN as meta types, and the driver
/// types of module "ZVDrivers" 1.0. Safe to call more than once.
/// Threading: main thread, before any QML engine.
void RegisterDriverTypes();
