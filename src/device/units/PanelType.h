#pragma once

/// The three crossover panels of the device; the value is also the panel's
/// number in its units' names. The fixed underlying type keeps a value from
/// outside the list (which the panel logs) a valid value of the type.
enum ePanelType : int {
    LOW = 1,  ///< 2 equaliser bands per side
    MID = 2,  ///< 4 equaliser bands per side
    HIGH = 3  ///< 6 equaliser bands per side
};
