#pragma once

/// Blocks the calling thread for at least `milliseconds` (the pause the device
/// link takes after every serial write).
/// Threading: any thread but the GUI thread.
void SleepMs(unsigned int milliseconds);
