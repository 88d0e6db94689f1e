#include "ui/LinkedEditor.h"

sLinkedEditor::sLinkedEditor()
{
    delivery.Kernel().Pump();
    // A driver's first tick only takes its value as the one sent.
    delivery.Kernel().Tick();
    delivery.Start();
}

sLinkedEditor::~sLinkedEditor()
{
    editor.reset();
    delivery.Stop();
    model.reset();
}

bool sLinkedEditor::Tick()
{
    cDeliveryFixture::PostTick();
    return delivery.Flush(kWaitBoundMs) && delivery.Flush(kWaitBoundMs);
}
