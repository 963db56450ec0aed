#pragma once

#include "designengine/designelement.h"
#include "render/page.h"
#include "storage/comptr.h"

namespace rendertest {

// A letter sheet (8.5 × 11 inches) without a document, holding photographs of width × height
// pixels in holders, two across: what a group page of a few subjects lays out. Needs the
// imaging and design engines registered.
class LetterPage final : public CPage {
public:
    LetterPage(int photographs, int width, int height);

    FrameSize GetPageSize() override;
    ComPtr<IDesignElement> GetRootItem(std::int32_t level) override;

private:
    ComPtr<IDesignElement> m_root;
};

} // namespace rendertest
