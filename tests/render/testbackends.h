#pragma once

#include "document/backendkinds.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/sqlbackend/thedocumentsql.h"

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace rendertest {

template <class BackEnd>
using AsItIs = BackEnd;

// Has documents of the kind under test get their own back end: an SQL job on the test server
// or a job file, made as Made<that back end> with the leading arguments in front of the back
// end's own. The leading arguments are kept by reference, so they must outlive the
// registration, which holds while the returned object lives.
template <template <class> class Made = AsItIs, class... Leading>
std::unique_ptr<BackEndRegistration> RegisterTestBackEnd(
    DocumentKind kind, std::shared_ptr<sql::Server> server, Leading&... leading)
{
    if (kind == kSqlBackEnd)
        return std::make_unique<BackEndRegistration>(kind, std::type_index(typeid(Made<CTheDocumentSQL>)),
            [server, &leading...](CTheDocument& document) -> std::shared_ptr<CTheDocumentImpl> {
                return std::make_shared<Made<CTheDocumentSQL>>(leading..., server, &document);
            });
    return std::make_unique<BackEndRegistration>(kind, std::type_index(typeid(Made<CTheDocumentQZH>)),
        [&leading...](CTheDocument& document) -> std::shared_ptr<CTheDocumentImpl> {
            return std::make_shared<Made<CTheDocumentQZH>>(leading..., document);
        });
}

} // namespace rendertest
