// The program: the back ends its documents can hold, then the application object's run.

#include "shell/frame/tavikapp.h"

#include "details/detailsdialogsregistration.h"
#include "details/detailsframe.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/merge/jobfileexportregistration.h"
#include "document/sqlbackend/sqlbackendregistration.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "document/sqldialogs/connectdatabase.h"
#include "document/sqldialogs/sqldialogsregistration.h"
#include "foundation/files/registeredtypes.h"
#include "render/colorpreviewdevice.h"
#include "shell/frame/modepanes.h"

#include <memory>

int main(int argc, char** argv)
{
    const BackEndRegistration sqlBackEnd = RegisterSqlBackEnd();
    RegisterJobFileBackEnd();
    RegisterJobFileExport();
    RegisterSqlDialogs();
    RegisterDetailsDialogs();
    const ModePaneRegistration detailsPane(kModeDetails, [](CTheDocument* document) -> std::unique_ptr<CChildFrame> {
        auto frame = std::make_unique<CDetailsFrame>(document);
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
