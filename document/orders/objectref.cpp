/*
 * Compares kinds only; a matching reference may itself hold the empty id.
 */
#include "document/orders/objectref.h"

CObjectID CObjectRef::IdOfKind(std::int32_t kind) const
{
    return Kind == kind ? Id : CObjectID();
}
