// What identifying a page costs against printing it: the digest of a letter page holding six
// photographs (its preview level, with drafts of 400 × 300, as a group page gives the digest),
// and the same page rendered at 300 dpi with the photographs at 1600 × 1200. The digest's time as a share of the
// rendering's is printed as "digest_share": the digest exists to spare renders, so it must
// stay a small part of one.
#include "render/letterpage.h"

#include "designengine/designengine.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "icm/painterdc.h"
#include "imaging/engine.h"
#include "render/devicecontexts.h"
#include "render/pagedigest.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"

#include "../benchapplication.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

constexpr int kDpi = 300;

double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RenderAt300Dpi(CPage& page)
{
    const FrameSize paper = page.GetPageSize();
    QImage sheet(int(paper.width * kDpi), int(paper.height * kDpi), QImage::Format_RGB888);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    const auto dc = MakePrinterDc(&painter);
    ThePrinterDevice device(dc.get(), 1);
    RenderPrintPageAtSize(device, sheet.rect(), page, paper, 0);
}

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
        render += Seconds([&] { RenderAt300Dpi(page); });
    }
    state.counters["digest_share"] = digest / render;
}
BENCHMARK(BM_DigestAgainstRender)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
