// The program: the back ends its documents can hold, then the application object's run.

#include "shell/frame/tavikapp.h"

#include "document/jobfile/jobfilebackend.h"
#include "document/sqlbackend/sqlbackendregistration.h"

int main(int argc, char** argv)
{
    const BackEndRegistration sqlBackEnd = RegisterSqlBackEnd();
    RegisterJobFileBackEnd();
    CTavikApp app(argc, argv);
    return app.Main();
}
