#pragma once

#include "ui/eq/PEQQmlBackEnd2.h"

/// Registers the framework types the EQ driver's signals carry, for spies
/// and queued connections (the program does it in its QML registration).
void RegisterEQSignalTypes();

/// Runs the graph's update passes until its timer stops (at most ten);
/// returns how many ran.
int SettleGraph(cPEQQmlBackEnd2& backEnd);

/// A default graph with one band of type `tBand` in its list, calculated.
/// Threading: the test thread.
template <typename tBand>
struct sOneBandGraph {
    cPEQQmlBackEnd2 backEnd;
    tBand band;

    sOneBandGraph()
    {
        backEnd.AppendBand(&band);
        SettleGraph(backEnd);
    }
    void Settle() { SettleGraph(backEnd); }
};
