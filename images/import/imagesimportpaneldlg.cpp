#include "images/import/imagesimportpaneldlg.h"

#include "document/documentevents.h"
#include "document/images/imageevents.h"
#include "document/images/imageimportplacement.h"
#include "document/images/imagesets.h"
#include "document/thedocument.h"
#include "images/import/imageimportoptions.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogitembuilding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

CImagesImportPanelDlg::CImagesImportPanelDlg(CTheDocument& document, QWidget* parent)
    : QDockWidget(LoadStringResource(IDS_IMAGES_IMPORT_PANEL), parent)
    , m_document(document)
{
    setObjectName(QStringLiteral("ImagesImportOptionsPanel"));
    auto* body = new QWidget(this);
    m_pause = WithDialogItemId(new QCheckBox(QStringLiteral("&Pause importing"), body), IDC_PAUSE);
    m_follow = WithDialogItemId(new QCheckBox(QStringLiteral("&Follow imported images"), body), IDC_FOLLOW);
    m_incoming = WithDialogItemId(
        new QGroupBox(QStringLiteral("Incoming images (for files with sequentially numbered images)"), body), IDC_INCOMING);
    m_reverse = WithDialogItemId(new QCheckBox(QStringLiteral("Re&verse order"), m_incoming), IDC_REVERSE);
    const struct {
        const char* text;
        int id;
    } modes[] = {{"To &end", IDC_TO_END}, {"&Insert", IDC_INSERT}, {"&Replace", IDC_REPLACE}};
    auto* group = new QButtonGroup(this);
    auto* incoming = new QVBoxLayout(m_incoming);
    for (int k = 0; k < 3; ++k) {
        m_modes[std::size_t(k)] = WithDialogItemId(new QRadioButton(QString::fromLatin1(modes[k].text), m_incoming), modes[k].id);
        group->addButton(m_modes[std::size_t(k)], k);
        incoming->addWidget(m_modes[std::size_t(k)]);
    }
    incoming->addWidget(m_reverse);
    auto* column = new QVBoxLayout(body);
    column->addWidget(m_pause);
    column->addWidget(m_follow);
    column->addWidget(m_incoming);
    column->addStretch();
    setWidget(body);

    const ImageImportPlacement& placement = GetImageImportPlacement();
    m_pause->setChecked(!GetImageImportOptions().ImportGo);
    m_follow->setChecked(placement.follow);
    m_reverse->setChecked(placement.reverse);
    const bool known = placement.mode == ImageImportPlacement::kInsert || placement.mode == ImageImportPlacement::kReplace;
    m_modes[std::size_t(known ? placement.mode : ImageImportPlacement::kToEnd)]->setChecked(true);

    connect(m_pause, &QCheckBox::clicked, this, &CImagesImportPanelDlg::OnPause);
    connect(m_follow, &QCheckBox::clicked, this, [this](bool on) {
        GetImageImportPlacement().follow = on;
        UpdateControls();
    });
    connect(m_reverse, &QCheckBox::clicked, this, &CImagesImportPanelDlg::OnPlacement);
    connect(group, &QButtonGroup::idClicked, this, &CImagesImportPanelDlg::OnPlacement);
    UpdateControls();
    m_document.Connect(this);
}

CImagesImportPanelDlg::~CImagesImportPanelDlg()
{
    m_document.Disconnect(this);
}

void CImagesImportPanelDlg::OnPlacement()
{
    ImageImportPlacement& placement = GetImageImportPlacement();
    placement.reverse = m_reverse->isChecked();
    const int mode = m_modes[1]->isChecked() ? 1 : m_modes[2]->isChecked() ? 2 : 0;
    placement.mode = mode;
    UpdateControls();
}

CObjectID CImagesImportPanelDlg::SelectedImage()
{
    ImageSelectionRequestEvent request;
    m_document.Fire(request);
    return request.Answered && request.Kind == 1 ? request.ImageID : CObjectID();
}

void CImagesImportPanelDlg::OnPause()
{
    ImageImportOptions& options = GetImageImportOptions();
    options.ImportGo = !options.ImportGo;
    OnPlacement();
    ImageImportPlacement& placement = GetImageImportPlacement();
    if (placement.mode == ImageImportPlacement::kInsert || placement.mode == ImageImportPlacement::kReplace) {
        // The run starts at the image chosen in the views, counted from 0 in its set.
        if (const CObjectID image = SelectedImage(); !image.isEmpty())
            placement.position = m_document.GetImageNumber(image) - 1;
    }
    UpdateControls();
    ImageImportGoEvent go(m_pause->isChecked());
    m_document.Fire(go);
}

void CImagesImportPanelDlg::UpdateControls()
{
    const bool paused = !GetImageImportOptions().ImportGo;
    const bool editable = paused && m_document.IsOpen() && !m_document.IsReadOnly()
                          && !m_document.IsImageSetIndexed(kGroupImages);
    const bool one = editable && !SelectedImage().isEmpty();
    m_incoming->setEnabled(editable);
    m_reverse->setEnabled(editable);
    m_modes[0]->setEnabled(editable);
    m_modes[1]->setEnabled(one);
    m_modes[2]->setEnabled(one);
}

bool CImagesImportPanelDlg::OnEvent(EventSource* /*source*/, Event& event)
{
    if (dynamic_cast<ImageImportGoEvent*>(&event)) {
        m_pause->setChecked(!GetImageImportOptions().ImportGo);
        UpdateControls();
    } else if (dynamic_cast<ImageSelectionChangeEvent*>(&event)) {
        if (!GetImageImportOptions().ImportGo)
            UpdateControls();
    } else if (dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event)
               || dynamic_cast<PropertiesChangeEvent*>(&event)) {
        UpdateControls();
    } else if (dynamic_cast<FileCloseEvent*>(&event)) {
        UpdateControls();
        // A back end may announce the close before it counts as closed: look again once the
        // close is through.
        QTimer::singleShot(0, this, &CImagesImportPanelDlg::UpdateControls);
    }
    return true;
}
