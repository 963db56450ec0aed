#pragma once

#include "foundation/events/eventbus.h"
#include "oleauto/variantvalue.h"

#include <cstdint>
#include <string>

// The events between the images view's chroma-key tool and the chroma-key bar. The view
// announces on the application's source that the tool's view mode or operation changed and
// sends each sample it applies on the document's; the bar's pages send the values they
// adjust on the application's source, with apply set when the user asks to store them.

class PrimatteViewChange : public Event {};
class PrimatteOpChange : public Event {};

class PrimatteSendSample : public Event {
public:
    explicit PrimatteSendSample(const VARIANT& sample)
        : Sample(sample)
    {
    }
    oleauto::Variant Sample;
};

class TmpPrimatte : public Event {
public:
    TmpPrimatte(std::string profile, std::int32_t apply)
        : Profile(std::move(profile)), Apply(apply)
    {
    }
    std::string Profile;
    std::int32_t Apply;
};

class PrimatteAutoComputeValues : public Event {
public:
    PrimatteAutoComputeValues(float fgFactor, float bgFactor, std::int32_t apply)
        : FgFactor(fgFactor), BgFactor(bgFactor), Apply(apply)
    {
    }
    float FgFactor;
    float BgFactor;
    std::int32_t Apply;
};

class PrimatteSpillSuppressColorValues : public Event {
public:
    PrimatteSpillSuppressColorValues(std::uint32_t color, std::int32_t apply)
        : Color(color), Apply(apply)
    {
    }
    std::uint32_t Color;
    std::int32_t Apply;
};

// Fires the event on the application's source when there is one.
void FireApplicationEvent(Event& event);
