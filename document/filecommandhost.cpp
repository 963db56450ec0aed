/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "document/filecommandhost.h"

FileCommandHost::~FileCommandHost() = default;
