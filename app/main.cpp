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
#include "groups/form/groupformframe.h"
#include "groups/images/groupimagesframe.h"
#include "images/export/imagesexportregistration.h"
#include "images/import/detailsimportsetupregistration.h"
#include "print/cutter/scrcutterregistration.h"
#include "render/colorpreviewdevice.h"
#include "mainframe/modepanes.h"

#include <memory>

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
