/*
 * Paints a raised panel with the current image fitted in its middle. SetImage swaps the image and
 * asks for a redraw; DoPaint then composes panel, image and frame in a memory bitmap and copies it
 * out in one go, which avoids flicker.
 */
#include "images/import/imagepreviewctl.h"

#include "foundation/graphics/aspectrect.h"
#include "foundation/graphics/memdc.h"
#include "images/import/importlog.h"
#include "shell/previewdevice.h"

#include <QPainter>

#include <exception>

namespace {

// Lines light on the top and left and dark on the bottom and right look raised; the other
// way round, sunken.
void FrameRect(QPainter* dc, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    dc->setPen(topLeft);
    dc->drawLine(rect.topLeft(), rect.topRight());
    dc->drawLine(rect.topLeft(), rect.bottomLeft());
    // The second pen also takes the two corners both pairs share, bottom left and top right.
    dc->setPen(bottomRight);
    dc->drawLine(rect.bottomLeft(), rect.bottomRight());
    dc->drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

CImagePreviewCtl::CImagePreviewCtl(QWidget* parent)
    : COwnerCtl(nullptr, parent)
{
}

void CImagePreviewCtl::SetImage(CTheDocument* document, qyvImage::IImage* image)
{
    m_document = document;
    m_image = ComPtr<qyvImage::IImage>(image);
    Redraw();
}

QRect CImagePreviewCtl::ImageRect(const QRect& client) const
{
    if (!m_image)
        return QRect();
    std::int32_t width = 0;
    std::int32_t height = 0;
    // An image that cannot tell its size, or has none, is treated like no image: the rectangle is
    // empty and DoPaint leaves the bare panel.
    if (FAILED(m_image->GetWidth(&width)) || FAILED(m_image->GetHeight(&height)) || width < 1 || height < 1)
        return QRect();
    // A client area of 300 by 150 gives margins of 20 and 10, which leaves 260 by 130 for the
    // image. Below 15 pixels a side has no margin.
    const int marginX = client.width() / 15;
    const int marginY = client.height() / 15;
    return FitAspectRect(client.adjusted(marginX, marginY, -marginX, -marginY), width, height);
}

void CImagePreviewCtl::DoPaint(QPainter* dc, const QRect& client, const QRect& /*paint*/)
{
    CMemDC memory(dc, client);
    const QPalette& colours = palette();
    memory->fillRect(client, colours.color(QPalette::Button));
    FrameRect(memory.Get(), client, colours.color(QPalette::Light), colours.color(QPalette::Dark));
    const QRect target = ImageRect(client);
    if (!target.isEmpty()) {
        // The display device shows the document's colours as they are until it matches them.
        try {
            GetPreviewDevice().DrawImage(memory.Get(), target, m_image.Get());
        } catch (const std::exception& error) {
            // A failed drawing is only logged, so the frame and the flush still follow.
            qCWarning(lcImport) << "the preview cannot be drawn:" << error.what();
        }
        // Drawn after the image, since the right and bottom lines fall on its last column and row;
        // the other two lie one pixel outside it.
        FrameRect(memory.Get(), target.adjusted(-1, -1, 0, 0), colours.color(QPalette::Dark),
                  colours.color(QPalette::Light));
    }
    memory.Flush();
}
