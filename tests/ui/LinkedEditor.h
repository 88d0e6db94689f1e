#pragma once

#include "support/DeliveryFixture.h"
#include "support/DeviceModelFixture.h"
#include "support/EditorFixture.h"

#include <memory>

/// The device model and the editor's back ends linked to it, with the real
/// delivery thread running; taken down in the program's order (back ends,
/// delivery, model, kernel).
/// Threading: test thread.
struct sLinkedEditor {
    static constexpr int kWaitBoundMs = 20000;

    sLinkedEditor();
    ~sLinkedEditor();

    /// Posts a tick and waits until its messages, and what they set off, have
    /// been delivered; false when that took longer than kWaitBoundMs.
    [[nodiscard]] bool Tick();

    cDeliveryFixture delivery;
    std::unique_ptr<cDeviceModelFixture> model = std::make_unique<cDeviceModelFixture>();
    std::unique_ptr<cEditorFixture> editor = std::make_unique<cEditorFixture>();
};
