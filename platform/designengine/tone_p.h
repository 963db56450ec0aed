#pragma once

#include "com/unknown.h"

class QImage;

namespace designEngine {

// What a holder asks of its tone process: its look put on the pixels of the held image.
class IToneApply : public IUnknown {
public:
    virtual void Apply(QImage* pixels) = 0;

protected:
    ~IToneApply() override = default;
};

constexpr IID IID_IToneApply = {0x305D0CBA, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};

} // namespace designEngine
