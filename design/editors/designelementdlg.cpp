/*
 * Puts the read of the element before QDialog's modal loop.
 */
#include "design/editors/designelementdlg.h"

int CDesignElementDlg::exec()
{
    if (!OnInitDialog()) {
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}
