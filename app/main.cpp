// The program: the back ends its documents can hold, then the application object's run.

#include "mainframe/tavikapp.h"

#include "design/designframe.h"
#include "details/detailsdialogsregistration.h"
#include "details/detailsframe.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/merge/jobfileexportregistration.h"
#include "document/sqlbackend/sqlbackendregistration.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "document/sqldialogs/connectdatabase.h"
#include "document/sqldialogs/sqldialogsregistration.h"
#include "foundation/files/registeredtypes.h"
#include "groupnames/import/groupnamesimportsetupregistration.h"
#include "groupnames/mode/groupnamesframe.h"
#include "groups/form/groupformcommands.h"
#include "groups/form/groupformframe.h"
#include "groups/images/groupimagesframe.h"
#include "images/export/imagesexportregistration.h"
#include "images/import/detailsimportsetupregistration.h"
#include "print/cutter/scrcutterregistration.h"
#include "render/colorpreviewdevice.h"
#include "mainframe/menuresources.h"
#include "mainframe/modepanes.h"

#include <memory>

namespace {

MenuItemDef FormItem(unsigned int id, const char* text)
{
    return MenuItemDef{id, QString::fromUtf8(text), {}};
}

// The Form pages mode's menu bar and keys: the shared File menu and the commands on the
// selected pages and versions.
MenuResource GroupFormMenu()
{
    return {SharedFileMenu(),
        MenuItemDef{0, QStringLiteral("&Edit"),
            {FormItem(ID_GROUP_SET_DETAILS, "Set &details ...\tCtrl+D"), MenuItemDef{},
                FormItem(ID_GROUP_NEW_VERSION, "&New version ...\tShift+Ctrl+V"),
                FormItem(ID_GROUP_REMOVE_VERSION, "&Remove version\tCtrl+Alt+V")}}};
}

AcceleratorTable GroupFormKeys()
{
    AcceleratorTable keys = SharedAccelerators();
    keys.push_back({QKeySequence(QStringLiteral("Ctrl+D")), ID_GROUP_SET_DETAILS});
    keys.push_back({QKeySequence(QStringLiteral("Ctrl+Shift+V")), ID_GROUP_NEW_VERSION});
    keys.push_back({QKeySequence(QStringLiteral("Ctrl+Alt+V")), ID_GROUP_REMOVE_VERSION});
    return keys;
}

} // namespace

int main(int argc, char** argv)
{
    const BackEndRegistration sqlBackEnd = RegisterSqlBackEnd();
    RegisterJobFileBackEnd();
    RegisterJobFileExport();
    RegisterSqlDialogs();
    RegisterDetailsDialogs();
    RegisterImagesExportDialog();
    // The Setup buttons of the text imports' file dialogs.
    RegisterDetailsImportSetupDialog();
    RegisterGroupNamesImportSetupDialog();
    // The print settings hand out the SCR cutter.
    RegisterScrCutter();
    const ModePaneRegistration detailsPane(kModeDetails, [](CTheDocument* document) -> std::unique_ptr<CChildFrame> {
        auto frame = std::make_unique<CDetailsFrame>(document);
        if (!frame->Create())
            return nullptr;
        return frame;
    });
    // The designer makes and edits group templates.
    const ModePaneRegistration designPane(kModeDesign, [](CTheDocument* document) -> std::unique_ptr<CChildFrame> {
        auto frame = std::make_unique<CDesignFrame>(document, 4);
        if (!frame->Create())
            return nullptr;
        return frame;
    });
    const ModePaneRegistration imagesPane(kModeImages, [](CTheDocument* document) -> std::unique_ptr<CChildFrame> {
        auto frame = std::make_unique<CGroupImagesFrame>(document);
        if (!frame->Create())
            return nullptr;
        return frame;
    });
    const ModePaneRegistration namesPane(kModeNames, [](CTheDocument* document) -> std::unique_ptr<CChildFrame> {
        auto frame = std::make_unique<CGroupNamesFrame>(document);
        if (!frame->Create())
            return nullptr;
        return frame;
    });
    const ModePaneRegistration formPane(kModeForm, [](CTheDocument* document) -> std::unique_ptr<CChildFrame> {
        auto frame = std::make_unique<CGroupFormFrame>(document);
        if (!frame->Create())
            return nullptr;
        return frame;
    });
    const MenuResourceRegistration formMenu(IDR_GROUP_FORM, GroupFormMenu(), GroupFormKeys());
    CTheDocumentSQL::SetConnectFunction(ConnectDatabase);
    // The previews match their colours through the render devices for the whole run.
    ColorPreviewDevice colorPreviews;
    SetPreviewDevice(&colorPreviews);
    // The subject lookup's fetch events take their type from Qt's registry once, before any
    // window can post one.
    FetchNextItemEventType();
    CTavikApp app(argc, argv);
    app.SetConnectDatabase(ConnectDatabase);
    return app.Main();
}
