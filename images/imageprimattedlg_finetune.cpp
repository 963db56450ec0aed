// The chroma-key bar's auto-compute and fine-tune pages.
#include "images/imageprimattedlg_pages.h"

#include "chromakey/chromakeyengine.h"
#include "images/imageslog.h"
#include "images/primatteevents.h"
#include "resources/bitmapresource.h"
#include "shell/controls/buttonst.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/sliderbutton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QKeyEvent>
#include <QSlider>

#include <cmath>

namespace {

// The factors are whole percentages from -50 to 50, sent as -0.5 to 0.5. The sliders run from
// -10000 to 10000 and stand for -1 to 1.
constexpr int kFactorLimit = 50;
constexpr int kSliderLimit = 10000;

CButtonST* BitmapButton(int bitmap, QWidget* parent)
{
    auto* button = new CButtonST(parent);
    button->SetBitmap(QImage(BitmapResourcePath(bitmap)));
    return button;
}

} // namespace

// --- Auto compute -----------------------------------------------------------------------------------

CImagePrimatteDlg::AutoCompute::AutoCompute(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 0, 2, 0);
    m_fg = new wcSliderButton_Percent(this);
    m_bg = new wcSliderButton_Percent(this);
    const QSize units = DialogBaseUnits();
    const QRect box(0, 0, 40 * units.width() / 4, 12 * units.height() / 8);
    m_fg->Create(wcSliderButton::kButtonRight, QStringLiteral("0%"), box, this, 3822);
    m_bg->Create(wcSliderButton::kButtonRight, QStringLiteral("0%"), box, this, 3821);
    // Each edit is connected only after its range is set, so building the page sends out no
    // factors.
    for (wcSliderButton_Percent* edit : {m_fg, m_bg}) {
        edit->SetRange(-kFactorLimit, kFactorLimit, true);
        connect(edit, &QLineEdit::textChanged, this, [this] { OnFactorChange(); });
    }
    grid->addWidget(new QLabel(QStringLiteral("FG factor"), this), 0, 0);
    grid->addWidget(m_fg, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("BG factor"), this), 1, 0);
    grid->addWidget(m_bg, 1, 1);
    CButtonST* apply = BitmapButton(1164, this);
    apply->setObjectName(QStringLiteral("autoComputeApply"));
    connect(apply, &QToolButton::clicked, this, [this] { OnApply(); });
    grid->addWidget(apply, 0, 2, 2, 1);
    adjustSize();
}

// Copies the two edits into fgFactor and bgFactor, which the events are then built from.
void CImagePrimatteDlg::AutoCompute::DoDataExchange()
{
    fgFactor = m_fg->GetValue();
    bgFactor = m_bg->GetValue();
}

void CImagePrimatteDlg::AutoCompute::ClearFactors()
{
    SetFactors(0, 0);
}

// Changes both factors but sends one event. Without m_loading each SetValue that alters its text
// would fire by itself, the first with the new foreground factor beside the old background one.
// Factors of 20 and -10 go out together as 0.2 and -0.1.
void CImagePrimatteDlg::AutoCompute::SetFactors(int fg, int bg)
{
    m_loading = true;
    m_fg->SetValue(fg);
    m_bg->SetValue(bg);
    m_loading = false;
    DoDataExchange();
    OnFactorChange();
}

void CImagePrimatteDlg::AutoCompute::OnFactorChange()
{
    if (m_loading)
        return;
    DoDataExchange();
    // The last argument is 0 for a mere change of the factors; OnApply sends the same values with
    // 1.
    PrimatteAutoComputeValues values(float(fgFactor) / 100.0f, float(bgFactor) / 100.0f, 0);
    FireApplicationEvent(values);
}

void CImagePrimatteDlg::AutoCompute::OnApply()
{
    DoDataExchange();
    PrimatteAutoComputeValues values(float(fgFactor) / 100.0f, float(bgFactor) / 100.0f, 1);
    FireApplicationEvent(values);
}

// --- Fine tune ----------------------------------------------------------------------------------------

CImagePrimatteDlg::FineTune::FineTune(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setVerticalSpacing(0);
    const char* labels[] = {"L-poly (spill)", "M-poly (trans)", "S-poly (detail)"};
    for (int i = 0; i < 3; ++i) {
        m_labels[std::size_t(i)] = new QLabel(QString::fromUtf8(labels[i]), this);
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("fineTune%1").arg(3823 + i));
        slider->setRange(-kSliderLimit, kSliderLimit);
        slider->setValue(0);
        // sliderMoved comes only from a drag by the user, so setting the sliders back to zero in
        // code doesn't come back here.
        connect(slider, &QSlider::sliderMoved, this, [this] { OnHScroll(SB_THUMBTRACK); });
        // A drag ends at the release; a key or a click in the channel changes the value at once.
        connect(slider, &QSlider::sliderReleased, this, [this] { OnHScroll(SB_ENDSCROLL); });
        connect(slider, &QSlider::actionTriggered, this, [this, slider](int action) {
            // Qt sends actionTriggered before the slider takes its new value, so a direct call
            // would read the old position. The queued call runs after the value is set. SliderMove
            // is left out because drags have their own two signals.
            if (action != QAbstractSlider::SliderMove)
                QMetaObject::invokeMethod(this, [this, slider] {
                    if (!slider->isSliderDown())
                        OnHScroll(SB_ENDSCROLL);
                }, Qt::QueuedConnection);
        });
        m_sliders[std::size_t(i)] = slider;
        grid->addWidget(m_labels[std::size_t(i)], i, 0);
        grid->addWidget(slider, i, 1);
    }
    m_swatch = new COwnerCtl(this, this);
    m_swatch->setObjectName(QStringLiteral("fineTune3826"));
    const QSize units = DialogBaseUnits();
    m_swatch->setFixedSize(20 * units.width() / 4, 24 * units.height() / 8);
    grid->addWidget(m_swatch, 0, 2, 3, 1);
    m_apply = BitmapButton(1164, this);
    m_apply->setObjectName(QStringLiteral("fineTuneApply"));
    m_reset = BitmapButton(1165, this);
    m_reset->setObjectName(QStringLiteral("fineTuneReset"));
    connect(m_apply, &QToolButton::clicked, this, [this] { OnApply(); });
    connect(m_reset, &QToolButton::clicked, this, [this] { OnCancel(); });
    grid->addWidget(m_apply, 0, 3, 2, 1);
    grid->addWidget(m_reset, 2, 3);
    swatch = Evaluate(0, 0, 0);
    UpdateControls();
    adjustSize();
}

// Tries the three adjustments on the sample colour, starting from workingProfile, which it leaves
// unchanged. The result isn't ok when there is no sample, no engine or a failed call, and then the
// text behind profile isn't written either.
CImagePrimatteDlg::FineTune::Swatch CImagePrimatteDlg::FineTune::Evaluate(float l, float m, float s,
                                                                         std::string* profile)
{
    Swatch result;
    if (sampleColor == -1)
        return result;
    // A new engine for each call, loaded with workingProfile. The steps of a drag thus don't add
    // up: each one is measured from the same starting profile.
    const std::unique_ptr<ChromaKeyEngine> engine = CreateChromaKeyEngine();
    if (!engine)
        return result;
    VARIANT colour;
    VariantInit(&colour);
    colour.vt = VT_I4;
    colour.lVal = sampleColor;
    HRESULT hr = engine->SetProfile(workingProfile);
    if (SUCCEEDED(hr))
        hr = engine->FineTune(colour, l, m, s, &result.colour, &result.opacity);
    result.ok = SUCCEEDED(hr);
    if (!result.ok)
        qCWarning(lcImages, "The chroma-key engine could not fine-tune the sample (0x%08x)", unsigned(hr));
    // Read after FineTune, so that the text includes the adjustment just made.
    if (profile && result.ok)
        engine->GetProfile(profile);
    return result;
}

// Starts over from a stored profile: both copies become equal, the swatch is worked out without
// adjustment and the profile is sent out with 0 as second argument. SetSample and OnCancel pass
// savedProfile itself, so the first assignment may be to itself, which a std::string allows.
void CImagePrimatteDlg::FineTune::SetProfile(const std::string& text)
{
    savedProfile = text;
    workingProfile = text;
    modified = false;
    swatch = Evaluate(0, 0, 0);
    m_swatch->update();
    UpdateControls();
    TmpPrimatte tmp(workingProfile, 0);
    FireApplicationEvent(tmp);
}

void CImagePrimatteDlg::FineTune::SetSample(std::int32_t colour)
{
    // A new sample drops the adjustments that weren't applied. This call still works with the old
    // sample colour, which is why the swatch is worked out again below.
    SetProfile(savedProfile);
    sampleColor = colour;
    modified = false;
    swatch = Evaluate(0, 0, 0);
    m_swatch->update();
    UpdateControls();
}

// The profile goes first, because SetSample loads savedProfile again and must find it empty.
void CImagePrimatteDlg::FineTune::Clear()
{
    SetProfile(std::string());
    SetSample(-1);
}

void CImagePrimatteDlg::FineTune::SetEnabledBySelection(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    UpdateControls();
}

// The sliders need one selected image and a sample; apply and reset also need a finished
// adjustment.
void CImagePrimatteDlg::FineTune::UpdateControls()
{
    const bool sliders = enabled && sampleColor != -1;
    for (int i = 0; i < 3; ++i) {
        m_labels[std::size_t(i)]->setEnabled(sliders);
        m_sliders[std::size_t(i)]->setEnabled(sliders);
    }
    m_apply->setEnabled(sliders && modified);
    m_reset->setEnabled(sliders && modified);
}

// A drag only previews: its profile is sent out but not kept. The end of a drag, or a key or
// channel click, takes the adjustment into workingProfile. Neither writes savedProfile, so
// OnCancel can still go back.
void CImagePrimatteDlg::FineTune::OnHScroll(int code)
{
    // A slider at 2500 gives 2500 / 10000 = 0.25.
    const auto position = [this](int i) { return float(m_sliders[std::size_t(i)]->value()) / float(kSliderLimit); };
    if (code == SB_THUMBTRACK) {
        std::string temporary;
        swatch = Evaluate(position(0), position(1), position(2), &temporary);
        m_swatch->update();
        UpdateControls();
        TmpPrimatte tmp(temporary, 0);
        FireApplicationEvent(tmp);
    } else if (code == SB_ENDSCROLL) {
        modified = true;
        std::string adjusted;
        // If the engine fails, the working profile stays as it was before this move.
        if (Evaluate(position(0), position(1), position(2), &adjusted).ok)
            workingProfile = adjusted;
        // The adjustment is now part of workingProfile, so the sliders return to zero; left where
        // they are, they would apply it a second time. After a release at 2500, a drag to 1000
        // applies 0.1 on top of the profile that already holds the 0.25.
        for (QSlider* slider : m_sliders) {
            const QSignalBlocker quiet(slider);
            slider->setValue(0);
        }
        swatch = Evaluate(0, 0, 0);
        m_swatch->update();
        UpdateControls();
        TmpPrimatte tmp(workingProfile, 0);
        FireApplicationEvent(tmp);
    }
}

// Sends the working profile with 1 where the previews send 0. savedProfile and modified are not
// touched here; they change with the next SetProfile.
void CImagePrimatteDlg::FineTune::OnApply()
{
    TmpPrimatte tmp(workingProfile, 1);
    FireApplicationEvent(tmp);
}

// Gives up every adjustment made since the last SetProfile and sends the saved profile out again,
// so that a preview still on show is replaced. The sample stays.
void CImagePrimatteDlg::FineTune::OnCancel()
{
    SetProfile(savedProfile);
    modified = false;
    UpdateControls();
    TmpPrimatte tmp(savedProfile, 0);
    FireApplicationEvent(tmp);
}

// Only a plain Escape cancels; with a modifier, or for any other key, the event takes its usual
// way.
void CImagePrimatteDlg::FineTune::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    OnCancel();
}

void CImagePrimatteDlg::FineTune::OnOwnerPaint(COwnerCtl*, QPainter* dc, const QRect& client, const QRect&)
{
    PaintSwatch(dc, client, swatch);
}

// Shows the keyed sample over a checkerboard, so that its opacity can be seen, or a plain
// button-coloured area when there is no valid result.
void CImagePrimatteDlg::FineTune::PaintSwatch(QPainter* dc, const QRect& client, const Swatch& swatch)
{
    const QPalette palette;
    if (swatch.ok) {
        const float a = swatch.opacity;
        int dark[3];
        int light[3];
        for (int c = 0; c < 3; ++c) {
            // The colour holds its first channel in the lowest byte, so c = 0, 1, 2 gives red,
            // green and blue.
            const int channel = int((swatch.colour >> (8 * c)) & 0xFF);
            // Mixes the channel with a dark square of 64 and a light one of 255. A channel of 200
            // at opacity 0.5 gives 32 + 100 = 132 on dark and 127 on light plus 100, cut to 227.
            // At opacity 1 both are 200 and the pattern vanishes.
            dark[c] = int((1 - a) * 64 + channel * a);
            light[c] = int((1 - a) * 255 + channel * a);
        }
        const int w = client.width() - 2;
        const int h = client.height() - 2;
        for (int k = 0; k < 5; ++k) {
            for (int j = 0; j < 5; ++j) {
                // QRect takes both corners as included, hence the + 1 at the start only. In a
                // client 52 wide, w is 50 and the first cells cover 1 to 10 and 11 to 20, with no
                // gap and with one pixel left for the border.
                const QRect cell(QPoint(j * w / 5 + 1, k * h / 5 + 1), QPoint((j + 1) * w / 5, (k + 1) * h / 5));
                const int* c = (j + k) % 2 == 0 ? dark : light;
                dc->fillRect(cell, QColor(c[0], c[1], c[2]));
            }
        }
    } else {
        dc->fillRect(client, palette.color(QPalette::Button));
    }
    // Dark lines at the top and left and light ones at the bottom and right make the swatch look
    // sunken. They are drawn last because the plain fill covers the whole client area.
    const int right = client.width() - 1;
    const int bottom = client.height() - 1;
    dc->setPen(palette.color(QPalette::Dark));
    dc->drawLine(0, 0, right, 0);
    dc->drawLine(0, 0, 0, bottom);
    dc->setPen(palette.color(QPalette::Light));
    dc->drawLine(0, bottom, right, bottom);
    dc->drawLine(right, 0, right, bottom);
}
