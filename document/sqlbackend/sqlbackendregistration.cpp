#include "document/sqlbackend/sqlbackendregistration.h"

#include "document/sql/mysqllibrary.h"
#include "document/sqlbackend/thedocumentsql.h"

#include <typeinfo>

BackEndRegistration RegisterSqlBackEnd()
{
    return BackEndRegistration(kSqlBackEnd, typeid(CTheDocumentSQL),
        [](CTheDocument& document) { return std::make_shared<CTheDocumentSQL>(GetSqlServer(), &document); });
}
