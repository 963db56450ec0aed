/*
 * Shows the progress of a print run in a window with the destination, file, page, a progress bar
 * and a small picture of the page. The setters store a text and rewrite the labels, while the
 * preview draws the page into an image that later paints reuse. Opening the dialog clears the
 * shared abort flag and the button sets it; the dialog itself stops nothing, so the running code
 * has to poll the flag.
 */
#include "print/output/printingdlg.h"

#include "foundation/errors/capturedexception.h"
#include "foundation/files/pathtext.h"
#include "print/output/printabort.h"
#include "print/output/printoutputlog.h"
#include "document/printsettings/printdestination.h"
#include "document/printsettings/printsettings.h"
#include "render/devicecontexts.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"
#include "icm/painterdc.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogunits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

namespace {

// In dialog units: the width of the texts and the size of the preview.
constexpr int kTextWidth = 120;
const QSize kPreviewSize(84, 72);

QLabel* ValueText(QWidget* parent, int id)
{
    auto* text = WithDialogItemId(new QLabel(parent), id);
    // Plain text keeps a name that happens to look like markup from being shown as rich text.
    text->setTextFormat(Qt::PlainText);
    // A long name must not widen the window while the run goes on.
    text->setMinimumWidth(DialogUnitsToPixels(QSize(kTextWidth, 0), DialogBaseUnitsOf(parent->font())).width());
    // The ignored policy makes the layout disregard the width of the text itself, leaving the
    // minimum width set above.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return text;
}

// A raised frame: light on the top and left edges, shadow on the bottom and right.
void DrawRaisedFrame(QPainter& painter, const QRect& r, const QPalette& palette)
{
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

CPrintingDlg::CImageCtl::CImageCtl(QWidget* parent)
    : COwnerCtl(nullptr, parent)
{
}

void CPrintingDlg::CImageCtl::RenderPage(CPage& page, const FrameSize& size)
{
    const QRect client = GetClientRect();
    if (client.isEmpty())
        return;
    try {
        QImage picture(client.size(), QImage::Format_RGB32);
        // A QImage that cannot get its memory is null and does not throw, so this sends the case
        // to the handler below.
        if (picture.isNull())
            throw std::bad_alloc();
        picture.fill(palette().color(QPalette::Button));
        const QRect whole(QPoint(0, 0), client.size());
        // A fifteenth of each side stays free around the page: a width of 150 pixels leaves 10 at
        // the left and 10 at the right.
        const int marginX = whole.width() / 15;
        const int marginY = whole.height() / 15;
        {
            // The inner block ends the painting before the picture is handed on. Device and
            // context are destroyed before the painter they draw through, as they are declared
            // after it.
            QPainter painter(&picture);
            const auto dc = MakeScreenDc(&painter);
            DisplayDevice device(dc.get());
            RenderPagePreview(device, whole.adjusted(marginX, marginY, -marginX, -marginY), page, size, true);
            DrawRaisedFrame(painter, whole, palette());
        }
        // The member is replaced only once the drawing is complete, so a failure halfway leaves
        // the earlier preview whole.
        m_bitmap = picture;
        update();
    } catch (...) {
        // The page still prints; only its preview is missing, so the last one stays.
        qCWarning(lcPrintOutput, "The page's preview could not be drawn: %s", qUtf8Printable(DescribeCurrentException()));
    }
}

void CPrintingDlg::CImageCtl::DoPaint(QPainter* dc, const QRect& client, const QRect&)
{
    // Until a first preview succeeds there is no image, and the area is filled with the button
    // colour.
    if (m_bitmap.isNull())
        dc->fillRect(client, palette().color(QPalette::Button));
    else
        dc->drawImage(client.topLeft(), m_bitmap);
}

CPrintingDlg::CPrintingDlg(std::int32_t mode, QWidget* parent)
    : QDialog(parent)
    , m_progress(WithDialogItemId(new QProgressBar(this), IDC_PROGRESS))
    , m_destination(ValueText(this, IDC_DESTINATION))
    , m_page(ValueText(this, IDC_PAGE))
    , m_file(ValueText(this, IDC_FILE))
    , m_preview(new CImageCtl(this))
    , m_abort(WithDialogItemId(new QPushButton(QStringLiteral("&Abort"), this), IDC_ABORT))
    , m_mode(mode)
{
    setWindowTitle(QStringLiteral("Printing"));
    setModal(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_preview->SetDlgCtrlID(IDC_PREVIEW);
    m_preview->setFixedSize(DialogUnitsToPixels(kPreviewSize, DialogBaseUnitsOf(font())));

    auto* to = new QGroupBox(QStringLiteral("To"), this);
    auto* fields = new QGridLayout(to);
    fields->addWidget(new QLabel(QStringLiteral("Printer:"), to), 0, 0);
    fields->addWidget(m_destination, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("File:"), to), 1, 0);
    fields->addWidget(m_file, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Page:"), to), 2, 0);
    fields->addWidget(m_page, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(to);
    left->addWidget(m_progress);
    left->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_abort);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(m_preview, 0, Qt::AlignTop);

    connect(m_abort, &QPushButton::clicked, this, &CPrintingDlg::OnAbort);
    // This must come after the controls are built, because it writes their texts.
    OnInitDialog();
}

void CPrintingDlg::OnInitDialog()
{
    // The destination is read once here, so later changes to the settings do not alter the text
    // shown.
    m_destinationText = PrintDestinationName(GetPrintSettings());
    // A new run is not aborted. The dialog needs no centring of its own: shown over its
    // parent, it is centred on it.
    PrintAbortFlag() = false;
    UpdateControls();
}

void CPrintingDlg::OnAbort()
{
    PrintAbortFlag() = true;
    // One click is enough, since the flag stays set until a dialog is opened again. The window
    // stays open meanwhile.
    m_abort->setEnabled(false);
}

void CPrintingDlg::SetPageText(const QString& text)
{
    m_pageText = text;
    UpdateControls();
}

void CPrintingDlg::SetFileText(const QString& path)
{
    m_fileText = GetFileNameFromPath(path);
    UpdateControls();
}

void CPrintingDlg::SetProgress(int position)
{
    // The bar takes no value outside its range.
    m_progress->setValue(std::clamp(position, m_progress->minimum(), m_progress->maximum()));
}

void CPrintingDlg::SetPreview(CPage& page, const FrameSize& size)
{
    m_preview->RenderPage(page, size);
}

// Rewrites all three labels from the stored texts, whichever one changed, so a setter only has to
// update its own member first.
void CPrintingDlg::UpdateControls()
{
    m_destination->setText(m_destinationText);
    m_page->setText(m_pageText);
    m_file->setText(m_fileText);
}
