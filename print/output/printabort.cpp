/*
 * Holds the flag in a function-local static that starts as false.
 */
#include "print/output/printabort.h"

bool& PrintAbortFlag()
{
    static bool aborted = false;
    return aborted;
}
