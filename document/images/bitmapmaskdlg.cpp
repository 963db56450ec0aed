/*
 * Lets the user choose what is transparent in an engine bitmap: a colour clicked in the preview, a
 * mask image, or nothing. Three images are involved: the caller's bitmap, whose mask is changed
 * only in accept; a preview copy that shows each choice at once; and a pick image, resampled to
 * the displayed size, from which clicks read colours. m_mode records the latest choice, and accept
 * repeats that one on the caller's bitmap. DoModal is the way in, because it makes the two working
 * images before the dialog runs.
 */
#include "document/images/bitmapmaskdlg.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "foundation/errors/errorbox.h"
#include "foundation/events/waitcursor.h"
#include "foundation/graphics/aspectrect.h"
#include "foundation/graphics/bmptoimage.h"
#include "foundation/graphics/memdc.h"
#include "imaging/maskinterfaces.h"
#include "shell/commandbuttons.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/ownerctl.h"
#include "shell/previewdevice.h"
#include "shell/engineimage.h"
#include "shell/imagemaskdlg.h"
#include "shell/modalrunner.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kLightGrey = 192;

// A new engine image; null when the engine offers no image interface, which the dialog takes
// as a bitmap it cannot work on.
ComPtr<qyvImage::IImage> TryNewEngineImage()
{
    ComPtr<qyvImage::IImage> image;
    const HRESULT hr = CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IImage,
                                        reinterpret_cast<void**>(image.ReleaseAndGetAddressOf()));
    if (hr == E_NOINTERFACE)
        return {};
    CheckResult(hr);
    return image;
}

ComPtr<qyvImage::IImageMask> MaskOf(qyvImage::IImage* image)
{
    return RequiredPart<qyvImage::IImageMask>(image, qyvImage::IID_IImageMask);
}

// The mask image becomes the image's transparency; no mask image leaves it without one.
void AttachMask(qyvImage::IImage* image, qyvImage::IImage* mask)
{
    const auto masking = MaskOf(image);
    CheckResult(mask ? masking->SetMaskImage(mask) : masking->ClearMask());
}

// Draws the image with what its own transparency leaves clear showing what lies below.
void DrawWithTransparency(QPainter* dc, const QRect& target, qyvImage::IImage* image)
{
    // Asked for as optional: an image without mask information keeps kMaskNone and is drawn whole.
    // Any other kind can only have come from info, so the branches below use it without testing.
    const auto info = OptionalPart<qyvImage::IImageMaskInfo>(image, qyvImage::IID_IImageMaskInfo);
    std::int32_t kind = qyvImage::kMaskNone;
    if (info)
        CheckResult(info->GetMaskKind(&kind));
    if (kind == qyvImage::kMaskColour) {
        std::int32_t colour = -1;
        CheckResult(info->GetMaskColour(&colour));
        GetPreviewDevice().DrawMaskedImage(dc, target, image, colour, nullptr);
    } else if (kind == qyvImage::kMaskImage) {
        ComPtr<qyvImage::IImage> mask;
        CheckResult(info->GetMaskImage(mask.ReleaseAndGetAddressOf()));
        // Either the colour or the mask image decides: here -1 takes the colour's place, while the
        // colour branch passes a null mask.
        GetPreviewDevice().DrawMaskedImage(dc, target, image, -1, mask.Get());
    } else {
        GetPreviewDevice().DrawImage(dc, target, image);
    }
}

} // namespace

CBitmapMaskDlg::CBitmapMaskDlg(qyvImage::IImage* bitmap, QWidget* parent)
    : QDialog(parent)
    , m_previewCtl(new COwnerCtl(this, this))
    , m_bitmap(bitmap)
{
    setObjectName(QStringLiteral("IDD_%1").arg(IDD));
    setWindowTitle(tr("Set Bitmap Mask"));
    m_previewCtl->SetDlgCtrlID(IDC_PREVIEW);
    m_previewCtl->setFixedSize(DialogUnitsToPixels(QSize(177, 148), DialogBaseUnits()));
    // Tells Qt not to erase the background first, which holds because OnOwnerPaint fills the whole
    // paint area itself.
    m_previewCtl->setAttribute(Qt::WA_OpaquePaintEvent);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddCommandButton(this, IDC_FROM_FILE, tr("From &file ...")));
    buttons->addWidget(AddCommandButton(this, IDC_RESET, tr("&Reset")));
    buttons->addStretch();
    QDialogButtonBox* box = AddOkCancelBox(this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Click on the bitmap to pick color for transparency mask"), this), 0, 0);
    layout->addWidget(m_previewCtl, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(box, 2, 0, 1, 2);
    OpenAtTemplateSize(*this, QSize(248, 174));

    connect(Button(IDC_FROM_FILE), &QPushButton::clicked, this, &CBitmapMaskDlg::OnFromFile);
    connect(Button(IDC_RESET), &QPushButton::clicked, this, &CBitmapMaskDlg::OnReset);
}

CBitmapMaskDlg::~CBitmapMaskDlg() = default;

// Answers IDCANCEL without showing anything when the bitmap is null or cannot be copied.
int CBitmapMaskDlg::DoModal()
{
    if (!OnInitDialog())
        return IDCANCEL;
    return RunModal(*this) == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool CBitmapMaskDlg::OnInitDialog()
{
    if (!m_bitmap)
        return false;
    m_previewBitmap = TryNewEngineImage();
    if (!m_previewBitmap || FAILED(m_previewBitmap->Copy(m_bitmap.Get()))) {
        m_previewBitmap.Reset();
        return false;
    }
    // The preview has a fixed size from the constructor, so the bitmap's place is known before the
    // window is shown.
    m_pickImage = MakePickImage(BitmapPlace(m_previewCtl->GetClientRect()).size());
    return !m_pickImage.isNull();
}

// Resizes a copy, leaving the caller's bitmap at its own size. The result is null when no engine
// image can be made or copied; a later failure, in resizing or in reading the pixels, raises.
QImage CBitmapMaskDlg::MakePickImage(const QSize& size) const
{
    const ComPtr<qyvImage::IImage> resampled = TryNewEngineImage();
    if (!resampled || FAILED(resampled->Copy(m_bitmap.Get())))
        return {};
    CheckResult(resampled->Resize(size.width(), size.height(), qyvImage::kBitsColour));
    const QImage pixels = BitmapToQImage(resampled);
    if (pixels.isNull())
        throw ComError(E_FAIL);
    return pixels;
}

QPushButton* CBitmapMaskDlg::Button(int id) const
{
    return CommandButton(this, id);
}

// Leaves a twentieth of the client area free on each side and fits the bitmap's proportions into
// the rest: 400 by 300 leaves 360 by 270. Painting and clicking both use this, so a click lands on
// the pixel the user sees.
QRect CBitmapMaskDlg::BitmapPlace(const QRect& client) const
{
    const QRect inner = client.adjusted(client.width() / 20, client.height() / 20, -client.width() / 20,
                                        -client.height() / 20);
    std::int32_t width = 0;
    std::int32_t height = 0;
    CheckResult(m_bitmap->GetWidth(&width));
    CheckResult(m_bitmap->GetHeight(&height));
    return FitAspectRect(inner, width, height);
}

void CBitmapMaskDlg::OnOwnerPaint(COwnerCtl*, QPainter* dc, const QRect& client, const QRect& paint)
{
    CMemDC mem(dc, paint);
    const QColor lightGrey(kLightGrey, kLightGrey, kLightGrey);
    mem->fillRect(paint, lightGrey);
    if (!m_previewBitmap)
        throw ComError(E_POINTER);
    // The hatch shows through wherever the chosen transparency clears the bitmap.
    const QRect place = BitmapPlace(client);
    mem->fillRect(paint, Qt::white);
    // The pattern brush paints only the grey lines, so the white laid down before it shows between
    // them.
    mem->fillRect(place, QBrush(lightGrey, Qt::DiagCrossPattern));
    DrawWithTransparency(mem.Get(), place, m_previewBitmap.Get());
    mem.Flush();
}

void CBitmapMaskDlg::OnOwnerLButtonDown(COwnerCtl* ctl, unsigned, const QPoint& point)
{
    // Errors are caught here because Qt does not support exceptions leaving an event handler.
    RunUnderStandardHandler([&] {
        const QRect place = BitmapPlace(ctl->GetClientRect());
        if (!place.contains(point))
            return;
        // A preview that changed size since the start gets a pick image of its new place.
        if (m_pickImage.size() != place.size())
            m_pickImage = MakePickImage(place.size());
        if (m_pickImage.isNull())
            return;
        // One screen pixel matches one pick image pixel: with the place at (20, 15), a click at
        // (25, 40) reads pixel (5, 25). The contains test above keeps this inside the image.
        PickColour(point - place.topLeft());
    });
}

void CBitmapMaskDlg::OnOwnerMouseMove(COwnerCtl*, unsigned, const QPoint&) {}

void CBitmapMaskDlg::PickColour(const QPoint& pixel)
{
    const QRgb colour = m_pickImage.pixel(pixel);
    // Packed with red in the lowest byte: red 10, green 20, blue 30 gives 0x1E140A.
    m_pickedColour = qRed(colour) | qGreen(colour) << 8 | qBlue(colour) << 16;
    m_mode = kModeColour;
    {
        const CWaitCursor wait;
        CheckResult(MaskOf(m_previewBitmap.Get())->SetTransparentColour(m_pickedColour));
    }
    m_previewCtl->Redraw();
}

void CBitmapMaskDlg::OnFromFile()
{
    RunUnderStandardHandler([&] {
        CImageMaskDlg masks(m_maskBitmap.Get(), this);
        if (RunModal(masks) != QDialog::Accepted)
            return;
        m_maskBitmap = masks.GetMask();
        {
            const CWaitCursor wait;
            // A null mask counts as a choice too: AttachMask then clears the preview's
            // transparency, as accept later does for the bitmap.
            AttachMask(m_previewBitmap.Get(), m_maskBitmap.Get());
        }
        m_previewCtl->Redraw();
        // Set last, so cancelling or a failed attach keeps the mode chosen before.
        m_mode = kModeMask;
    });
}

// Clears only the preview for now. The loaded mask image is kept, so the mask dialog starts from
// it the next time.
void CBitmapMaskDlg::OnReset()
{
    m_mode = kModeReset;
    RunUnderStandardHandler([&] { CheckResult(MaskOf(m_previewBitmap.Get())->ClearMask()); });
    m_previewCtl->Redraw();
}

// Only the latest choice is applied: after picking a colour and then loading a mask, OK sets just
// the mask. With kModeNone the bitmap is left alone and the dialog closes; when the engine call
// fails, the dialog stays open.
void CBitmapMaskDlg::accept()
{
    const bool applied = RunUnderStandardHandler([&] {
        const CWaitCursor wait;
        switch (m_mode) {
        case kModeColour:
            CheckResult(MaskOf(m_bitmap.Get())->SetTransparentColour(m_pickedColour));
            break;
        case kModeMask:
            AttachMask(m_bitmap.Get(), m_maskBitmap.Get());
            break;
        case kModeReset:
            CheckResult(MaskOf(m_bitmap.Get())->ClearMask());
            break;
        case kModeNone:
            break;
        }
    });
    if (applied)
        QDialog::accept();
}
