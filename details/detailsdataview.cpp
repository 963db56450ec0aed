/*
 * Builds the form from dialog units and keeps its three pages, the tabs and the customer box in
 * step. Create makes the controls, connects the view to the application's and the document's
 * events and activates the first page. Scope calls and search text go through ForEachPage, so
 * pages behind other tabs receive the same scope and filter as the one in front. Each resize
 * decides m_tooSmall, which governs the pages' visibility and the note in paintEvent, and then
 * moves the controls from their recorded rectangles.
 */
#include "details/detailsdataview.h"

#include "details/detailsdatafamiliespage.h"
#include "details/detailsdatafolderspage.h"
#include "details/detailsdataitemspage.h"
#include "document/documentevents.h"
#include "document/thedocument.h"
#include "foundation/events/applicationevents.h"
#include "resources/bitmapresource.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/buttonst.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogunits.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>

#include <cmath>

namespace {

// The form's size in dialog units.
constexpr QSize kFormUnits(259, 213);

QRect UnitsRect(int x, int y, int width, int height)
{
    const QSize base = DialogBaseUnits();
    const QSize origin = DialogUnitsToPixels(QSize(x, y), base);
    return QRect(QPoint(origin.width(), origin.height()), DialogUnitsToPixels(QSize(width, height), base));
}

// A font whose cell is that many vertical dialog units high.
QFont DialogFont(double verticalUnits, QFont::Weight weight)
{
    QFont font;
    // Eight vertical units make one base height: 6.5 units at a base height of 16 give 13 pixels.
    // The lower bound of 1 keeps the size valid, as Qt wants a pixel size above zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(verticalUnits * DialogBaseUnits().height() / 8.0))));
    font.setWeight(weight);
    return font;
}

template <class Control>
Control* Place(Control* control, QWidget* view, int id, const QRect& rect)
{
    control->setParent(view);
    SetDialogItemId(control, id);
    control->setGeometry(rect);
    return control;
}

} // namespace

CDetailsDataView::CCustomerCtl::CCustomerCtl(QWidget* parent)
    : COwnerCtl(nullptr, parent)
    , m_bold(DialogFont(6.5, QFont::Bold))
    , m_normal(DialogFont(6.5, QFont::Normal))
{
}

// An empty key is what makes DoPaint draw the empty box; the customer is reset too, so that no old
// texts remain.
void CDetailsDataView::CCustomerCtl::Clear()
{
    m_key.clear();
    m_customer = CCustomer();
    Redraw();
}

void CDetailsDataView::CCustomerCtl::DoPaint(QPainter* dc, const QRect& client, const QRect& paint)
{
    const QPalette& colours = palette();
    // Dark above and left with light below and right gives the sunken look; the light lines come
    // last and so own the two shared corners.
    const auto sunkenEdge = [&] {
        const QRect edge = client.adjusted(0, 0, -1, -1);
        dc->setPen(colours.color(QPalette::Dark));
        dc->drawLine(edge.topLeft(), edge.topRight());
        dc->drawLine(edge.topLeft(), edge.bottomLeft());
        dc->setPen(colours.color(QPalette::Light));
        dc->drawLine(edge.bottomLeft(), edge.bottomRight());
        dc->drawLine(edge.topRight(), edge.bottomRight());
    };
    if (m_key.isEmpty()) {
        dc->fillRect(paint, colours.color(QPalette::Button));
        sunkenEdge();
        return;
    }
    dc->fillRect(paint, colours.color(QPalette::Base));
    sunkenEdge();
    // Spacing follows the dialog base width: at 8 pixels, with the client starting at 0, the gap
    // is 4 and x starts at 8. A key 40 pixels wide then gives a badge from 5 to 51, and x becomes
    // 58 for the customer's texts.
    const int unit = DialogBaseUnits().width();
    const int gap = unit * 2 / 4;
    const int middle = client.center().y();
    int x = client.left() + unit * 4 / 4;

    dc->setFont(m_bold);
    QSize extent = QFontMetrics(m_bold).size(Qt::TextSingleLine, m_key);
    const QRect badge(QPoint(x - 3, middle - (extent.height() / 2 + 2)),
                      QPoint(x + extent.width() + 3, middle + extent.height() / 2 + 2));
    dc->setPen(QPen(QColor(32, 32, 32), 1));
    dc->setBrush(QColor(96, 96, 96));
    dc->drawRoundedRect(badge, 1.5, 1.5);
    dc->setPen(Qt::white);
    dc->drawText(badge.adjusted(x - 2 - badge.left(), 0, 0, 0), Qt::AlignCenter | Qt::TextSingleLine, m_key);
    x = badge.right() + gap + 3;

    QStringList parts;
    // The numbers count from 1, so 5, 4, 13 and 14 read Texts[4], [3], [12] and [13] in that
    // order. Empty texts are skipped, which leaves no stray commas in the joined line.
    for (const int number : {5, 4, 13, 14})
        if (const QString& text = m_customer.Texts[static_cast<std::size_t>(number - 1)]; !text.isEmpty())
            parts << text;
    const QString line = parts.join(QStringLiteral(", "));
    dc->setFont(m_normal);
    extent = QFontMetrics(m_normal).size(Qt::TextSingleLine, line);
    dc->setPen(Qt::black);
    dc->drawText(QRect(QPoint(x - 2, middle - (extent.height() / 2 + 2)),
                       QPoint(x + extent.width() + 3, middle + extent.height() / 2 + 2)),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
}

CDetailsDataView::CDetailsDataView(CTheDocument* document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
}

// Both sources must forget the view before it goes, or a later event would reach a destroyed sink.
// The document is used here, so it has to outlive the view.
CDetailsDataView::~CDetailsDataView()
{
    if (EventSource* application = GetApplicationEventSource())
        application->Disconnect(this);
    m_document->Disconnect(this);
}

bool CDetailsDataView::Create()
{
    auto* label = Place(new QLabel(QStringLiteral("Search:")), this, -1, UnitsRect(4, 6, 26, 8));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_search = Place(new QLineEdit, this, IDC_SEARCH, UnitsRect(32, 4, 115, 13));
    m_clear = Place(new CButtonST, this, IDC_CLEAR_SEARCH, UnitsRect(149, 4, 13, 12));
    // The tab control comes before the placeholder and the pages, so that they lie above it.
    m_tabs = Place(new QTabWidget, this, IDC_TABS, UnitsRect(3, 22, 252, 155));
    m_place = Place(new QLabel(QStringLiteral("Static")), this, IDC_PAGE_PLACE, UnitsRect(8, 40, 241, 132));
    m_place->setAlignment(Qt::AlignCenter);
    // Being disabled keeps the placeholder hidden: LayoutControls shows only enabled controls, and
    // the pages need nothing from this one but its rectangle.
    m_place->setEnabled(false);
    m_place->hide();
    m_group = Place(new QGroupBox(QStringLiteral("Customer (for subsequent orders)")), this, IDC_CUSTOMER_GROUP,
                    UnitsRect(3, 179, 250, 29));
    m_new = Place(new QPushButton(QStringLiteral("New")), this, IDC_CUSTOMER_NEW, UnitsRect(8, 190, 50, 14));
    m_customer = Place(new CCustomerCtl, this, IDC_CUSTOMER, UnitsRect(61, 190, 82, 15));
    m_edit = Place(new QPushButton(QStringLiteral("Edit")), this, IDC_CUSTOMER_EDIT, UnitsRect(147, 190, 50, 14));
    m_clearCustomer = Place(new QPushButton(QStringLiteral("Clear")), this, IDC_CUSTOMER_CLEAR,
                            UnitsRect(199, 190, 50, 14));
    m_designSize = DialogUnitsToPixels(kFormUnits, DialogBaseUnits());

    // The tabs carry only their titles: the pages are the view's own children over the
    // placeholder's rectangle.
    for (const unsigned title : {IDS_SUBJECTS, IDS_FAMILIES, IDS_FOLDERS})
        m_tabs->addTab(new QWidget, QLatin1Char(' ') + LoadStringResource(title) + QLatin1Char(' '));

    m_pages[SubjectsPage] = new CDetailsDataItemsPage;
    m_pages[FamiliesPage] = new CDetailsDataFamiliesPage;
    m_pages[FoldersPage] = new CDetailsDataFoldersPage;
    for (std::size_t index = 0; index < m_pages.size(); ++index) {
        m_pages[index]->Create(this, static_cast<int>(index) + 1);
        m_pages[index]->hide();
    }

    m_clear->SetBitmap(QImage(BitmapResourcePath(IDB_CLEAR_SEARCH)));

    connect(m_search, &QLineEdit::textChanged, this, &CDetailsDataView::OnSearchChange);
    connect(m_clear, &QToolButton::clicked, this, &CDetailsDataView::OnClearSearch);
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    m_document->Connect(this);

    // The index is set before the signal is connected, so during Create OnTabChange runs once,
    // from the direct call below.
    m_tabs->setCurrentIndex(SubjectsPage);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CDetailsDataView::OnTabChange);
    // Until a first layout has run m_tooSmall is true, so this activates the subjects page but
    // leaves it hidden until LayoutControls finds room for it.
    OnTabChange();
    UpdateCustomerButtons();
    return true;
}

// The page must not be null and the index must be 0 to 2. The page appears at once only when its
// tab is in front and there is room.
void CDetailsDataView::SetPage(int index, CPage* page)
{
    m_pages[static_cast<std::size_t>(index)] = page;
    page->setVisible(!m_tooSmall && m_tabs->currentIndex() == index);
    PlacePages();
}

template <class Step>
void CDetailsDataView::ForEachPage(Step step) const
{
    for (CPage* page : m_pages)
        if (page)
            step(*page);
}

void CDetailsDataView::ShowAll() { ForEachPage([](CPage& page) { page.ShowAll(); }); }
void CDetailsDataView::ShowNone() { ForEachPage([](CPage& page) { page.ShowNone(); }); }
void CDetailsDataView::ShowUnallocated() { ForEachPage([](CPage& page) { page.ShowUnallocated(); }); }
void CDetailsDataView::ShowFolder(const CObjectID& folder) { ForEachPage([&](CPage& page) { page.ShowFolder(folder); }); }
void CDetailsDataView::ShowFamily(const CObjectID& family) { ForEachPage([&](CPage& page) { page.ShowFamily(family); }); }
void CDetailsDataView::SelectObject(const CObjectID& object) { ForEachPage([&](CPage& page) { page.SelectObject(object); }); }

void CDetailsDataView::OnTabChange()
{
    // All pages are deactivated before one is activated, so that the old and the new page are not
    // active together.
    ForEachPage([](CPage& page) { page.SetActive(false); });
    const int index = m_tabs->currentIndex();
    CPage* current = index >= 0 && index < 3 ? GetPage(index) : nullptr;
    if (current)
        current->SetActive(true);
    ForEachPage([&](CPage& page) { page.setVisible(!m_tooSmall && &page == current); });
}

void CDetailsDataView::OnActivate(bool active)
{
    if (!active) {
        ForEachPage([](CPage& page) { page.SetActive(false); });
        return;
    }
    const int index = m_tabs->currentIndex();
    if (CPage* current = index >= 0 && index < 3 ? GetPage(index) : nullptr)
        current->SetActive(true);
}

void CDetailsDataView::OnSearchChange()
{
    const QString text = m_search->text();
    ForEachPage([&](CPage& page) { page.SetFilter(text); });
}

void CDetailsDataView::OnClearSearch()
{
    {
        // With signals blocked, OnSearchChange does not run as well, and each page is filtered
        // once. The direct call below also resets the pages when the box was already empty and
        // would have sent no signal.
        const QSignalBlocker quiet(m_search);
        m_search->clear();
    }
    ForEachPage([](CPage& page) { page.SetFilter(QString()); });
}

// The first true ends the search: the page in front, the others in tab order, then CCmdTarget. The
// page in front is not asked twice.
bool CDetailsDataView::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    const int index = m_tabs ? m_tabs->currentIndex() : -1;
    CPage* current = index >= 0 && index < 3 ? GetPage(index) : nullptr;
    if (current && current->OnCmdMsg(id, ui))
        return true;
    for (CPage* page : m_pages)
        if (page && page != current && page->OnCmdMsg(id, ui))
            return true;
    return CCmdTarget::OnCmdMsg(id, ui);
}

void CDetailsDataView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_tabs)
        return;
    // Recorded once, before LayoutControls moves anything, since it adds its offsets to these
    // rectangles. Pages are left out because PlacePages positions them.
    if (!m_layoutRecorded) {
        // The controls stand where the form put them; every size moves them from there.
        for (QObject* child : children())
            if (auto* widget = qobject_cast<QWidget*>(child);
                widget && DialogItemId(widget) != 0 && !dynamic_cast<CPage*>(widget))
                m_recorded.insert(widget, widget->geometry());
        m_layoutRecorded = true;
    }
    // A view that gets its one size at once (a window shown at its size) is laid out by that
    // first size too, rather than waiting for a second one that may never come.
    LayoutControls();
    PlacePages();
    update();
}

void CDetailsDataView::LayoutControls()
{
    // Any width below the form's is too small, but the height may shrink to three quarters. With a
    // form of 500 by 400 pixels, 500 by 300 is still laid out and 500 by 299 is not.
    m_tooSmall = width() < m_designSize.width() || height() < m_designSize.height() * 3 / 4;
    const int dx = width() - m_designSize.width();
    const int dy = height() - m_designSize.height();
    for (auto it = m_recorded.cbegin(); it != m_recorded.cend(); ++it)
        if (it.key()->isEnabled())
            it.key()->setVisible(!m_tooSmall);
    const int index = m_tabs->currentIndex();
    for (int page = 0; page < 3; ++page)
        if (CPage* shown = GetPage(page))
            shown->setVisible(!m_tooSmall && page == index);
    if (m_tooSmall)
        return;
    // Offsets apply to the recorded rectangle and not to the current one, so repeated resizing
    // does not add up. A 500 by 400 form shown at 600 by 450 has dx 100 and dy 50: the tabs grow
    // by both, the customer group moves down 50 and widens by 100, and the search row stays where
    // it is.
    for (auto it = m_recorded.cbegin(); it != m_recorded.cend(); ++it) {
        QRect rect = it.value();
        switch (DialogItemId(it.key())) {
        case IDC_TABS:
        // The placeholder grows with the tabs because PlacePages copies its geometry to the pages,
        // which is why that call must follow this layout.
        case IDC_PAGE_PLACE:
            rect.adjust(0, 0, dx, dy);
            break;
        case IDC_CUSTOMER_GROUP:
        case IDC_CUSTOMER:
            rect.translate(0, dy);
            rect.adjust(0, 0, dx, 0);
            break;
        case IDC_CUSTOMER_EDIT:
        case IDC_CUSTOMER_CLEAR:
            rect.translate(dx, dy);
            break;
        case IDC_CUSTOMER_NEW:
            rect.translate(0, dy);
            break;
        default:
            break;
        }
        it.key()->setGeometry(rect);
    }
}

void CDetailsDataView::PlacePages()
{
    if (!m_place)
        return;
    ForEachPage([&](CPage& page) { page.setGeometry(m_place->geometry()); });
}

void CDetailsDataView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_tooSmall)
        return;
    QPainter painter(this);
    painter.setFont(DialogFont(7, QFont::Normal));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, LoadStringResource(IDS_ENLARGE_TO_VIEW));
}

void CDetailsDataView::UpdateCustomerButtons()
{
    const bool open = m_document->IsOpen();
    m_new->setEnabled(open);
    m_edit->setEnabled(open && !m_customerId.isEmpty());
    m_clearCustomer->setEnabled(open && !m_customerId.isEmpty());
}

void CDetailsDataView::ClearCustomer()
{
    m_customer->Clear();
    m_customerId.clear();
    ForEachPage([](CPage& page) { page.SetCustomer(QString()); });
    // Comes after m_customerId is emptied, or Edit and Clear would stay enabled while a job is
    // open.
    UpdateCustomerButtons();
}

// Closing a job drops its customer on every page, so that none is carried into the next job.
bool CDetailsDataView::OnEvent(EventSource*, Event& event)
{
    if (dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event))
        UpdateCustomerButtons();
    else if (dynamic_cast<FileClosingEvent*>(&event))
        ClearCustomer();
    return false;
}
