/*
 * Notes the values that call for follow-up work, runs the modal sheet, and after OK compares them
 * with the current ones to choose between a rescan, a restart message, both or neither.
 */
#include "mainframe/showoptionsdialog.h"

#include "mainframe/messagebox.h"
#include "mainframe/optionsdlg.h"
#include "mainframe/tavikapp.h"

#include "document/documentsettings.h"
#include "document/settings/appevents.h"
#include "document/settings/options.h"
#include "foundation/files/imagepaths.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/templatefolderrescan.h"

bool ShowOptionsDialog(COptions& options, QWidget* parent, int pageSet)
{
    const bool showedCorrectionButtons = options.ShowCorrectionButtons;
    const std::int32_t jobTypes = GetDocumentSettings().JobTypes;
    const QStringList templateFolders = DesignTemplateFolders();

    COptionsDlg sheet(options, pageSet, parent);
    if (sheet.DoModal() != QDialog::Accepted)
        return false;
    // Taken over before the event below goes out, so that a sink reading this record finds the new
    // values.
    options = sheet.Options;

    // Letter case is ignored: a folder renamed from "Jobs" to "jobs" starts no rescan.
    if (!StringListsEqualNoCase(templateFolders, DesignTemplateFolders()))
        RescanTemplateFolders();
    if (showedCorrectionButtons != options.ShowCorrectionButtons || jobTypes != GetDocumentSettings().JobTypes)
        AfxMessageBox(LoadStringResource(IDS_RESTART_TO_TAKE_EFFECT), parent);
    OptionsChange change;
    if (CTavikApp* app = GetTavikApp())
        app->FireEvent(change);
    return true;
}
