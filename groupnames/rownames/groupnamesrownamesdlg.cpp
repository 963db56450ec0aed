/*
 * Loads and stores through temporary GroupNamesRowNames objects, which works because all of them
 * share one process-wide record.
 */
#include "groupnames/rownames/groupnamesrownamesdlg.h"

#include "groupnames/rownames/groupnamesrownames.h"

GroupNamesRowNamesDlg::GroupNamesRowNamesDlg(QWidget* parent)
    : RowNamesDlg(parent, GroupNamesRowNames().options(), ShowPrependAppend)
{
}

bool GroupNamesRowNamesDlg::runAndSave()
{
    if (!runModal())
        return false;
    GroupNamesRowNames().setOptions(options());
    return true;
}
