#pragma once

#include <cstdint>

class CTheDocument;

// The job-wide settings a transfer takes over besides details: each copies what the source
// holds into the target, for the back ends that keep it.

// The aspect-ratio presets (guides, trim and head guides) of both image sets.
void CopyAspectRatioPresets(CTheDocument& source, CTheDocument& target);

// The colour settings of one image set: a built-in colour space, colour management off, or
// the set's ICC profile. A set without settings of its own leaves the target's as it is. A
// profile that cannot be read or stored raises CMyException.
void CopyColorSettingsOfSet(CTheDocument& source, CTheDocument& target, std::int32_t imageSet);

// The source's offer, when it has one, stored in the target under the season, workspace and
// account the import's offer set-up names; then the products the source's orders use.
void CopyOffer(CTheDocument& source, CTheDocument& target);
