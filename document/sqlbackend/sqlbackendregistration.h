#pragma once

#include "document/backendkinds.h"

// Makes the SQL back end the documents' back end of kind 1, on the application's shared
// connection (GetSqlServer), for as long as the registration lives. The program holds it for
// its whole run.
BackEndRegistration RegisterSqlBackEnd();
