#pragma once

#include <QString>

// Names of the machine and the user, as the back ends record them with new records.

// The machine's host name; empty when the system cannot tell it.
QString GetComputerNameString();

// The name of the user the program runs as; empty when the system cannot tell it.
QString GetUserNameString();

// User name, "@" and computer name: the creator text stored with new records.
QString GetUserAtComputer();
