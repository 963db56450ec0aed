/*
 * Builds two letter sheets up front, one from small and one from large photographs, and hands out
 * one or the other by level. Each photograph is a generated gradient that passes through BMP bytes
 * into an engine image, then into a holder that is placed on the page.
 */
#include "letterpage.h"

#include "com/classregistry.h"
#include "designengine/designpage.h"
#include "designengine/holderelements.h"
#include "imaging/interfaces.h"
#include "shell/engineimage.h"

#include <QBuffer>
#include <QImage>

namespace rendertest {
namespace {

constexpr double kWidth = 8.5;
constexpr double kHeight = 11.0;

// The returned pointer owns the reference CoCreateInstance gave. COM must be initialized on the
// calling thread.
template <class Interface> ComPtr<Interface> Create(REFCLSID clsid, REFIID iid)
{
    ComPtr<Interface> object;
    CheckResult(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid,
        reinterpret_cast<void**>(object.ReleaseAndGetAddressOf())));
    return object;
}

// A sky-like gradient that differs from one seed to the next.
ComPtr<qyvImage::IImage> Photograph(int width, int height, int seed)
{
    QImage pixels(width, height, QImage::Format_RGB888);
    // The masks wrap values outside a byte: blue reaches -1 at x = 1848 and becomes 255, so very
    // wide pictures show a jump there.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.setPixel(x, y, qRgb((60 + y / 3 + seed) & 0xFF, (120 + y / 4) & 0xFF, (230 - x / 8) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "BMP");
    const auto persist = Create<qyvImage::IBitmapPersist>(qyvImage::CLSID_Image, qyvImage::IID_IBitmapPersist);
    CheckResult(persist->LoadFromMemory(bytes.constData(), std::size_t(bytes.size()), 0));
    return ComPtr<qyvImage::IImage>(persist.Get());
}

// The photographs of the given size laid out on a letter sheet.
ComPtr<IDesignElement> Sheet(int photographs, QSize pixels)
{
    const auto page = Create<IDesignPage>(CLSID_DesignPage, IID_IDesignPage);
    ComPtr<IDesignElement> root;
    CheckResult(page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(root.ReleaseAndGetAddressOf())));
    CheckResult(root->SetExtent({qyvImage::kUnitInches, kWidth, kHeight, 0.0}));
    // Rounds up, so three photographs take two rows.
    const int rows = (photographs + 1) / 2;
    for (int i = 0; i < photographs; ++i) {
        const auto holder = Create<IImageHolder>(CLSID_HoleElement, IID_IImageHolder);
        CheckResult(holder->PutImage(Photograph(pixels.width(), pixels.height(), i * 40).Get()));
        ComPtr<IDesignElement> element;
        CheckResult(holder->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())));
        // Positions are centres in inches. Of three photographs the last (i = 2) lies at 2.25
        // across and 1.5 * 11 / 2 = 8.25 down; a single one sits in the middle of the sheet.
        const double across = photographs == 1 ? kWidth / 2 : 2.25 + (i % 2) * 4.0;
        const double down = (i / 2 + 0.5) * kHeight / rows;
        // Heights are three quarters of the width, 2.7 inches for 3.6. Four rows are 2.75 inches
        // apart and still clear each other; five would overlap.
        const double photoWidth = photographs == 1 ? 6.0 : 3.6;
        CheckResult(page->AddChild(element.Get(), u"photo",
            {qyvImage::kUnitInches, across, down, photoWidth, photoWidth * 0.75, 0.0}));
    }
    return root;
}

} // namespace

LetterPage::LetterPage(int photographs, QSize preview, QSize print)
    : CPage(nullptr)
    , m_preview(Sheet(photographs, preview))
    , m_print(Sheet(photographs, print))
{
}

FrameSize LetterPage::GetPageSize()
{
    return {qyvImage::kUnitInches, kWidth, kHeight, 0.0};
}

ComPtr<IDesignElement> LetterPage::GetRootItem(std::int32_t level)
{
    // Callers share these two trees: a change made to a returned root shows in later calls for the
    // same level.
    return level == kLevelPreview ? m_preview : m_print;
}

} // namespace rendertest
