#include "document/merge/mergeretouch.h"

#include "document/merge/mergedata.h"
#include "document/thedocument.h"
#include "orders/objectref.h"

namespace {

constexpr std::int32_t kCarriesOrders = 2;

} // namespace

void CarryPendingRetouch(CTheDocument& source, CTheDocument& target, std::int32_t kind, const CObjectID& from,
                         const CObjectID& into, const CMergeData& data)
{
    if ((data.Flags & kCarriesOrders) == 0 || !source.GetRetouchPending(CObjectRef(kind, from)))
        return;
    target.SetRetouchPending(CObjectRef(kind, into), true, 0);
}
