// The barcode strip the cutter reads beside each image.

#include "print/cutter/scrcutter.h"

#include "print/cutter/cutterlog.h"
#include "render/rendercontext.h"

#include <QPainter>

namespace {

constexpr int kCells = 32;
constexpr int kLeadCells = 8;
constexpr int kValueBits = 16;

// Cells in strip order: a black-white lead-in, the value's bits from the highest (0 black),
// then a white-black lead-out. White cells are left as the image has them.
bool IsBlackCell(int cell, std::uint32_t value)
{
    if (cell < kLeadCells)
        return cell % 2 == 0;
    if (cell < kLeadCells + kValueBits)
        return (value >> (kValueBits - 1 - (cell - kLeadCells)) & 1u) == 0;
    return (cell - kLeadCells - kValueBits) % 2 == 1;
}

} // namespace

void CSCRCutter::DrawBarcode(QPainter& dc, const qyvImage::DeviceRect& image, const FrameSize& size, std::int32_t side)
{
    if (side < kStripLeft || side > kStripBottom)
        return;
    if (!(size.width > 0.0) || !(size.height > 0.0)) {
        qCWarning(lcCutter, "No barcode strip for a page of %g x %g", size.width, size.height);
        return;
    }
    // The header page is the batch's first page and names the batch; every other page its
    // place in the batch.
    const std::uint32_t value = m_pageIndex == 0 ? m_batchNumber : std::uint32_t(m_pageIndex);
    const auto across = static_cast<int>(static_cast<int>((image.right - image.left) / size.width) * double(kStripWidth));
    const auto down = static_cast<int>(static_cast<int>((image.bottom - image.top) / size.height) * double(kStripWidth));
    const bool vertical = side == kStripLeft || side == kStripRight;
    const int unit = vertical ? down : across;
    const int middleY = (image.top + image.bottom) / 2;
    const int middleX = (image.left + image.right) / 2;

    for (int cell = 0; cell < kCells; ++cell) {
        if (!IsBlackCell(cell, value))
            continue;
        QRect box;
        switch (side) {
        case kStripLeft: // downward
            box = QRect(image.left - across, middleY - kCells / 2 * unit + cell * unit, across, unit);
            break;
        case kStripRight: // upward
            box = QRect(image.right, middleY + kCells / 2 * unit - (cell + 1) * unit, across, unit);
            break;
        case kStripTop: // leftward
            box = QRect(middleX + kCells / 2 * unit - (cell + 1) * unit, image.top - down, unit, down);
            break;
        default: // below, rightward
            box = QRect(middleX - kCells / 2 * unit + cell * unit, image.bottom, unit, down);
            break;
        }
        dc.fillRect(box, Qt::black);
    }
}
