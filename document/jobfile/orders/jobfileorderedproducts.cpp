// The job file's products of an object's orders: what the components of its pre-orders ask
// for, as the job file keeps no orders of its own for them.

#include "document/jobfile/thedocumentqzh.h"

#include "document/jobfile/jobfilelog.h"
#include "foundation/errors/capturedexception.h"

namespace {

// A failure answers as an object without pre-orders: the pages that ask lay out nothing
// ordered rather than stop.
template <class Copies, class Count>
Copies CountOrNothing(const char* what, const CObjectRef& object, const Count& count)
{
    try {
        return count();
    } catch (...) {
        qCWarning(lcJobFile).noquote() << "No ordered" << what << "of object" << object.Kind << object.Id << ":"
                                       << DescribeCurrentException();
        return Copies();
    }
}

} // namespace

TemplateCopies CTheDocumentQZH::GetOrderedTemplates(const CObjectRef& object, std::int32_t productType)
{
    return CountOrNothing<TemplateCopies>("templates", object, [&] {
        return CountPreOrderedTemplates(GetObjectPreOrders(object), productType);
    });
}

OptionCopies CTheDocumentQZH::GetOrderedProductOptions(const CObjectRef& object, std::int32_t productType)
{
    return CountOrNothing<OptionCopies>("product options", object, [&] {
        return CountPreOrderedOptions(GetObjectPreOrders(object), productType);
    });
}
