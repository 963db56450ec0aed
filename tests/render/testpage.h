#pragma once

#include "designengine/designelement.h"
#include "render/page.h"
#include "render/rendercontext.h"
#include "storage/comptr.h"

#include <vector>

namespace rendertest {

// A page kind of the tests' own: a size and one root item for every level, keeping every
// draw it is asked for.
class TestPage final : public CPage {
public:
    explicit TestPage(FrameSize size, ComPtr<IDesignElement> root = {}, CTheDocument* document = nullptr)
        : CPage(document)
        , size(size)
        , root(std::move(root))
    {
    }

    struct DrawCall {
        std::int32_t level;
        DrawContext context;
        qyvImage::TQyvFrame frame;
        RenderTarget target;
        std::uint32_t flags;
    };

    FrameSize GetPageSize() override { return size; }
    ComPtr<IDesignElement> GetRootItem(std::int32_t) override { return root; }
    void Draw(RenderDevice& device, std::int32_t level, const DrawContext& context, const qyvImage::TQyvFrame& frame,
        const RenderTarget& target, std::uint32_t flags) override
    {
        draws.push_back({level, context, frame, target, flags});
        CPage::Draw(device, level, context, frame, target, flags);
    }

    using CPage::LoadItemImage;

    FrameSize size;
    ComPtr<IDesignElement> root;
    std::vector<DrawCall> draws;
};

} // namespace rendertest
