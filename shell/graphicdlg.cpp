/*
 * Edits one graphic value that is empty, a bitmap or a vector drawing, with m_kind saying which of
 * them counts. Button handlers and clicks on the preview change the fields, then refresh the
 * preview and the buttons; OK becomes available once m_changed is set. A mask is held beside the
 * bitmap, as a colour or as an image, and the handlers that change it set it on the bitmap as
 * well. On OK accept clears the bitmap's own mask, and GetResult puts the value together from the
 * fields.
 */
#include "shell/graphicdlg.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "foundation/errors/errorbox.h"
#include "foundation/events/waitcursor.h"
#include "foundation/files/pathtext.h"
#include "foundation/graphics/aspectrect.h"
#include "foundation/graphics/bmptoimage.h"
#include "foundation/graphics/graphicssettings.h"
#include "foundation/graphics/memdc.h"
#include "imaging/maskinterfaces.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/ownerctl.h"
#include "shell/previewdevice.h"
#include "shell/commandbuttons.h"
#include "shell/editimage.h"
#include "shell/engineimage.h"
#include "shell/filegraphicopendlg.h"
#include "shell/imageeditor.h"
#include "shell/imagemaskdlg.h"
#include "shell/modalrunner.h"
#include "shell/shelllog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

ComPtr<qyvImage::IImageMask> MaskOf(qyvImage::IImage* image)
{
    return RequiredPart<qyvImage::IImageMask>(image, qyvImage::IID_IImageMask);
}

// These carry no alpha byte and need none: a QColor made from a QRgb ignores it and is opaque.
constexpr QRgb kBackground = 0xCCCCCC;
constexpr QRgb kHatch = 0xC0C0C0;

} // namespace

CGraphicDlg::CGraphicDlg(const CGraphicEntry& graphic, QWidget* parent)
    : QDialog(parent)
    , m_path(graphic.Path)
    , m_name(graphic.Name)
    , m_preview(new COwnerCtl(this, this))
    , m_nameLabel(new QLabel(this))
    , m_pickNote(new QLabel(tr("Click on the bitmap to pick color for transparency mask"), this))
{
    setObjectName(QStringLiteral("IDD_%1").arg(IDD));
    setWindowTitle(tr("Graphic value"));
    OpenAtLayoutSize(*this);
    const CGraphic& input = graphic.Graphic;
    if (input.GetKind() == CGraphic::Bitmap && input.GetBitmap()) {
        // A copy, so that Cancel leaves the caller's bitmap as it was.
        ComPtr<qyvImage::IImage> copy;
        const HRESULT hr = CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IImage,
                                            reinterpret_cast<void**>(copy.ReleaseAndGetAddressOf()));
        if (SUCCEEDED(hr) && SUCCEEDED(copy->Copy(input.GetBitmap()))) {
            // Only a complete copy turns the kind to Bitmap. That kind therefore implies a
            // non-null m_bitmap, which the handlers use without checking.
            m_bitmap = copy;
            m_kind = CGraphic::Bitmap;
            m_maskColor = input.GetTransparentColor();
            m_maskImage = input.GetMask();
        } else {
            qCWarning(lcShell) << "cannot copy the graphic's bitmap; the dialog starts empty";
        }
    } else if (input.GetKind() == CGraphic::Vector && input.GetVector()) {
        // Shares the caller's drawing instead of copying it; the handlers replace this pointer and
        // do not edit what it points to.
        m_vector = input.GetVector();
        m_kind = CGraphic::Vector;
    }

    m_preview->SetDlgCtrlID(IDC_PREVIEW);
    m_preview->setMinimumSize(200, 160);
    SetDialogItemId(m_nameLabel, IDC_NAME);
    SetDialogItemId(m_pickNote, IDC_PICK_NOTE);
    m_nameLabel->setText(m_name);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddButton(IDC_SELECT_FILE, tr("&Select file ...")));
    buttons->addWidget(AddButton(IDC_MASK_FILE, tr("Mask &file ...")));
    buttons->addWidget(AddButton(IDC_NO_MASK, tr("&No mask")));
    buttons->addWidget(AddButton(IDC_EDIT, tr("E&dit")));
    buttons->addWidget(AddButton(IDC_EMPTY, tr("&Empty")));
    buttons->addStretch();
    QDialogButtonBox* box = AddOkCancelBox(this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_nameLabel, 0, 0);
    layout->addWidget(m_pickNote, 1, 0);
    layout->addWidget(m_preview, 2, 0);
    layout->addLayout(buttons, 0, 1, 3, 1);
    layout->addWidget(box, 3, 0, 1, 2);

    connect(Button(IDC_SELECT_FILE), &QPushButton::clicked, this, &CGraphicDlg::OnSelectFile);
    connect(Button(IDC_MASK_FILE), &QPushButton::clicked, this, &CGraphicDlg::OnMaskFile);
    connect(Button(IDC_NO_MASK), &QPushButton::clicked, this, &CGraphicDlg::OnNoMask);
    connect(Button(IDC_EDIT), &QPushButton::clicked, this, &CGraphicDlg::OnEdit);
    connect(Button(IDC_EMPTY), &QPushButton::clicked, this, &CGraphicDlg::OnEmpty);
    // Looks the buttons up by id, so it has to come after they are all made. OK starts disabled,
    // as m_changed is still false.
    UpdateControls();
}

CGraphicDlg::~CGraphicDlg() = default;

int CGraphicDlg::DoModal()
{
    return RunModal(*this);
}

QPushButton* CGraphicDlg::AddButton(int id, const QString& text)
{
    return AddCommandButton(this, id, text);
}

QPushButton* CGraphicDlg::Button(int id) const
{
    return CommandButton(this, id);
}

// Goes by m_kind and not by the pointers, since after OnEmpty m_bitmap may still be set. The
// colour is tested first and so wins over a mask image; a handler that sets one of the two clears
// the other.
CGraphic CGraphicDlg::GetResult() const
{
    if (m_kind == CGraphic::Bitmap) {
        if (m_maskColor != CGraphic::kNoColor)
            return CGraphic(m_bitmap.Get(), m_maskColor, GraphicId{});
        if (m_maskImage)
            return CGraphic(m_bitmap.Get(), m_maskImage.Get(), GraphicId{});
        return CGraphic(m_bitmap.Get(), GraphicId{});
    }
    if (m_kind == CGraphic::Vector)
        return CGraphic(m_vector.Get(), GraphicId{});
    return CGraphic();
}

void CGraphicDlg::UpdateControls()
{
    const bool bitmap = m_kind == CGraphic::Bitmap;
    Button(IDC_EMPTY)->setEnabled(m_kind != CGraphic::Empty);
    // Edit needs either a bitmap without a name, which is kept in the value itself, or a name
    // together with the path of its file. A name alone, such as "logo.bmp" with no path, leaves
    // the button off.
    Button(IDC_EDIT)->setEnabled((bitmap && m_name.isEmpty()) || (!m_name.isEmpty() && !m_path.isEmpty()));
    m_pickNote->setEnabled(bitmap);
    Button(IDC_MASK_FILE)->setEnabled(bitmap);
    Button(IDC_NO_MASK)->setEnabled(bitmap && (m_maskColor != CGraphic::kNoColor || m_maskImage));
    // Id 1 is the OK button.
    CommandButton(this, 1)->setEnabled(m_changed);
}

void CGraphicDlg::Changed()
{
    m_changed = true;
    m_preview->Redraw();
    UpdateControls();
}

// Leaves a margin of a twentieth on each side: a client area of 200 by 160 gives an inner
// rectangle of 180 by 144 at (10, 8). Below 20 pixels the integer division makes the margin 0.
// Painting and colour picking both use this rectangle, so a click is measured against the picture
// as it is drawn.
QRect CGraphicDlg::PictureRect(const QRect& client) const
{
    const QRect inner = client.adjusted(client.width() / 20, client.height() / 20, -client.width() / 20,
                                        -client.height() / 20);
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (m_kind == CGraphic::Bitmap) {
        CheckResult(m_bitmap->GetWidth(&width));
        CheckResult(m_bitmap->GetHeight(&height));
    }
    // A vector drawing's own size is not known here: it takes the whole inner rectangle.
    return FitAspectRect(inner, width, height);
}

void CGraphicDlg::OnOwnerPaint(COwnerCtl*, QPainter* dc, const QRect& client, const QRect& paint)
{
    // Everything is drawn into mem, which is why Flush comes last.
    CMemDC mem(dc, paint);
    mem->fillRect(client, QColor(kBackground));
    if (m_kind != CGraphic::Empty) {
        const QRect picture = PictureRect(client);
        mem->fillRect(picture, Qt::white);
        // A vector drawing lies on white paper; the hatch stands in for one that cannot be drawn.
        const bool drawn = m_kind == CGraphic::Vector && GetPreviewDevice().DrawVector(mem.Get(), picture, m_vector.Get());
        // A bitmap gets here every time, as drawn can only be true for a vector that the preview
        // device managed to draw.
        if (!drawn) {
            // The hatch shows through where a bitmap is transparent.
            mem->fillRect(picture, QBrush(QColor(kHatch), Qt::DiagCrossPattern));
            if (m_kind == CGraphic::Bitmap)
                GetPreviewDevice().DrawMaskedImage(mem.Get(), picture, m_bitmap.Get(), m_maskColor, m_maskImage.Get());
        }
    }
    mem.Flush();
}

void CGraphicDlg::OnOwnerLButtonDown(COwnerCtl* ctl, unsigned, const QPoint& point)
{
    if (m_kind != CGraphic::Bitmap)
        return;
    RunUnderStandardHandler([&] {
        const QRect picture = PictureRect(ctl->GetClientRect());
        if (picture.isEmpty())
            return;
        // Made at the size of the picture in the preview, so that a clicked point becomes a pixel
        // position by subtracting the picture's top left corner. It is resized from a second copy,
        // which leaves m_bitmap at its full size, and is dropped whenever the bitmap is replaced.
        if (m_picking.isNull()) {
            const ComPtr<qyvImage::IImage> shown = NewEngineImage();
            CheckResult(shown->Copy(m_bitmap.Get()));
            CheckResult(shown->Resize(picture.width(), picture.height(), qyvImage::kBitsColour));
            m_picking = BitmapToQImage(shown);
            if (m_picking.isNull())
                return;
        }
        // A click on the margin around the picture picks nothing and leaves the mask alone.
        if (!picture.contains(point))
            return;
        const QRgb pixel = m_picking.pixel(point - picture.topLeft());
        m_maskImage.Reset();
        // Packs the colour with red in the lowest byte, the reverse of QRgb: red 255, green 128,
        // blue 0 becomes 255 + 128 * 256 = 33023, or 0x0080FF.
        m_maskColor = qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16;
        {
            CWaitCursor wait;
            CheckResult(MaskOf(m_bitmap.Get())->SetTransparentColour(m_maskColor));
        }
        Changed();
    });
}

void CGraphicDlg::OnSelectFile()
{
    GraphicsSettings& settings = TheGraphicsSettings();
    CFileGraphicOpenDlg choice(tr("Open Graphic"), settings.Path, this);
    if (choice.DoModal() != QDialog::Accepted)
        return;
    // Paints at once, since the load below keeps the event loop from doing it.
    repaint();
    CWaitCursor wait;
    const QString path = choice.GetPathName();
    // Remembered before loading, so the next dialog opens in this folder even if the file turns
    // out to be no graphic. "C:/art/logo.bmp" gives "C:/art/".
    settings.Path = QFileInfo(path).absolutePath() + QLatin1Char('/');
    RunUnderStandardHandler([&] { LoadFile(path); });
    m_nameLabel->setText(m_name);
    m_preview->Redraw();
    UpdateControls();
}

// Tries the file as a bitmap first and as a vector drawing second. It sets m_changed itself, only
// after a successful load, and leaves the refreshing of label, preview and buttons to
// OnSelectFile.
void CGraphicDlg::LoadFile(const QString& path)
{
    const ComPtr<qyvImage::IImage> bitmap = NewEngineImage();
    // Not wrapped in CheckResult, because a refusal here is an ordinary outcome that leads on to
    // the vector attempt. Any code other than S_OK counts as a refusal.
    if (bitmap->LoadFromFile(EnginePath(path), 0) == S_OK) {
        m_maskColor = CGraphic::kNoColor;
        m_maskImage.Reset();
        // A mask that comes with the file is taken over into the fields, where OnOwnerPaint and
        // GetResult look for it.
        const auto info = OptionalPart<qyvImage::IImageMaskInfo>(bitmap.Get(), qyvImage::IID_IImageMaskInfo);
        std::int32_t kind = qyvImage::kMaskNone;
        if (info)
            CheckResult(info->GetMaskKind(&kind));
        if (kind == qyvImage::kMaskColour)
            CheckResult(info->GetMaskColour(&m_maskColor));
        else if (kind == qyvImage::kMaskImage)
            CheckResult(info->GetMaskImage(m_maskImage.ReleaseAndGetAddressOf()));
        if (m_maskColor == CGraphic::kNoColor && !m_maskImage)
            CheckResult(MaskOf(bitmap.Get())->ClearMask());
        TakeBitmap(bitmap);
        const GraphicsSettings& settings = TheGraphicsSettings();
        // Without Reference both path and name stay empty and the bitmap is kept in the value.
        // With it, "C:/art/logo.bmp" is named by its full path if KeepPath is set, otherwise by
        // the file name alone.
        m_path = settings.Reference ? path : QString();
        m_name = !settings.Reference ? QString() : settings.KeepPath ? path : GetFileNameFromPath(path);
        m_changed = true;
        return;
    }
    ComPtr<IVectorDrawing> vector;
    CheckResult(CreateVectorDrawing(IID_IVectorDrawing, reinterpret_cast<void**>(vector.ReleaseAndGetAddressOf())));
    if (vector->LoadFromFile(EnginePath(path)) != S_OK) {
        // Neither a bitmap nor a drawing: the value stays as it was.
        qCInfo(lcShell) << "the chosen file is no graphic" << path;
        return;
    }
    // Drawings are always kept in the job, never as a reference to their file.
    m_vector = vector;
    m_bitmap.Reset();
    m_picking = QImage();
    m_kind = CGraphic::Vector;
    m_path.clear();
    m_name.clear();
    m_changed = true;
}

// Puts a bitmap in place of whatever the value held and drops the picking image made from the old
// one. Mask, path, name and m_changed are left to the caller, so after OnEdit the mask chosen
// earlier still goes into the result.
void CGraphicDlg::TakeBitmap(ComPtr<qyvImage::IImage> bitmap)
{
    m_bitmap = std::move(bitmap);
    m_vector.Reset();
    m_picking = QImage();
    m_kind = CGraphic::Bitmap;
}

void CGraphicDlg::OnMaskFile()
{
    RunUnderStandardHandler([&] {
        CImageMaskDlg masks(m_maskImage.Get(), this);
        if (masks.DoModal() != QDialog::Accepted)
            return;
        m_maskColor = CGraphic::kNoColor;
        // An accepted dialog may return no mask; the bitmap's own mask is then cleared instead of
        // set.
        m_maskImage = masks.GetMask();
        {
            CWaitCursor wait;
            const auto mask = MaskOf(m_bitmap.Get());
            CheckResult(m_maskImage ? mask->SetMaskImage(m_maskImage.Get()) : mask->ClearMask());
        }
        Changed();
    });
}

// Clears the fields and the bitmap's own mask together. The fields alone decide what is painted
// and returned, so emptying only the bitmap's mask would not show.
void CGraphicDlg::OnNoMask()
{
    RunUnderStandardHandler([&] {
        m_maskColor = CGraphic::kNoColor;
        m_maskImage.Reset();
        CheckResult(MaskOf(m_bitmap.Get())->ClearMask());
        Changed();
    });
}

void CGraphicDlg::OnEdit()
{
    RunUnderStandardHandler([&] {
        CEditImage session(ImageEditorProgram());
        // A value with a path hands its file to the editor; otherwise the bitmap itself goes.
        if (!m_path.isEmpty())
            session.AddFile(QString(), m_path);
        else
            session.AddBitmap(QString(), m_bitmap.Get());
        if (!session.DoIt(this))
            return;
        // Without a loaded result the present bitmap stays, but the value still counts as changed.
        // A result makes the value a bitmap, whatever kind it had.
        if (ComPtr<qyvImage::IImage> edited = session.LoadResult(QString()))
            TakeBitmap(std::move(edited));
        Changed();
    });
}

// Switches the kind and leaves the bitmap and vector pointers set, so other code has to test
// m_kind before using them. Clearing the path also turns Edit off.
void CGraphicDlg::OnEmpty()
{
    m_kind = CGraphic::Empty;
    m_path.clear();
    m_nameLabel->clear();
    Changed();
}

// If clearing the mask fails, the dialog stays open. The mask fields are not touched, so GetResult
// still returns the mask afterwards. Vector and empty values have no mask to clear and close
// directly.
void CGraphicDlg::accept()
{
    // The mask travels in the result, beside the bitmap, not inside it.
    if (m_kind == CGraphic::Bitmap && !RunUnderStandardHandler([&] { CheckResult(MaskOf(m_bitmap.Get())->ClearMask()); }))
        return;
    QDialog::accept();
}
