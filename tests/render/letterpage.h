#pragma once

#include "designengine/designelement.h"
#include "render/page.h"
#include "storage/comptr.h"

#include <QSize>

namespace rendertest {

// A letter sheet (8.5 × 11 inches) without a document, holding photographs in holders, two
// across: what a group page of a few subjects lays out. As a group page does, the preview
// level places small drafts of the photographs (preview pixels) and the other levels the
// photographs themselves (print pixels). Needs the imaging and design engines registered.
class LetterPage final : public CPage {
public:
    LetterPage(int photographs, QSize preview, QSize print);

    FrameSize GetPageSize() override;
    ComPtr<IDesignElement> GetRootItem(std::int32_t level) override;

private:
    ComPtr<IDesignElement> m_preview;
    ComPtr<IDesignElement> m_print;
};

} // namespace rendertest
