/*
 * Chains an element's identity: because the old one is hashed in first, repeating the call with
 * the same bytes changes it again instead of restoring it.
 */
#include "render/identitydigest.h"

#include "com/errorinfo.h"
#include "designengine/designelement.h"
#include "foundation/archive/md5.h"

void ReplaceIdentityByDigest(IElementIdentity* element, const QByteArray& changed)
{
    ElementIdentity identity{};
    ThrowIfComFailed(element->GetIdentity(&identity));
    MD5Context md5;
    md5.Update(identity.data(), identity.size());
    md5.Update(changed.constData(), std::size_t(changed.size()));
    ElementIdentity digest{};
    md5.Final(digest);
    ThrowIfComFailed(element->SetIdentity(digest));
}
