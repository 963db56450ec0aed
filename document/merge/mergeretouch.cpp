#include "document/merge/mergeretouch.h"

#include "document/backendkinds.h"
#include "document/merge/mergedata.h"
#include "document/orders/objectref.h"
#include "document/thedocument.h"

namespace {

constexpr std::int32_t kCarriesOrders = 2;

} // namespace

void CarryPendingRetouch(CTheDocument& source, CTheDocument& target, std::int32_t kind, const CObjectID& from,
                         const CObjectID& into, const CMergeData& data)
{
    if ((data.Flags & kCarriesOrders) == 0 || !source.GetRetouchPending(CObjectRef(kind, from)))
        return;
    // A job file has a retouch mark for subjects only and refuses one for a family: the mark
    // stays behind rather than failing the whole merge.
    if (kind != CObjectRef::kSubject && target.GetKind() == kJobFileBackEnd)
        return;
    target.SetRetouchPending(CObjectRef(kind, into), true, 0);
}
