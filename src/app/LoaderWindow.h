#pragma once

#include <QUrl>

class QQmlEngine;
class cNarloQmlBackend;

/// How the start-up readies its QML engine for the loader window; shared with
/// the tests that load the window as the program does.
/// Threading: GUI thread.

/// The loader window's address, "qrc:/main_load_only.qml".
QUrl LoaderWindowUrl();

/// Adds the import paths, installs the image provider "graphicsfactory" and
/// sets the root-context properties: the scaling factors _screenScalingFactor
/// and _fontScalingFactor, and _App, `backend`, which must outlive the
/// engine's windows. The font tables must exist before the provider paints
/// text (cProjectFontManager::Init).
void PrepareQmlEngine(QQmlEngine& engine, cNarloQmlBackend& backend);
