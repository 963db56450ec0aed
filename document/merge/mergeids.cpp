/*
 * Picks the id for a new object by the target's back-end kind, making a fresh one only for job
 * files.
 */
#include "document/merge/mergeids.h"

#include "document/backendkinds.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"

CObjectID IdForNewObject(const CTheDocument& target, const CObjectID& id, bool taken)
{
    if (target.GetKind() == kJobFileBackEnd && (taken || id.isEmpty()))
        return CTheDocumentQZH::NewObjectId();
    return id;
}
