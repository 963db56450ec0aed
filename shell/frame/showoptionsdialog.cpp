/*
 * Runs the options sheet on a copy and, on OK, takes the copy over and sets off what depends on
 * it; Cancel returns false before any of that.
 */
#include "shell/frame/options.h"

#include "shell/frame/appevents.h"
#include "shell/frame/messagebox.h"
#include "shell/frame/optionsdlg.h"
#include "shell/frame/tavikapp.h"

#include "document/documentsettings.h"
#include "foundation/files/imagepaths.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/templatefolderrescan.h"

bool COptions::ShowOptionsDialog(QWidget* parent, int pageSet)
{
    // The old values are noted first, because taking over the sheet's options overwrites them.
    const bool showedCorrectionButtons = ShowCorrectionButtons;
    const std::int32_t jobTypes = GetDocumentSettings().JobTypes;
    const QStringList templateFolders = DesignTemplateFolders();

    COptionsDlg sheet(*this, pageSet, parent);
    if (sheet.DoModal() != QDialog::Accepted)
        return false;
    *this = sheet.Options;

    if (!StringListsEqualNoCase(templateFolders, DesignTemplateFolders()))
        RescanTemplateFolders();
    if (showedCorrectionButtons != ShowCorrectionButtons || jobTypes != GetDocumentSettings().JobTypes)
        AfxMessageBox(LoadStringResource(IDS_RESTART_TO_TAKE_EFFECT), parent);
    // Fired last, so that listeners find the new options in place.
    OptionsChange change;
    if (CTavikApp* app = GetTavikApp())
        app->FireEvent(change);
    return true;
}
