/*
 * Hands the document class a callback that builds the dialog anew for each call and runs it
 * modally.
 */
#include "images/export/imagesexportregistration.h"

#include "document/thedocument.h"
#include "images/export/imagesexportdlg.h"

void RegisterImagesExportDialog()
{
    CTheDocument::SetImagesExportDialog([](CTheDocument& document, QWidget* parent) {
        CImagesExportDlg dialog(document, parent);
        dialog.DoModal();
    });
}
