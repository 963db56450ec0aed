#include "mainframe/settingsmodules.h"

#include "registry/regkey.h"

#include "mainframe/windowstate.h"

#include "document/details/detailsimportsettings.h"
#include "document/groupnames/groupnamesexportsettings.h"
#include "document/groupnames/groupnamesimportsettings.h"
#include "document/groups/pagedefaults.h"
#include "document/images/backgroundsettings.h"
#include "document/images/lutlist.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "document/templates/designcatalogues.h"
#include "document/templates/designsizepresets.h"
#include "document/workspaces/workspace.h"
#include "foundation/files/imagepaths.h"
#include "foundation/graphics/designersettings.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "foundation/graphics/graphicssettings.h"
#include "foundation/graphics/masksettings.h"
#include "images/export/imageexportsettings.h"
#include "images/import/diskimportsettings.h"
#include "images/import/hotimportsettings.h"
#include "document/printsettings/printsettings.h"

namespace {

struct SettingsOwner {
    void (*load)();
    void (*save)();
};

constexpr SettingsOwner kSettingsOwners[] = {
    {LoadWindowState, SaveWindowState},                                          // "Window State"
    {[] { GetOptions().Load(); }, [] { GetOptions().Save(); }},                  // "Settings"
    {LoadColorManagementSettings, SaveColorManagementSettings},                   // "Color Management"
    {LoadGraphicsSettings, SaveGraphicsSettings},                                 // "Graphics"
    {[] { GetDiskImportSettings().Load(); }, [] { GetDiskImportSettings().Save(); }}, // "Image From Disk"
    {[] { GetHotImportSettings().Load(); }, [] { GetHotImportSettings().Save(); }},   // "Images From Hot"
    // After the hot-source import: the two share their tables and sharpening, and the export's win.
    {[] { GetImageExportSettings().Load(); }, [] { GetImageExportSettings().Save(); }}, // "Image Export"
    {LoadDetailsImportSettings, SaveDetailsImportSettings},                       // "Details Import"
    {LoadMaskSettings, SaveMaskSettings},                                         // "Masks"
    {LoadBackgroundSettings, SaveBackgroundSettings},                             // "Backgrounds"
    {LoadImagePaths, SaveImagePaths},                                             // "Paths"
    {LoadPageDefaults, SavePageDefaults},                                         // "Page Defaults"
    {LoadGroupNamesImportSettings, SaveGroupNamesImportSettings},                 // "GroupNames Import"
    {LoadGroupNamesExportSettings, SaveGroupNamesExportSettings},                 // "Group Names Export"
    {[] { GetWorkspaceList().Load(); }, [] { GetWorkspaceList().Save(); }},      // "Workspaces"
    {LoadDesignSizePresets, SaveDesignSizePresets},                               // "Design"
    {LoadDesignOptions, SaveDesignOptions},                                       // "Designer Settings"
    {[] { GetPrintSettings().Load(); }, [] { GetPrintSettings().Save(); }},      // "Print"
    // The template catalogues follow their folders from here to the exit, as "Settings" says.
    {[] { StartDesignFolderWatchers(GetOptionsVariables().MonitorTemplatePaths); }, StopDesignFolderWatchers},
};

} // namespace

void StartModules()
{
    for (const SettingsOwner& owner : kSettingsOwners)
        owner.load();
}

void StopModules()
{
    {
        // The settings file is written once, when every owner has saved.
        const registry::WriteBatch batch;
        for (const SettingsOwner& owner : kSettingsOwners)
            owner.save();
    }
    // Every list is saved by now; their tables go while the engine is still there.
    ReleaseLutLists();
}
