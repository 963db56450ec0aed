// What identifying a page costs against printing it: the digest of a letter page holding six
// photographs (its preview level, with drafts of 400 × 300, as a group page gives the digest),
// and the same page rendered at 300 dpi with the photographs at 1600 × 1200. The digest's time as a share of the
// rendering's is printed as "digest_share": the digest exists to spare renders, so it must
// stay a small part of one.
#include "render/letterpage.h"

#include "printrender.h"

#include "designengine/designengine.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "imaging/engine.h"
#include "render/pagedigest.h"

#include "../benchapplication.h"

#include <benchmark/benchmark.h>

namespace {

using benchrender::RenderForPrint;
using benchrender::Seconds;

constexpr int kDpi = 300;

void BM_DigestAgainstRender(benchmark::State& state)
{
    BenchApplication();
    qyvImage::RegisterImagingEngine();
    RegisterDesignEngine();
    GetColorManagementSettings().Enabled = false;
    rendertest::LetterPage page(6, QSize(400, 300), QSize(1600, 1200));
    double digest = 0;
    double render = 0;
    for (auto _ : state) {
        digest += Seconds([&] { benchmark::DoNotOptimize(ComputePageDigest(page, {qyvImage::kUnitInches, 0, 0, 1, 1, 0})); });
        render += Seconds([&] { RenderForPrint(page, kDpi); });
    }
    state.counters["digest_share"] = digest / render;
}
BENCHMARK(BM_DigestAgainstRender)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
