/*
 * Runs the guides dialog on a copy of the program-wide set and stores the copy only when the
 * dialog is accepted.
 */
#include "document/images/defaultaspectratiosedit.h"

#include "document/images/aspectratios.h"
#include "document/images/aspectratiosdlg.h"

bool EditDefaultAspectRatios(QWidget* parent, bool& solidLines)
{
    AspectRatioSet edited = GetDefaultAspectRatios();
    if (!EditAspectRatios(edited, solidLines, parent))
        return false;
    SetDefaultAspectRatios(edited);
    return true;
}
