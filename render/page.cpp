/*
 * Supplies a page's neutral answers, its drawing and the loading of its images. Drawing goes from
 * the level's root item to the device: the frame is mapped to device coordinates, painted white
 * and handed on as the area of the composite. Loading chooses between draft and rendered bitmap by
 * the mode that the shared final-images state gives for the image's kind.
 */
#include "render/page.h"

#include "com/errorinfo.h"
#include "icm/devicecontext.h"
#include "document/images/abortretryignore.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "render/icmsourcespace.h"
#include "render/renderdevice.h"
#include "render/renderlog.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QPainter>
#include <QRectF>

CPage::CPage(CTheDocument* document)
    : m_finalImages(FinalImages::ForDocument(document))
    , m_document(document)
{
}

CPage::~CPage() = default;

PageDigest CPage::GetPageKey()
{
    return {};
}

CObjectRef CPage::GetOwner()
{
    return {};
}

CObjectRef CPage::GetSecondOwner()
{
    return {};
}

QString CPage::GetTitle()
{
    return {};
}

QString CPage::GetObjectNumber()
{
    return {};
}

QString CPage::GetObjectTag()
{
    return {};
}

QString CPage::GetUnique()
{
    return {};
}

QString CPage::GetColorCorrections()
{
    return {};
}

QString CPage::GetProductCode()
{
    return {};
}

QString CPage::GetProductKey()
{
    return {};
}

bool CPage::NameWithOwner()
{
    return false;
}

bool CPage::TitleHasOwner()
{
    return false;
}

bool CPage::KeepInPageCache()
{
    return false;
}

bool CPage::HasDesign()
{
    return true;
}

CCutMarks CPage::GetCutMarks()
{
    return {};
}

CDesigns* CPage::GetDesigns()
{
    return m_document ? m_document->GetDesigns() : nullptr;
}

bool CPage::GetField(const QString*, const QString&, std::int32_t, oleauto::Variant&, std::int32_t)
{
    return false;
}

void CPage::Draw(RenderDevice& device, std::int32_t level, const DrawContext& context, const qyvImage::TQyvFrame& frame,
    const RenderTarget&, std::uint32_t)
{
    const ComPtr<IDesignElement> item = GetRootItem(level);
    if (!item)
        return;
    // The white goes under the page's whole turned extent, as the sheet shows it.
    const qyvImage::DeviceRect sheet = MapFrameToDevice(context.context, frame).BoundingFrame().ToRect();
    // The rectangle holds edges while QRectF takes a width and height: left 10 and right 110 give
    // a width of 100.
    const QRectF area(sheet.left, sheet.top, sheet.right - sheet.left, sheet.bottom - sheet.top);
    // Without a painter only the white is lost: the warning is logged and the composite is still
    // drawn.
    if (icm::DeviceContext* dc = device.GetDC(); dc && dc->GetPainter())
        dc->GetPainter()->fillRect(area, Qt::white);
    else
        qCWarning(lcRender) << "A page's device has no painter for its white";
    ImageSourceSpace space(m_document);
    ThrowIfComFailed(device.DrawComposite(space, item.Get(), area));
}

ComPtr<qyvImage::IImage> CPage::LoadItemImage(const CObjectID& image)
{
    if (!m_document || !m_document->ImageExists(image))
        return {};
    const std::int32_t mode = m_finalImages->ModeFor(m_document->GetIndividualImageMatch(image).Kind);
    // Drafts leave before the loop, so an error raised while getting one goes straight to the
    // caller without a question.
    if (mode == FinalImages::kDrafts)
        return m_document->GetImageBitmap(image, 2);
    // Each Retry runs the whole load again, with no limit on the number of rounds; a bitmap,
    // Ignore, Abort or a different error ends it.
    for (;;) {
        try {
            return m_document->GetImageRenderedBitmap(image);
        } catch (const CMyException& error) {
            const HRESULT hr = error.GetHResult();
            // Just these two file errors are put to the user; others pass on unchanged.
            if (hr != E_CANNOT_FIND_IMAGE_FILE && hr != E_CANNOT_OPEN_IMAGE_FILE)
                throw;
            QString text = LoadStringResource(hr == E_CANNOT_FIND_IMAGE_FILE ? IDS_CANNOT_FIND_BITMAP
                                                                            : IDS_CANNOT_OPEN_BITMAP);
            text.replace(QStringLiteral("%1!s!"), m_document->GetImagePathFilename(image));
            bool abort = false;
            if (OnErrorAbortRetryIgnoreOnTop(text, &abort))
                continue;
            // With Retry ruled out, the flag tells Abort from Ignore. The bare throw passes on the
            // caught exception itself, so its HRESULT reaches the caller.
            if (abort)
                throw;
            return {};
        }
    }
}
