/*
 * Lets the user build a mask in m_mask, the state that the command handlers, the button enabling
 * and the preview share. A command puts a new image there, clears it, or alters it in place
 * through WithMask, and then calls Changed so that preview and buttons match. Engine work in the
 * handlers runs under RunUnderStandardHandler, while the constructor copies the incoming mask
 * outside it, so a failure there reaches the caller.
 */
#include "shell/imagemaskdlg.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/files/imagepaths.h"
#include "foundation/graphics/aspectrect.h"
#include "foundation/graphics/memdc.h"
#include "imaging/maskinterfaces.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/ownerctl.h"
#include "shell/commandbuttons.h"
#include "shell/previewdevice.h"
#include "shell/engineimage.h"
#include "shell/fileopendialog.h"
#include "shell/shelllog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <cstdint>
#include <optional>

namespace {

constexpr int kGreyFill = 0xC0;

// The percentage the edit holds: an empty edit is 0; nothing for text that is no whole number
// from 0 to 100.
std::optional<int> ReadPercentage(const QString& text)
{
    // Tested first because toInt reports failure for empty text, which would make OnMake refuse a
    // blank edit.
    if (text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 100)
        return std::nullopt;
    return value;
}

} // namespace

// Buttons are looked up by ID, so AddButton has to run for an ID before Button connects it;
// UpdateButtons comes last, when the buttons it needs exist.
CImageMaskDlg::CImageMaskDlg(qyvImage::IImage* mask, QWidget* parent)
    : QDialog(parent)
    , m_preview(new COwnerCtl(this, this))
    , m_percent(new QLineEdit(this))
{
    setObjectName(QStringLiteral("IDD_%1").arg(IDD));
    setWindowTitle(tr("Set Mask"));
    OpenAtLayoutSize(*this);
    // Turning, mirroring and inverting work in place, so they need an image of the dialog's own;
    // without an incoming mask m_mask stays null.
    if (mask) {
        m_mask = NewEngineImage();
        CheckResult(m_mask->Copy(mask));
    }
    m_preview->SetDlgCtrlID(IDC_PREVIEW);
    m_preview->setMinimumSize(160, 160);
    SetDialogItemId(m_percent, IDC_PERCENT);
    m_percent->setText(QString::number(m_percentage));

    auto* buttons = new QGridLayout;
    buttons->addWidget(AddButton(IDC_LOAD, tr("&Load")), 0, 0, 1, 2);
    auto* make = new QHBoxLayout;
    make->addWidget(m_percent);
    make->addWidget(new QLabel(QStringLiteral("%"), this));
    buttons->addLayout(make, 1, 0);
    buttons->addWidget(AddButton(IDC_MAKE, tr("&Make")), 1, 1);
    buttons->addWidget(AddButton(IDC_NONE, tr("&None")), 2, 0, 1, 2);
    buttons->addWidget(AddButton(IDC_INVERT, tr("&Invert")), 3, 0, 1, 2);
    buttons->addWidget(AddButton(IDC_ROTATE_CW, tr("&Rotate CW")), 4, 0);
    buttons->addWidget(AddButton(IDC_ROTATE_CCW, tr("Rotate &CCW")), 4, 1);
    buttons->addWidget(AddButton(IDC_FLIP_X, tr("Flip &X")), 5, 0);
    buttons->addWidget(AddButton(IDC_FLIP_Y, tr("Flip &Y")), 5, 1);
    QDialogButtonBox* box = AddOkCancelBox(this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_preview, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(box, 1, 0, 1, 2);

    connect(Button(IDC_LOAD), &QPushButton::clicked, this, &CImageMaskDlg::OnLoad);
    connect(Button(IDC_MAKE), &QPushButton::clicked, this, &CImageMaskDlg::OnMake);
    connect(Button(IDC_NONE), &QPushButton::clicked, this, &CImageMaskDlg::OnNone);
    connect(Button(IDC_INVERT), &QPushButton::clicked, this, &CImageMaskDlg::OnInvert);
    connect(Button(IDC_ROTATE_CW), &QPushButton::clicked, this, &CImageMaskDlg::OnRotateCW);
    connect(Button(IDC_ROTATE_CCW), &QPushButton::clicked, this, &CImageMaskDlg::OnRotateCCW);
    connect(Button(IDC_FLIP_X), &QPushButton::clicked, this, &CImageMaskDlg::OnFlipX);
    connect(Button(IDC_FLIP_Y), &QPushButton::clicked, this, &CImageMaskDlg::OnFlipY);
    UpdateButtons();
}

CImageMaskDlg::~CImageMaskDlg() = default;

int CImageMaskDlg::DoModal()
{
    return exec();
}

QPushButton* CImageMaskDlg::AddButton(int id, const QString& text)
{
    return AddCommandButton(this, id, text);
}

// Finds a button that AddButton made. Callers here use the result at once without a null test, so
// the ID must already have been added.
QPushButton* CImageMaskDlg::Button(int id) const
{
    return CommandButton(this, id);
}

void CImageMaskDlg::UpdateButtons()
{
    const bool present = bool(m_mask);
    for (const int id : {IDC_NONE, IDC_ROTATE_CW, IDC_ROTATE_CCW, IDC_FLIP_X, IDC_FLIP_Y})
        Button(id)->setEnabled(present);
}

// To be called after m_mask is replaced, cleared or altered. OnLoad also gets here after a refused
// file, where the old mask is simply drawn again.
void CImageMaskDlg::Changed()
{
    m_preview->Redraw();
    UpdateButtons();
}

void CImageMaskDlg::OnLoad()
{
    CFileOpenDialog choice(tr("Open"), GetImageFolder(ImageFolderKind::ImageMasks), this,
                           LoadStringResource(IDS_BITMAP_FILES) + QStringLiteral(" (*.bmp;*.png;*.jpg;*.tif)|*.bmp;*.png;*.jpg;*.tif|")
                               + LoadStringResource(IDS_ALL_FILES) + QStringLiteral(" (*.*)|*.*||"));
    if (choice.DoModal() != QDialog::Accepted)
        return;
    const QString path = choice.GetPathName();
    // Remembered before the load is tried, so even a file that is then refused moves the folder
    // for the next choice.
    SetImageFolder(ImageFolderKind::ImageMasks, QFileInfo(path).absolutePath());
    RunUnderStandardHandler([&] {
        // The new image becomes the mask only once it holds the file's picture: a file that
        // cannot be read leaves the mask the user had.
        const ComPtr<qyvImage::IImage> loaded = NewEngineImage();
        const HRESULT hr = loaded->LoadFromFile(EnginePath(path), 0);
        // Only S_OK counts as loaded: another success code, such as S_FALSE, also keeps the old
        // mask and shows the message.
        if (hr == S_OK) {
            m_mask = loaded;
            return;
        }
        qCWarning(lcShell) << "cannot load the mask image" << path << QString::number(std::uint32_t(hr), 16);
        ShowMessage(tr("The file %1 cannot be loaded as a mask.").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Warning, QMessageBox::Ok, this);
    });
    Changed();
}

void CImageMaskDlg::OnMake()
{
    const std::optional<int> percentage = ReadPercentage(m_percent->text());
    if (!percentage) {
        ShowMessage(tr("Please enter an integer between 0 and 100."), QMessageBox::Warning, QMessageBox::Ok, this);
        m_percent->setFocus();
        return;
    }
    m_percentage = *percentage;
    RunUnderStandardHandler([&] {
        m_mask = NewEngineImage();
        const auto canvas = RequiredPart<qyvImage::IImageCanvas>(m_mask.Get(), qyvImage::IID_IImageCanvas);
        CheckResult(canvas->CreateBlank(1, 1, qyvImage::kBitsColour));
        // A higher percentage gives a darker mask: 0 gives 255 (white) and 100 gives 0 (black).
        // The division drops the fraction, so 50 gives 12750 / 100 = 127 and a grey of 128. The
        // fill below repeats that value in all three colour bytes, here 0x808080, so their order
        // does not matter.
        const int grey = 255 - m_percentage * 255 / 100;
        CheckResult(canvas->FillRectangle(0, 0, 1, 1, grey | grey << 8 | grey << 16));
    });
    Changed();
}

void CImageMaskDlg::OnNone()
{
    m_mask.Reset();
    Changed();
}

// The step reports failure through its HRESULT, which CheckResult examines inside the handler, so
// an exception thrown by the step itself takes the same path. The step changes the image m_mask
// already points to.
void CImageMaskDlg::WithMask(const std::function<HRESULT(qyvImage::IImage*)>& step)
{
    if (!m_mask)
        return;
    RunUnderStandardHandler([&] { CheckResult(step(m_mask.Get())); });
    Changed();
}

void CImageMaskDlg::OnInvert()
{
    WithMask([](qyvImage::IImage* mask) {
        return RequiredPart<qyvImage::IImageProcessing>(mask, qyvImage::IID_IImageProcessing)->Invert();
    });
}

// The engine turns clockwise for positive fractions of a turn.
void CImageMaskDlg::OnRotateCW()
{
    WithMask([](qyvImage::IImage* mask) { return mask->Rotate(0.25f); });
}

void CImageMaskDlg::OnRotateCCW()
{
    // Three quarters of a turn clockwise, 270 degrees, ends where a quarter turn counter-clockwise
    // does.
    WithMask([](qyvImage::IImage* mask) { return mask->Rotate(0.75f); });
}

void CImageMaskDlg::OnFlipX()
{
    WithMask([](qyvImage::IImage* mask) {
        return RequiredPart<qyvImage::IImageProcessing>(mask, qyvImage::IID_IImageProcessing)->FlipHorizontal();
    });
}

void CImageMaskDlg::OnFlipY()
{
    WithMask([](qyvImage::IImage* mask) {
        return RequiredPart<qyvImage::IImageProcessing>(mask, qyvImage::IID_IImageProcessing)->FlipVertical();
    });
}

void CImageMaskDlg::OnOwnerPaint(COwnerCtl*, QPainter* dc, const QRect& client, const QRect& paint)
{
    // Background and mask are drawn into mem first and reach dc together with the Flush at the
    // end, which must therefore follow all drawing.
    CMemDC mem(dc, paint);
    mem->fillRect(client, QColor(kGreyFill, kGreyFill, kGreyFill));
    if (m_mask) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        // The aspect fit needs two positive sizes. If either cannot be read or is zero, the
        // preview shows just the grey background.
        if (SUCCEEDED(m_mask->GetWidth(&width)) && SUCCEEDED(m_mask->GetHeight(&height)) && width > 0 && height > 0) {
            // Leaves a twentieth of the client size free on each side: a 160 by 160 preview has
            // margins of 8 and an inner area of 144 by 144.
            const QRect inner = client.adjusted(client.width() / 20, client.height() / 20, -client.width() / 20,
                                                -client.height() / 20);
            GetPreviewDevice().DrawImage(mem.Get(), FitAspectRect(inner, width, height), m_mask.Get());
        }
    }
    mem.Flush();
}
