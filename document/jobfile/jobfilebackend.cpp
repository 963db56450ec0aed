/*
 * Registers a factory that makes a CTheDocumentQZH for a given document; the function-local static
 * makes the registration run on the first call only.
 */
#include "document/jobfile/jobfilebackend.h"

#include "document/backendkinds.h"
#include "document/jobfile/thedocumentqzh.h"

#include <memory>
#include <typeinfo>

void RegisterJobFileBackEnd()
{
    static const BackEndRegistration registration(
        kJobFileBackEnd, std::type_index(typeid(CTheDocumentQZH)),
        [](CTheDocument& document) -> std::shared_ptr<CTheDocumentImpl> {
            return std::make_shared<CTheDocumentQZH>(document);
        });
}
