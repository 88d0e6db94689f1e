#pragma once

/// Makes every class that QML may use known to the QML engine: the singletons
/// Fonts, Theme, UISettings and Interpreter, the framework's integer types and
/// GAIN as meta types, the drivers of module "ZVDrivers" 1.0, the value
/// formats, the back ends of module "Narlo" 1.0 and the link-state meta type.
/// Call once at start-up, before the GUI application object and any QML
/// engine exist.
/// Threading: main thread.
void RegisterQmlTypes();
