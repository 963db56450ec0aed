// The chroma-key bar's spill colour page: three bars for hue, intensity and saturation, each
// painted in the colours its values would give with the other two as they stand.
#include "images/imageprimattedlg_pages.h"

#include "images/chromakeytoolstate.h"
#include "images/hsvcolor.h"
#include "images/primatteevents.h"
#include "resources/bitmapresource.h"
#include "shell/controls/buttonst.h"
#include "shell/controls/captureddrag.h"
#include "shell/controls/dialogunits.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <type_traits>

namespace {

// Red sits in the lowest byte: 0xFF8040 gives red 64, green 128, blue 255.
QColor ColorOf(std::uint32_t colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

int HalfUnit()
{
    return DialogBaseUnits().width() / 2;
}

} // namespace

using Page = CImagePrimatteDlg::SpillSuppressColor;

// --- The bars -----------------------------------------------------------------------------------------

template <class T>
Page::CSliderCtl<T>::CSliderCtl(SpillSuppressColor* page, T minimum, T maximum, QWidget* parent)
    : COwnerCtl(nullptr, parent), m_page(page), m_min(minimum), m_max(maximum), m_value(minimum)
{
}

// Stores the value unclamped and does not tell the page, so the page can set its bars without
// setting off a change event.
template <class T>
void Page::CSliderCtl<T>::SetValue(T value)
{
    m_value = value;
    Redraw();
}

// Dropping the cache makes the next paint ask ColorAt for each column again; a plain update()
// would show the old colours under the moved thumb.
template <class T>
void Page::CSliderCtl<T>::Redraw()
{
    m_cacheValid = false;
    update();
}

template <class T>
void Page::CSliderCtl<T>::DoPaint(QPainter* dc, const QRect& client, const QRect&)
{
    const int bx = DialogBaseUnits().width();
    dc->fillRect(client, palette().color(QPalette::Button));
    // The side margin of half a thumb leaves room for the thumb to hang over either end of the
    // colour strip.
    const QRect outer = client.adjusted(HalfUnit() + 1, 1, -(HalfUnit() + 1), -1);
    dc->fillRect(outer, Qt::black);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    const int w = inner.width();
    if (w <= 0)
        return;
    // The flag alone decides; the picture's size is not compared. That holds while the bar keeps
    // the fixed size the page's constructor gives it.
    if (!m_cacheValid) {
        m_cache = QImage(inner.size(), QImage::Format_RGB32);
        QPainter picture(&m_cache);
        for (int i = 0; i < w; ++i) {
            T at;
            // Multiplying before dividing keeps the integer steps fine: on a hue bar 200 pixels
            // wide, column 100 is -20 + 400 * 100 / 200 = 180.
            if constexpr (std::is_integral_v<T>)
                at = m_min + (m_max - m_min) * i / w;
            else
                at = m_min + (m_max - m_min) * float(i) / float(w);
            picture.fillRect(QRect(i, 0, 1, inner.height()), ColorOf(ColorAt(at)));
        }
        m_cacheValid = true;
    }
    dc->drawImage(inner.topLeft(), m_cache);
    // Maps the value back to its column and centres the thumb on it: hue 180 on 200 pixels is 200
    // * 200 / 400 = 100, less half the thumb's width.
    int x = 0;
    if constexpr (std::is_integral_v<T>)
        x = (m_value - m_min) * w / (m_max - m_min) + inner.x() - bx / 2;
    else
        x = int((m_value - m_min) * float(w) / (m_max - m_min)) + inner.x() - bx / 2;
    const QPalette colours = palette();
    const auto frame = [dc](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        dc->setPen(topLeft);
        dc->drawLine(r.topLeft(), r.topRight());
        dc->drawLine(r.topLeft(), r.bottomLeft());
        dc->setPen(bottomRight);
        dc->drawLine(r.bottomLeft(), r.bottomRight());
        dc->drawLine(r.topRight(), r.bottomRight());
    };
    // Two nested frames with light and dark swapped look like a raised ring, and the strip's
    // colours stay visible inside it.
    frame(QRect(x, inner.y() - 2, bx, inner.height() + 4), colours.color(QPalette::Light), colours.color(QPalette::Dark));
    frame(QRect(x + 1, inner.y() - 1, bx - 2, inner.height() + 2), colours.color(QPalette::Dark),
          colours.color(QPalette::Light));
}

template <class T>
void Page::CSliderCtl<T>::DoLButtonDown(unsigned flags, const QPoint& point)
{
    BeginCapturedDrag(this, flags, point);
}

template <class T>
void Page::CSliderCtl<T>::DoLButtonUp(unsigned flags, const QPoint& point)
{
    EndCapturedDrag(this, flags, point);
}

template <class T>
void Page::CSliderCtl<T>::DoMouseMove(unsigned, const QPoint& point)
{
    if (!HoldsCapturedDrag(this))
        return;
    // The same width as the strip in DoPaint: on each side half a unit, one pixel of margin and
    // one of black border. Change both together.
    const int w = width() - 2 * (HalfUnit() + 2);
    if (w <= 0)
        return;
    T value;
    if constexpr (std::is_integral_v<T>)
        value = m_min + point.x() * (m_max - m_min) / w;
    else
        value = m_min + float(point.x()) * (m_max - m_min) / float(w);
    // A captured drag can go past either end, where the value stays at its limit; the test below
    // then keeps further moves from firing the same colour again.
    value = std::clamp(value, m_min, m_max);
    if (value == m_value)
        return;
    m_value = value;
    m_page->OnBarChange();
}

// The template's members are defined in this file, so each value type a bar uses has to be
// instantiated here.
template class Page::CSliderCtl<int>;
template class Page::CSliderCtl<float>;

// The range runs 20 degrees past red at both ends, so reds can be picked without the thumb sitting
// at the edge. The page folds the overlap back into 0 to 359.
Page::CHueCtl::CHueCtl(SpillSuppressColor* page, QWidget* parent)
    : CSliderCtl<int>(page, -20, 380, parent)
{
}

// Color() works from the page's fields, so the bars are read into them first. The value goes to
// HsvToRgb unfolded, which must therefore take hues below 0 and above 359.
std::uint32_t Page::CHueCtl::ColorAt(int value)
{
    m_page->DoDataExchange(true);
    const HsvColor page = RgbToHsv(m_page->Color());
    return HsvToRgb(value, page.saturation, page.value);
}

Page::CIntensityCtl::CIntensityCtl(SpillSuppressColor* page, QWidget* parent)
    : CSliderCtl<float>(page, 0.0f, 1.0f, parent)
{
}

std::uint32_t Page::CIntensityCtl::ColorAt(float value)
{
    m_page->DoDataExchange(true);
    const HsvColor page = RgbToHsv(m_page->Color());
    return HsvToRgb(page.hue, page.saturation, value);
}

// Shares the intensity bar's range of 0 to 1 and replaces the colour rule.
Page::CSaturationCtl::CSaturationCtl(SpillSuppressColor* page, QWidget* parent)
    : CIntensityCtl(page, parent)
{
}

std::uint32_t Page::CSaturationCtl::ColorAt(float value)
{
    m_page->DoDataExchange(true);
    const HsvColor page = RgbToHsv(m_page->Color());
    // A grey holds no hue to saturate, so the whole bar is painted in that grey: a value of 0.5
    // gives 127 in all three channels.
    if (page.saturation == 0.0f) {
        const std::uint32_t grey = std::uint32_t(page.value * 255);
        return grey | grey << 8 | grey << 16;
    }
    return HsvToRgb(page.hue, value, page.value);
}

// --- The page -------------------------------------------------------------------------------------------

Page::SpillSuppressColor(QWidget* parent)
    : QWidget(parent)
{
    const QSize units = DialogBaseUnits();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setVerticalSpacing(0);
    m_hueBar = new CHueCtl(this, this);
    m_intensityBar = new CIntensityCtl(this, this);
    m_saturationBar = new CSaturationCtl(this, this);
    const std::pair<const char*, COwnerCtl*> bars[] = {
        {"hue", m_hueBar}, {"intensity", m_intensityBar}, {"saturation", m_saturationBar}};
    int row = 0;
    for (const auto& [label, bar] : bars) {
        bar->setObjectName(QStringLiteral("spill%1").arg(3830 + row));
        bar->setFixedSize(107 * units.width() / 4, 9 * units.height() / 8);
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        grid->addWidget(bar, row, 1);
        ++row;
    }
    m_apply = new CButtonST(this);
    m_apply->setObjectName(QStringLiteral("spillApply"));
    m_apply->SetBitmap(QImage(BitmapResourcePath(1164)));
    connect(m_apply, &QToolButton::clicked, this, [this] { OnApply(); });
    grid->addWidget(m_apply, 0, 2, 3, 1);
    // Must follow the creation of the bars, as it pushes the page's starting values into them.
    DoDataExchange(false);
    adjustSize();
}

std::uint32_t Page::Color() const
{
    return HsvToRgb(hue, saturation, intensity);
}

// With save the bars are read into the fields, otherwise the fields are pushed to the bars. Adding
// 360 before the remainder keeps hue from going negative: -20 becomes 340 and 380 becomes 20. The
// hue bar keeps its own unfolded value, so the thumb does not jump to the other end during a drag.
void Page::DoDataExchange(bool save)
{
    if (save) {
        hue = (m_hueBar->GetValue() + 360) % 360;
        intensity = m_intensityBar->GetValue();
        saturation = m_saturationBar->GetValue();
        return;
    }
    m_hueBar->SetValue(hue);
    m_intensityBar->SetValue(intensity);
    m_saturationBar->SetValue(saturation);
}

// Moves the thumbs without firing an event, so a colour set from outside is not sent back as a
// user's change.
void Page::SetColor(std::uint32_t colour)
{
    const HsvColor hsv = RgbToHsv(colour);
    hue = hsv.hue;
    saturation = hsv.saturation;
    intensity = hsv.value;
    DoDataExchange(false);
}

void Page::OnBarChange()
{
    // A bar paints the colours its thumb would give with the other two held, so moving one
    // thumb repaints all three.
    m_hueBar->Redraw();
    m_intensityBar->Redraw();
    m_saturationBar->Redraw();
    // The redraws above merely schedule painting, so the fields are up to date before the bars
    // paint and before the event takes its colour.
    DoDataExchange(true);
    PrimatteSpillSuppressColorValues values(Color(), 0);
    FireApplicationEvent(values);
}

// Besides firing with apply set, this records the colour through SetLastSolidColor, which a drag
// does not do.
void Page::OnApply()
{
    DoDataExchange(true);
    PrimatteSpillSuppressColorValues values(Color(), 1);
    FireApplicationEvent(values);
    SetLastSolidColor(Color());
}
