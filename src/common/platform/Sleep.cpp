/*
 * Hands the count to std::this_thread::sleep_for as std::chrono::milliseconds.
 */
#include "common/platform/Sleep.h"

#include <chrono>
#include <thread>

void SleepMs(unsigned int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
