/*
 * Out-of-line constructor and destructor for the abstract equaliser value source.
 */
#include "ui/eq/PEQDriverInterface.h"

cPEQDriverInterface::cPEQDriverInterface(QObject* parent)
    : QObject(parent)
{
}

cPEQDriverInterface::~cPEQDriverInterface() = default;
