/*
 * Builds the thumbnail view, lays out its child windows and ties image ids to cells. The
 * constructor prepares only fonts, timers and state; Create makes the children, connects the event
 * sources and reads the saved arrangement before the first grid is set. Resizing and tool changes
 * lay out the children first and set the grid second, because the grid is worked out from the cell
 * control's client rectangle. Each cell's key is the address of an image id on the heap, and
 * insertion, sorting and deletion all rely on that.
 */
#include "images/imagesview.h"

#include "document/settings/options.h"
#include "document/thedocument.h"
#include "foundation/events/applicationevents.h"
#include "images/cellcolors.h"
#include "images/chromakeytoolstate.h"
#include "images/imageprimattedlg.h"
#include "images/imageslog.h"
#include "registry/profile.h"
#include "resources/bitmapresource.h"
#include "shell/commandprompt.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/controls/dialogunits.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>

namespace {

const QString kSettingsSection = QStringLiteral("Settings\\ImageList");
const QString kArrangePrefix = QStringLiteral("Cell");
constexpr int kCellSizeMarkSide = 11;

QFont DialogFont(double height)
{
    QFont font(QStringLiteral("MS Shell Dlg 2"));
    font.setWeight(QFont::Normal);
    // The height is cut to whole pixels and kept at 1 or more, since Qt refuses a pixel size of
    // zero or less. With a base height of 16, 16 * 7.2 / 8 = 14.4 gives 14.
    font.setPixelSize(std::max(1, static_cast<int>(height)));
    return font;
}

const CObjectID& KeyText(COwnerCellCtl::CellKey key)
{
    // The key must not be null, and the reference holds only until OnCellDeleted frees the id.
    return *reinterpret_cast<const CObjectID*>(key);
}

} // namespace

CImagesView::CListCtl::CListCtl(CImagesView* view)
    : COwnerCellCtl(1, 1, DeferredDrawing | MultipleSelection, view, view)
    , m_view(view)
{
}

void CImagesView::CListCtl::DoSetFocus(QWidget* other)
{
    COwnerCellCtl::DoSetFocus(other);
    // Create shows the cells before it makes the mark, so focus can arrive while there is none.
    if (m_view->m_cellSizeButton)
        m_view->m_cellSizeButton->show();
}

void CImagesView::CListCtl::DoKillFocus(QWidget* other)
{
    COwnerCellCtl::DoKillFocus(other);
    if (m_view->m_cellSizeButton)
        m_view->m_cellSizeButton->hide();
}

CImagesView::CImagesView(CTheDocument* document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    const int v = DialogBaseUnits().height();
    m_fontNumber = DialogFont(v * 7.2 / 8);
    m_fontCaption = DialogFont(v * 7.0 / 8);
    m_fontText = m_fontCaption;
    m_fontLabel = m_fontCaption;
    m_useFaceDetect = GetOptions().ShowFacesToolbar;
    // A scanned code that selects nothing beeps after a short pause, so that the scanner's own
    // beep is not drowned.
    m_beepTimer.setSingleShot(true);
    m_beepTimer.setInterval(200);
    connect(&m_beepTimer, &QTimer::timeout, this, [this] { Beep(); });
    m_previousViewMode.fill(GetChromaKeyToolState().viewMode);
    m_solidColor = GetLastSolidColor();
    connect(&m_repeatTimer, &QTimer::timeout, this, [this] { OnChromaKeyRepeat(); });
}

// The cells are emptied here because m_cellOfImage, which OnCellDeleted changes, is destroyed
// before the QWidget base deletes the child control.
CImagesView::~CImagesView()
{
    SaveArrangeSettings(m_arrange, kSettingsSection, kArrangePrefix);
    // The cells' key texts belong to the view: free them while the view can still hear of it.
    if (m_listCtl)
        m_listCtl->DeleteAll();
}

bool CImagesView::Create()
{
    // Asking for a bitmap's path registers the compiled-in resources, the tool bar's among them.
    const QPixmap mark(BitmapResourcePath(IDB_CELLSIZE));
    m_toolBar = new CAlphaToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("imagesToolBar"));
    // A tool bar, key bar or mark that fails to load is only logged; Create carries on without it.
    if (!m_toolBar->LoadToolBar(IDR_IMAGESTOOLS, 1))
        qCWarning(lcImages) << "The images view's tool bar" << IDR_IMAGESTOOLS << "could not be loaded";
    for (QAction* button : m_toolBar->actions()) {
        if (!button->isSeparator())
            ApplyCommandPrompt(*button);
    }
    // The buttons are the view's own commands; a disabled one cannot be clicked.
    connect(m_toolBar, &QToolBar::actionTriggered, this,
            [this](QAction* button) { DispatchCommand(*this, CommandIdOf(button)); });

    m_listCtl = new CListCtl(this);
    m_listCtl->setObjectName(QStringLiteral("imagesCells"));
    m_listCtl->SetScrollStyle(COwnerCellCtl::WS_VSCROLL);
    m_listCtl->show();

    // The chroma-key bar waits hidden until the tool is chosen.
    m_chromaKeyBar = new CImagePrimatteDlg(m_document);
    if (!m_chromaKeyBar->Create(this))
        qCWarning(lcImages) << "The chroma-key bar could not be made";
    m_chromaKeyBar->hide();

    m_cellSizeButton = new QLabel(this);
    if (mark.isNull())
        qCWarning(lcImages) << "The images view's corner bitmap" << IDB_CELLSIZE << "could not be loaded";
    m_cellSizeButton->setPixmap(mark);
    m_cellSizeButton->hide();
    // The keypad's correction keys work wherever the focus is inside the view.
    installEventFilter(this);
    // An event filter sees only the events of the object it is installed on, so each of these
    // children needs its own.
    m_toolBar->installEventFilter(this);
    m_listCtl->installEventFilter(this);

    // Without an application object (a test host) there is no application source to hear.
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    if (m_document)
        m_document->Connect(this);

    LoadArrangeSettings(m_arrange, kSettingsSection, kArrangePrefix);
    LoadCellColors(kSettingsSection);

    ApplyCellGrid();
    ClearImages();
    LayoutChildren(width(), height());
    UpdateToolBar();
    return true;
}

void CImagesView::LayoutChildren(int width, int height)
{
    // A resize can come before Create has made the children; there is nothing to place then.
    if (!m_toolBar || !m_listCtl || !m_cellSizeButton)
        return;
    const int barHeight = m_toolBar->sizeHint().height();
    m_toolBar->setGeometry(0, height - barHeight, width, barHeight);
    const bool keying = m_tool == kChromaKeyTool && m_chromaKeyBar;
    const int keyBarHeight = keying ? m_chromaKeyBar->sizeHint().height() : 0;
    if (m_chromaKeyBar) {
        m_chromaKeyBar->setGeometry(0, 0, width, keyBarHeight);
        m_chromaKeyBar->setVisible(keying);
    }
    // The cells take what the two bars leave: with a height of 600, a tool bar of 40 and a key bar
    // of 100 they start at 100 and are 460 high. In a very low window the height stops at 0.
    m_listCtl->setGeometry(0, keyBarHeight, width, std::max(0, height - barHeight - keyBarHeight));
    // An 11 pixel mark placed 16 pixels in leaves 5 pixels to the right and below. It overlaps the
    // tool bar's corner, so it has to be raised above it.
    m_cellSizeButton->setGeometry(width - 16, height - 16, kCellSizeMarkSide, kCellSizeMarkSide);
    m_cellSizeButton->raise();
}

void CImagesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutChildren(event->size().width(), event->size().height());
    ApplyCellGrid();
    UpdateToolBar();
}

void CImagesView::ApplyCellGrid()
{
    if (!m_listCtl)
        return;
    // The clone tool shows a single cell. m_arrange is left as it is, so the next tool gets the
    // user's grid back.
    if (m_tool == kCloneTool) {
        m_listCtl->SetCellGrid(1, 1);
        return;
    }
    const auto [columns, rows] = m_arrange.GetLayout(m_listCtl->GetClientRect(), kGridLimit, kGridLimit);
    m_listCtl->SetCellGrid(columns, rows);
}

void CImagesView::SetTool(std::int32_t tool)
{
    if (tool == m_tool)
        return;
    m_tool = tool;
    LayoutChildren(width(), height());
    ApplyCellGrid();
    if (m_listCtl)
        m_listCtl->Redraw();
    // The arrangement buttons are off in the clone tool.
    UpdateToolBar();
}

bool CImagesView::BelongsToView(const CObjectID&)
{
    return true;
}

QString CImagesView::GetScopeId()
{
    return QString();
}

void CImagesView::BeforeDragImages()
{
}

void CImagesView::AfterDragImages()
{
}

bool CImagesView::HandleDeleteImages(const std::vector<CObjectID>&)
{
    return false;
}

QString CImagesView::GetCaption(const CObjectID&)
{
    return QString();
}

std::int32_t CImagesView::CompareImageIds(const CObjectID& a, const CObjectID& b)
{
    // The result is never 0: numbers 7 and 3 give 1, while 3 and 7, or 3 and 3, give -1.
    return m_document->GetImageNumber(b) < m_document->GetImageNumber(a) ? 1 : -1;
}

unsigned CImagesView::FindOrAddImageCell(const CObjectID& image)
{
    // An image has at most one cell, so a repeated call answers the id of the existing one.
    if (const auto found = m_cellOfImage.find(image); found != m_cellOfImage.end())
        return found->second;
    auto key = std::make_unique<CObjectID>(image);
    VARIANT empty;
    VariantInit(&empty);
    const COwnerCellCtl::CellPos cell = m_listCtl->InsertSorted(reinterpret_cast<CellKey>(key.get()), empty);
    // On failure the unique_ptr still owns the key text and frees it, the map stays unchanged and
    // 0 is returned.
    if (cell.index < 0) {
        qCWarning(lcImages).noquote() << "No cell could be added for the image" << image;
        return 0;
    }
    key.release(); // the cell owns its key text now; OnCellDeleted frees it
    m_cellOfImage[image] = cell.id;
    return cell.id;
}

QString CImagesView::GetImageIdAt(int index) const
{
    const CellKey key = m_listCtl->GetKey(COwnerCellCtl::CellRef::ByIndex(index));
    // An index whose cell has no key gives an empty string.
    return key ? QString(KeyText(key)) : QString();
}

void CImagesView::OnCellDeleted(COwnerCellCtl*, CellKey key)
{
    if (!key)
        return;
    const auto* text = reinterpret_cast<CObjectID*>(key);
    // The map entry goes first, as the erase still reads the id that the next line frees.
    m_cellOfImage.erase(*text);
    delete text;
}

int CImagesView::OnCompareCells(COwnerCellCtl*, int, CellKey keyA, int, CellKey keyB)
{
    // The indexes are ignored; the order comes from CompareImageIds, which a derived view can
    // override.
    return CompareImageIds(KeyText(keyA), KeyText(keyB));
}

CImagesView::ORIGINAL& CImagesView::GetOriginal(const CObjectID& image)
{
    // The first request for an image adds a default entry, so asking is enough to create one.
    return m_originals[image];
}

CImagesView::ThumbZoom& CImagesView::GetThumbZoom(const CObjectID& image)
{
    // An image not seen before starts at scale 1 with no pan.
    return m_thumbZoom[image];
}
