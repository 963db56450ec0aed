#pragma once

#include <QByteArray>

class IElementIdentity;

// Gives element the identity that tells its new look from the old: the MD5 digest (RFC 1321)
// of its present identity followed by changed, the bytes of what was filled in. A failing
// engine call is raised as its COM error.
void ReplaceIdentityByDigest(IElementIdentity* element, const QByteArray& changed);
