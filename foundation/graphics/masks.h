#pragma once

#include "foundation/records/backgroundtable.h"

// One mask of the job: the code it was added with (the back end lists masks by it), a
// second text and a number, both kept and stored, empty and 0 for masks.
using MaskRecord = BackgroundRecord;

// The job file's masks by mask id, in id order. The bitmaps and the links of images to
// masks are kept elsewhere.
class CMasks : public BackgroundTable {
public:
    bool IsModified() const { return m_changed; }
    void SetModified(bool modified) { m_changed = modified; }

    // The list format of the backgrounds (ReadBackgrounds, WriteBackgrounds).
    void Read(Archive& archive);
    void Write(Archive& archive) const;
};
