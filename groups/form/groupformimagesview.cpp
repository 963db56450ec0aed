/*
 * Shows one cell per selected page version, in the order of m_groups, whose index is the cell
 * index. SetGroups() replaces the list and resets the control to the same count; OnDrawCell() then
 * draws a cell through a buffer, as a design preview, a plain photo or neither, with a caption
 * below. Events keep it current: a changed page redraws its own cells, a design change repaints
 * after a delay, and closing the file empties the list.
 */
#include "groups/form/groupformimagesview.h"

#include "document/documentevents.h"
#include "document/images/aspectratios.h"
#include "document/subjects/groupevents.h"
#include "document/templates/designevents.h"
#include "document/thedocument.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/events/applicationevents.h"
#include "foundation/graphics/aspectrect.h"
#include "foundation/graphics/memdc.h"
#include "groups/form/groupformlog.h"
#include "groups/page/grouppage.h"
#include "icm/painterdc.h"
#include "imaging/imagerender.h"
#include "imaging/units.h"
#include "images/cellgeometry.h"
#include "render/devicecontexts.h"
#include "render/icmsourcespace.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"
#include "shell/controls/dialogunits.h"
#include "shell/dialogfont.h"

#include <QPainter>
#include <QResizeEvent>

#include <utility>

namespace {

// The cells' spacing, from the dialog font, which does not change while the program runs.
struct CellSpacing {
    // With a base height of 16 pixels the margin is 10 and the caption strip 20.
    int margin;
    int caption;

    static const CellSpacing& Get()
    {
        static const CellSpacing spacing{DialogBaseUnits().height() * 5 / 8, DialogBaseUnits().height() * 10 / 8};
        return spacing;
    }
};

// Light above and dark below looks raised, the reverse sunken; the cell uses the first and
// DrawPhoto() the second. QRect's right() and bottom() are the last pixels inside, so the lines
// stay within r.
void DrawFrame(QPainter* dc, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    const QPoint bottomLeft(r.left(), r.bottom());
    const QPoint topRight(r.right(), r.top());
    dc->setPen(topLeft);
    dc->drawLine(r.topLeft(), topRight);
    dc->drawLine(r.topLeft(), bottomLeft);
    dc->setPen(bottomRight);
    dc->drawLine(bottomLeft, r.bottomRight());
    dc->drawLine(topRight, r.bottomRight());
}

const QColor kLight(0xFF, 0xFF, 0xFF);
const QColor kShadow(0x40, 0x40, 0x40);

QFont CaptionFont()
{
    QFont font(GetDialogFontName());
    // QFont needs a pixel size above zero, hence the floor of 1; a base height of 16 gives 14.
    font.setPixelSize(std::max(1, DialogBaseUnits().height() * 7 / 8));
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

CGroupFormImagesView::CGroupsCtl::CGroupsCtl(COwnerCellCtlOwner* owner, QWidget* parent)
    : COwnerCellCtl(1, 1, 0, owner, parent)
{
}

CGroupFormImagesView::CGroupFormImagesView(CTheDocument* document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_captionFont(CaptionFont())
    , m_cells(new CGroupsCtl(this, this))
{
    m_cells->SetScrollStyle(COwnerCellCtl::WS_VSCROLL);
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    if (m_document)
        m_document->Connect(this);
}

CGroupFormImagesView::~CGroupFormImagesView()
{
    // The control was given this view as its owner and, being a child widget, is destroyed only in
    // QWidget's destructor, so its cells are dropped while the view is still whole.
    m_cells->DeleteAll();
}

void CGroupFormImagesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_cells->setGeometry(0, 0, event->size().width(), event->size().height());
}

void CGroupFormImagesView::SetGroups(GroupVersionRefs groups)
{
    // Stored before the reset, so that a cell drawn during it already finds its entry.
    m_groups = std::move(groups);
    m_cells->ResetCells(int(m_groups.size()), nullptr, nullptr);
}

bool CGroupFormImagesView::OnEvent(EventSource*, Event& event)
{
    if (dynamic_cast<FileCloseEvent*>(&event)) {
        m_groups.clear();
        m_cells->ResetCells(0, nullptr, nullptr);
    } else if (const auto* changed = dynamic_cast<GroupChangedEvent*>(&event)) {
        // No early exit: several versions of one page may be selected, and each has its own cell.
        for (std::size_t i = 0; i < m_groups.size(); ++i) {
            if (m_groups[i].GroupID == changed->ID)
                m_cells->RedrawCell(COwnerCellCtl::CellRef::ByIndex(int(i)));
        }
    } else if (dynamic_cast<DesignsChange*>(&event)) {
        // The catalogue tends to change in bursts while its folders are written: one repaint
        // after the burst, in place of one per change.
        m_cells->SetTimer(kDesignsRepaintDelay);
    }
    return false;
}

void CGroupFormImagesView::OnCellLButtonDown(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
    const QPoint& point)
{
    COwnerCellCtlOwner::OnCellLButtonDown(ctl, index, cell, flags, point);
    ctl->setFocus();
}

void CGroupFormImagesView::OnCellLButtonDblClk(COwnerCellCtl*, int, const QRect&, unsigned, const QPoint&) {}

// Gives "Title [Code] - Design" for a numbered version with a design; version 0 has no bracket and
// a page without a design no suffix. Uses m_document unchecked, as DrawCell() has tested it
// before.
QString CGroupFormImagesView::CaptionOf(const GroupVersionRef& entry)
{
    CGroupPage page(m_document, entry);
    QString text = m_document->GetGroupTitle(entry.GroupID);
    if (entry.Version != 0)
        text += QStringLiteral(" [") + m_document->GetGroupVersions(entry.GroupID).GetVersion(entry.Version).Code
            + QLatin1Char(']');
    if (page.HasDesign())
        text += QStringLiteral(" - ") + page.GetDesignName();
    return text;
}

bool CGroupFormImagesView::OnDrawCell(COwnerCellCtl*, QPainter* target, int index, const QRect& cell,
    const QRect& clip, int)
{
    CMemDC dc(target, clip);
    // Caught here so that one page's failure costs its own preview and does not escape into Qt's
    // painting; the buffer is flushed only after a full drawing.
    try {
        DrawCell(dc.Get(), index, cell);
    } catch (...) {
        qCWarning(lcGroupForm).noquote() << "A form page's preview could not be drawn:" << DescribeCurrentException();
        return false;
    }
    dc.Flush();
    return true;
}

void CGroupFormImagesView::DrawCell(QPainter* dc, int index, const QRect& r)
{
    dc->fillRect(r, QColor(0xC0, 0xC0, 0xC0));
    DrawFrame(dc, r, kLight, kShadow);
    // Background and frame are already drawn, so an index without an entry shows an empty cell.
    if (index < 0 || std::size_t(index) >= m_groups.size() || !m_document)
        return;
    const CellSpacing& spacing = CellSpacing::Get();
    // For a 200 by 200 cell at the origin, margin 10 and caption 20, this leaves 180 by 170 from
    // (10, 10).
    const QRect content = r.adjusted(spacing.margin, spacing.margin, -spacing.margin, -spacing.caption);
    const GroupVersionRef& entry = m_groups[std::size_t(index)];
    CGroupPage page(m_document, entry);
    if (page.HasDesign()) {
        const auto screen = MakeScreenDc(dc);
        DisplayDevice device(screen.get());
        RenderPagePreview(device, content, page, {qyvImage::kUnitRelative, 1.0, 1.0, 0.0}, false);
    } else if (m_document->ImageExists(page.GetImageID())) {
        DrawPhoto(dc, page.GetImageID(), content);
    }
    // In the same cell the strip runs from row 181 to row 198, below the content's last row 179
    // and inside the frame line on 199.
    const QRect caption(QPoint(r.left() + 1, r.bottom() + 1 - spacing.caption + 1), QPoint(r.right() - 1, r.bottom() - 1));
    dc->save();
    dc->setFont(m_captionFont);
    dc->setPen(Qt::black);
    dc->setBackgroundMode(Qt::TransparentMode);
    dc->drawText(caption, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, CaptionOf(entry));
    dc->restore();
}

void CGroupFormImagesView::DrawPhoto(QPainter* dc, const CObjectID& image, const QRect& content)
{
    const ImageBitmap bitmap = m_document->GetImageBitmap(image, 4);
    if (!bitmap)
        return;
    const ImageCropScale crop = m_document->GetImageCropScaleForView(image, CObjectID());
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (FAILED(bitmap->GetWidth(&width)) || FAILED(bitmap->GetHeight(&height)) || width <= 0 || height <= 0)
        return;
    const QSize aspect = GetWidestAspectRatio(m_document->GetAspectRatios(-1), QSize(width, height), true);
    const QRect frame = FitAspectRect(content, aspect.width(), aspect.height());
    // The crop changes the rectangle the photo is drawn into, not the source: the full bitmap is
    // drawn, and the clip on frame hides what lies outside.
    const QRect shown = ApplyCropToRect(crop, FillAspectRect(frame, width, height));
    dc->save();
    dc->setClipRect(frame);
    {
        const auto screen = MakeScreenDc(dc);
        DisplayDevice device(screen.get());
        DocSourceSpace space(*m_document);
        if (const HRESULT hr = device.DrawImage(space, bitmap.Get(), shown, QRect(0, 0, width, height),
                qyvImage::kSrcCopy);
            FAILED(hr))
            qCWarning(lcGroupForm) << "A form page's photo could not be drawn:" << Qt::hex << hr;
    }
    dc->restore();
    DrawFrame(dc, frame, kShadow, kLight);
}
