/*
 * Binds a Qt widget to an engine text item: attaching, layout, the blinking caret and painting.
 * Attach collects the item's interfaces and hands the item to SetImage, which subscribes the event
 * sink, so the item's own changes come back through OnImageChanged. A new image, a change or a
 * resize runs one sequence: RecalcLayout renews the mapping, ForgetCaret drops the cached caret,
 * and UpdateCaret measures and shows it again. Painting reuses the kept mapping while it fits the
 * control and inverts the caret's rectangle on top.
 */
#include "shell/controls/qyvtextimagectrl.h"

#include "shell/controls/controlslog.h"
#include "shell/controls/qyvtextimagectrl_p.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace {

// The COM identity of an object: its IUnknown.
ComPtr<IUnknown> Identity(IUnknown* object)
{
    // Null maps to null, so two absent objects compare equal: Attach(nullptr) with nothing
    // attached returns at once.
    if (!object)
        return nullptr;
    return QueryOptional<IUnknown>(object, IID_IUnknown);
}

ComPtr<IConnectionPoint> EventsPoint(qyvImage::IImageRender* image)
{
    ComPtr<IConnectionPointContainer> container = QueryOptional<IConnectionPointContainer>(image, IID_IConnectionPointContainer);
    if (!container)
        throw ComError(E_NOINTERFACE);
    ComPtr<IConnectionPoint> point;
    CheckEngine(container->FindConnectionPoint(qyvImage::IID_IImageEvents, point.ReleaseAndGetAddressOf()));
    return point;
}

// A measuring context at the screen's resolution, as text shown on the screen is sized for.
std::unique_ptr<QImage> MeasuringContext()
{
    // QImage counts dots per metre, so 96 dots per inch becomes int(96 / 0.0254) = 3779. Without a
    // screen, 96 is assumed.
    auto context = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    context->setDotsPerMeterX(int(dpi / 0.0254));
    context->setDotsPerMeterY(int(dpi / 0.0254));
    return context;
}

} // namespace

// The control's side of the item's events. Its lifetime is the control's, so counting
// references does nothing.
class CQyvTextImageCtrl::XImageEventsSink final : public qyvImage::IImageEvents {
public:
    explicit XImageEventsSink(CQyvTextImageCtrl& control)
        : m_control(control)
    {
    }
    ~XImageEventsSink() override = default;

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == qyvImage::IID_IImageEvents) {
            *ppv = static_cast<qyvImage::IImageEvents*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }

    HRESULT OnChange() override
    {
        m_control.OnImageChanged();
        return S_OK;
    }
    HRESULT OnProgress(std::int32_t) override { return S_OK; }
    HRESULT OnClose() override { return S_OK; }

private:
    CQyvTextImageCtrl& m_control;
};

// Turns a relative text size into pixels for the guard's lifetime, as a share of the rectangle's
// height: 0.1 in a rectangle 200 high becomes 20. Text fitted to its frame, or sized in another
// unit, is left alone, so a guard nested inside another finds pixels and does nothing.
RelativeSizeGuard::RelativeSizeGuard(qyvImage::ITextLayout* layout, const QRect& rect)
{
    VARIANT_BOOL fit = VARIANT_FALSE;
    if (!layout)
        return;
    CheckEngine(layout->GetFitToFrame(&fit));
    if (fit != VARIANT_FALSE)
        return;
    qyvImage::TextSize size;
    CheckEngine(layout->GetTextSize(&size));
    if (size.unit != qyvImage::kUnitRelative)
        return;
    CheckEngine(layout->SetTextSize({qyvImage::kUnitPixels, rect.height() * size.value}));
    // Set only once the size was changed, because a set m_layout is what makes the destructor
    // restore it.
    m_layout = layout;
    m_saved = size;
}

RelativeSizeGuard::~RelativeSizeGuard()
{
    if (m_layout && FAILED(m_layout->SetTextSize(m_saved)))
        qCWarning(lcControls) << "The text item did not take its relative size back";
}

CQyvTextImageCtrl::CQyvTextImageCtrl(QWidget* parent)
    : QWidget(parent)
    , m_mapping(InitialDisplayMapping())
    , m_sink(std::make_unique<XImageEventsSink>(*this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    // With this attribute Qt does not clear the widget first, so paintEvent has to fill the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_caretLit = !m_caretLit;
        update(CaretRect());
    });
}

CQyvTextImageCtrl::~CQyvTextImageCtrl()
{
    // The subscription has to end before the members go, or the item would keep a pointer to a
    // destroyed sink. An exception leaving a destructor would end the program, so it is caught
    // here.
    try {
        SetImage(nullptr);
    } catch (const ComError& error) {
        qCWarning(lcControls) << "Detaching the text item failed:" << Qt::hex << error.Error();
    }
}

qyvImage::ITextItem& CQyvTextImageCtrl::Text() const
{
    if (!m_text)
        throw ComError(E_POINTER);
    return *m_text.Get();
}

void CQyvTextImageCtrl::Guarded(const char* what, const std::function<void()>& work)
{
    try {
        work();
    } catch (const ComError& error) {
        qCWarning(lcControls) << what << "failed on the text item:" << Qt::hex << error.Error();
    }
}

void CQyvTextImageCtrl::SetBackground(const QColor& colour)
{
    m_background = colour;
    update();
}

void CQyvTextImageCtrl::ReleaseInterfaces()
{
    // m_image is left alone, because dropping it also means ending its event subscription, which
    // SetImage does.
    m_dispatch.Reset();
    m_layout.Reset();
    m_lines.Reset();
    m_text.Reset();
}

void CQyvTextImageCtrl::Attach(IUnknown* item)
{
    if (Identity(item).Get() == Identity(m_text.Get()).Get())
        return;
    ReleaseInterfaces();
    if (!item) {
        SetImage(nullptr);
        return;
    }
    try {
        // These members are filled before SetImage, which lays out and places the caret at once
        // and reads them for that.
        m_dispatch = QueryOptional<IDispatch>(item, IID_IDispatch);
        m_text = QueryOptional<qyvImage::ITextItem>(item, qyvImage::IID_ITextItem);
        if (!m_dispatch || !m_text)
            throw ComError(E_NOINTERFACE);
        m_lines = QueryOptional<qyvImage::ITextLines>(item, qyvImage::IID_ITextLines);
        m_layout = QueryOptional<qyvImage::ITextLayout>(item, qyvImage::IID_ITextLayout);
        ComPtr<qyvImage::IImageRender> image = QueryOptional<qyvImage::IImageRender>(item, qyvImage::IID_IImageRender);
        if (!image)
            throw ComError(E_NOINTERFACE);
        SetImage(image.Get());
    } catch (const ComError&) {
        // A half-attached item is given up whole, interfaces first and then the subscription, and
        // the caller still gets the error.
        ReleaseInterfaces();
        SetImage(nullptr);
        throw;
    }
    ForgetCaret();
    UpdateCaret();
    // A caret away from both bounds is brought to the selection.
    const std::int32_t caret = GetCaret();
    const std::int32_t start = GetSelStart();
    const std::int32_t end = GetSelEnd();
    if (caret != start && caret != end) {
        // An empty selection goes to the caret instead: caret 5 with bounds 2 and 2 gives bounds 5
        // and 5. With bounds 2 and 4 the caret goes to 4.
        if (start == end) {
            CheckEngine(Text().SetSelStart(caret));
            CheckEngine(Text().SetSelEnd(caret));
        } else {
            PlaceCaret(end);
        }
    }
}

void CQyvTextImageCtrl::SetImage(IUnknown* object)
{
    ComPtr<qyvImage::IImageRender> image;
    if (object)
        image = QueryOptional<qyvImage::IImageRender>(object, qyvImage::IID_IImageRender);
    if (Identity(image.Get()).Get() == Identity(m_image.Get()).Get())
        return;
    if (m_image) {
        // The result is checked only after the old image is dropped, so a failing Unadvise leaves
        // no image or cookie behind.
        const HRESULT hr = EventsPoint(m_image.Get())->Unadvise(m_eventCookie);
        m_eventCookie = 0;
        m_image.Reset();
        CheckEngine(hr);
    }
    if (image) {
        CheckEngine(EventsPoint(image.Get())->Advise(m_sink.get(), &m_eventCookie));
        // Kept only once Advise has succeeded, so that a held image has a subscription to end.
        m_image = image;
    }
    RecalcLayout(true);
    ForgetCaret();
    UpdateCaret();
}

void CQyvTextImageCtrl::OnImageChanged()
{
    Guarded("Following a change", [this] {
        // ForgetCaret has to come before UpdateCaret, which returns at once while a caret is
        // shown. It also drops the cached position, which the change may have moved.
        RecalcLayout(true);
        ForgetCaret();
        UpdateCaret();
    });
}

void CQyvTextImageCtrl::RecalcLayout(bool invalidate)
{
    if (invalidate)
        update();
    // Without an image, the empty rectangle and the missing context make CanMeasure false, which
    // holds off caret and mouse measuring.
    if (!m_image) {
        m_mapping = DisplayMapping{};
        m_clientRect = QRect();
        m_measuring.reset();
        return;
    }
    if (!m_measuring)
        m_measuring = MeasuringContext();
    m_clientRect = rect();
    m_mapping = ComputeLayout(m_clientRect);
}

// Gives the mapping that keeps the caret in view. Text fitted to its frame takes the whole
// rectangle; other text is measured unscrolled and then moved. Each call starts from the
// unscrolled rectangle, so shifts do not add up between layouts. Unfitted text needs ITextLines
// and throws E_POINTER without it.
DisplayMapping CQyvTextImageCtrl::ComputeLayout(const QRect& rect)
{
    DisplayMapping mapping = MakeDisplayMapping(rect);
    if (!m_layout)
        return mapping;
    VARIANT_BOOL fit = VARIANT_FALSE;
    CheckEngine(m_layout->GetFitToFrame(&fit));
    if (fit != VARIANT_FALSE)
        return mapping;
    if (!m_lines)
        throw ComError(E_POINTER);
    const std::int32_t caret = GetCaret();
    // Taken from the new mapping, since Frame() still points into the previous m_mapping.
    const std::uint8_t* frame = mapping.data() + qyvImage::kTextFrameOffset;
    qyvImage::TextRect caretBox;
    qyvImage::TextRect lineBox;
    {
        const RelativeSizeGuard guard(m_layout.Get(), rect);
        CheckEngine(m_lines->GetCaretBox(Context(), mapping.data(), frame, m_geometryFlags, caret, &caretBox));
        CheckEngine(m_lines->GetLineBox(Context(), mapping.data(), frame, m_geometryFlags, caret, &lineBox));
    }
    // Shift the text so that the caret's box, and its line's height, come into view: a box
    // wider than the view is centred on it.
    const auto shift = [](int low, int high, int viewLow, int viewHigh) {
        // In a view from 0 to 100, a box at 110 to 112 gives -12, one at -20 to -18 gives 20, and
        // one at -30 to 150 gives -10, which leaves 40 outside on each side.
        if (low < viewLow)
            return high <= viewHigh ? viewLow - low : ((viewLow + viewHigh) - (low + high)) / 2;
        return high > viewHigh ? viewHigh - high : 0;
    };
    // These edges lie one past the last pixel, unlike QRect::right() and QRect::bottom().
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    const int dx = shift(caretBox.left, caretBox.right, rect.left(), right);
    const int dy = shift(lineBox.top, lineBox.bottom, rect.top(), bottom);
    if (dx == 0 && dy == 0)
        return mapping;
    qyvImage::TextRect textBox;
    {
        const RelativeSizeGuard guard(m_layout.Get(), rect);
        CheckEngine(m_layout->GetTextBox(Context(), mapping.data(), frame, m_geometryFlags, &textBox));
    }
    return MakeDisplayMapping(QRect(QPoint(textBox.left + dx, textBox.top + dy),
                                    QSize(textBox.right - textBox.left, textBox.bottom - textBox.top)));
}

std::int32_t CQyvTextImageCtrl::GetCaret()
{
    if (!m_text)
        return 0;
    // Both CaretCached and CaretShown mean that m_caretPosition is valid. ForgetCaret makes the
    // next call ask the item again.
    if (m_caretState == NoCaret) {
        CheckEngine(m_text->GetCaret(&m_caretPosition));
        m_caretState = CaretCached;
    }
    return m_caretPosition;
}

std::int32_t CQyvTextImageCtrl::GetSelStart() const
{
    std::int32_t position = 0;
    if (m_text)
        CheckEngine(m_text->GetSelStart(&position));
    return position;
}

std::int32_t CQyvTextImageCtrl::GetSelEnd() const
{
    std::int32_t position = 0;
    if (m_text)
        CheckEngine(m_text->GetSelEnd(&position));
    return position;
}

void CQyvTextImageCtrl::SetCaret(std::int32_t position)
{
    if (m_text)
        PlaceCaret(position);
}

// Only the item's bound is set: this method moves no caret and emits no selChanged, unlike
// MoveCaretTo.
void CQyvTextImageCtrl::SetSelStart(std::int32_t position)
{
    if (m_text)
        CheckEngine(m_text->SetSelStart(position));
}

void CQyvTextImageCtrl::SetSelEnd(std::int32_t position)
{
    if (m_text)
        CheckEngine(m_text->SetSelEnd(position));
}

QRect CQyvTextImageCtrl::CaretRect() const
{
    if (m_caretState != CaretShown)
        return QRect();
    const int width = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    return QRect(m_caretX, m_caretY, width, m_caretHeight);
}

void CQyvTextImageCtrl::ForgetCaret()
{
    if (m_caretState == CaretShown) {
        // This must come before the state changes, as CaretRect is empty for a caret not shown and
        // nothing would be erased.
        update(CaretRect());
        m_blink.stop();
    }
    m_caretHeight = 0;
    m_caretX = 0;
    m_caretY = 0;
    m_caretState = NoCaret;
}

void CQyvTextImageCtrl::UpdateCaret()
{
    // A shown caret is not measured again, so callers that moved it or the layout call ForgetCaret
    // first.
    if (!m_image || !hasFocus() || m_caretState == CaretShown)
        return;
    const std::int32_t caret = GetCaret();
    if (!CanMeasure())
        return;
    qyvImage::TextRect box;
    {
        const RelativeSizeGuard guard(m_layout.Get(), m_clientRect);
        CheckEngine(Text().GetCaretBox(Context(), m_mapping.data(), Frame(), m_geometryFlags, caret, &box));
    }
    // A caret on the right edge would be drawn outside the control.
    if (box.left >= m_clientRect.left() + m_clientRect.width()) {
        box.left -= 2;
        box.right -= 2;
    }
    m_caretHeight = box.bottom - box.top;
    m_caretX = box.left;
    m_caretY = box.top;
    m_caretState = CaretShown;
    m_caretLit = true;
    const int flash = QApplication::cursorFlashTime();
    // The flash time covers a full on and off cycle, so 1000 ms toggles every 500. At zero or less
    // the timer is not started and the caret stays lit.
    if (flash > 0)
        m_blink.start(flash / 2);
    update(CaretRect());
}

void CQyvTextImageCtrl::PlaceCaret(std::int32_t position)
{
    const std::int32_t caret = GetCaret();
    // Read before ForgetCaret clears it, so that a caret hidden before the move is not shown by
    // it.
    const bool shown = m_caretState == CaretShown;
    if (position == caret)
        return;
    ForgetCaret();
    if (position == caret + 1) {
        // Stepping over one character types on in its format, but in the keyboard's code page.
        qyvImage::CharFormat passed;
        CheckEngine(Text().GetCharFormat(caret, 1, ~qyvImage::kCharCodePage, &passed));
        CheckEngine(Text().SetCaret(position));
        CheckEngine(Text().SetTypingFormat(passed));
    } else {
        CheckEngine(Text().SetCaret(position));
    }
    m_caretPosition = position;
    m_caretState = CaretCached;
    // Only unfitted text scrolls with the caret, so only then is the layout worked out anew, and
    // before UpdateCaret measures with it.
    if (m_layout) {
        VARIANT_BOOL fit = VARIANT_FALSE;
        CheckEngine(m_layout->GetFitToFrame(&fit));
        if (fit == VARIANT_FALSE)
            RecalcLayout(true);
    }
    if (shown)
        UpdateCaret();
}

void CQyvTextImageCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Guarded("Laying out", [this] {
        RecalcLayout(true);
        ForgetCaret();
        UpdateCaret();
    });
}

void CQyvTextImageCtrl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    Guarded("Showing the caret", [this] { UpdateCaret(); });
}

void CQyvTextImageCtrl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    ForgetCaret();
}

void CQyvTextImageCtrl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_background);
    if (!m_image)
        return;
    try {
        const QRect client = rect();
        // The size stays in pixels for the whole drawing, and the guards inside ComputeLayout then
        // find nothing to convert.
        const RelativeSizeGuard guard(m_layout.Get(), client);
        // The layout kept from the last change is used while it fits the control.
        const DisplayMapping mapping = CanMeasure() && client == m_clientRect ? m_mapping : ComputeLayout(client);
        const auto paint = MappingWithPaintRect(mapping, event->rect());
        const auto options = DrawOptions(mapping);
        CheckEngine(m_image->Draw(&painter, paint.data(), mapping.data() + qyvImage::kTextFrameOffset, options.data(),
                            m_geometryFlags));
    } catch (const ComError& error) {
        qCWarning(lcControls) << "Drawing the text item failed:" << Qt::hex << error.Error();
    }
    if (m_caretState == CaretShown && m_caretLit) {
        // XOR with white inverts the pixels beneath, so the caret stands out on black as on white:
        // a channel of 0x20 becomes 0xDF.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(CaretRect(), Qt::white);
    }
}
