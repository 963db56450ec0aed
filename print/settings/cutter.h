#pragma once

#include <functional>
#include <memory>

namespace CPrint {

// A cutter that the print run drives: it numbers the run as a batch, heads it with a page of
// its own and marks each printed image for the cutting. The print settings own the one in
// use; what it does is the business of the cutter's own library, which installs its maker.
class CCutter {
public:
    virtual ~CCutter() = default;
};

} // namespace CPrint

// Makes the cutter the print settings hand out. The library that builds the cutter installs
// it at start-up, above the settings' level.
using CutterFactory = std::function<std::unique_ptr<CPrint::CCutter>()>;
void SetCutterFactory(CutterFactory factory);
