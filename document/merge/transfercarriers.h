#pragma once

class CTheDocumentImpl;

// The job-wide settings a transfer takes over besides details: each copies what the source's
// back end holds into the target's, for the back ends that keep it.

// The aspect-ratio presets of both image sets.
void CopyAspectRatioPresets(CTheDocumentImpl& source, CTheDocumentImpl& target);
