/*
 * Builds the options page for the defaults of new job files and runs its four buttons. The two
 * Edit buttons open editors directly, while the two import buttons share ImportFromJobFile and
 * differ only in the dialog title and in the function that copies one setting out of the opened
 * job. Nothing is gathered for the sheet's OK, apart from the line style of the aspect-ratio
 * guides, which is edited in the sheet's options.
 */
#include "mainframe/optionsdefaultppg.h"

#include "mainframe/optionsdlg.h"

#include "document/defaultdetailfields.h"
#include "document/images/aspectratios.h"
#include "document/images/defaultaspectratiosedit.h"
#include "document/images/imagesets.h"
#include "document/backendkinds.h"
#include "document/jobfile/jobfiledialogs.h"
#include "document/thedocument.h"
#include "foundation/errors/errorbox.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How the job is opened for its defaults only.
constexpr std::int32_t kOpenForDefaults = 6;

// Boxes the two buttons side by side under a title. The buttons arrive without a parent; adding
// them to the box's layout makes them children of the box, which then deletes them.
QGroupBox* ButtonPair(const QString& title, QPushButton* edit, QPushButton* import)
{
    auto* box = new QGroupBox(title);
    auto* row = new QHBoxLayout(box);
    for (QPushButton* button : {edit, import}) {
        // Push buttons in a dialog are auto-default unless told otherwise, so Enter could press
        // Edit or Import instead of the sheet's default button.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    // The stretch takes the spare width, which keeps the buttons at the left edge.
    row->addStretch();
    return box;
}

} // namespace

COptionsDefaultPpg::COptionsDefaultPpg(COptionsDlg& sheet)
    : COptionsPage(sheet, tr("QZH Default"))
{
    auto* text = new QLabel(tr("These are the default values that are assigned to newly created QZH files (with no "
                               "workspace). You may edit them or import them from an existing file."));
    text->setWordWrap(true);
    auto* editRatios = Identified(new QPushButton(tr("Edit")), IDC_EDIT_ASPECT_RATIOS);
    auto* importRatios = Identified(new QPushButton(tr("Import from file")), IDC_IMPORT_ASPECT_RATIOS);
    auto* editFields = Identified(new QPushButton(tr("Edit")), IDC_EDIT_DETAIL_FIELDS);
    auto* importFields = Identified(new QPushButton(tr("Import from file")), IDC_IMPORT_DETAIL_FIELDS);

    // The layout is installed on the page, so the label and the boxes become the page's children
    // as they are added.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(ButtonPair(tr("Aspect ratio guides"), editRatios, importRatios));
    layout->addWidget(ButtonPair(tr("Details Fields"), editFields, importFields));
    layout->addStretch();

    connect(editRatios, &QPushButton::clicked, this, &COptionsDefaultPpg::OnEditAspectRatios);
    connect(importRatios, &QPushButton::clicked, this, &COptionsDefaultPpg::OnImportAspectRatios);
    connect(editFields, &QPushButton::clicked, this, &COptionsDefaultPpg::OnEditDetailFields);
    connect(importFields, &QPushButton::clicked, this, &COptionsDefaultPpg::OnImportDetailFields);
}

void COptionsDefaultPpg::OnEditAspectRatios()
{
    // The line style is the sheet's own copy, so the sheet's OK or Cancel decides on it.
    EditDefaultAspectRatios(this, Sheet().Options.SolidARLines);
}

void COptionsDefaultPpg::OnImportAspectRatios()
{
    // The lambda is called while the job is still open, and it stores the image group's ratios as
    // the new defaults. The other import does the same with the job's detail field set.
    ImportFromJobFile(IDS_IMPORT_ASPECT_RATIOS_FROM,
                      [](CTheDocument& job) { SetDefaultAspectRatios(job.GetAspectRatios(kGroupImages)); });
}

void COptionsDefaultPpg::OnEditDetailFields()
{
    EditDefaultDetailFields(this);
}

void COptionsDefaultPpg::OnImportDetailFields()
{
    ImportFromJobFile(IDS_IMPORT_DETAIL_FIELDS_FROM,
                      [](CTheDocument& job) { SetJobFileDefaultDetailFieldSet(job.GetDetailFieldSet()); });
}

// Goes from the file dialog to a temporary document and from there to take. The work is done
// before the function returns, so passing take by reference and capturing locals by reference is
// sound.
void COptionsDefaultPpg::ImportFromJobFile(unsigned titleId, const std::function<void(CTheDocument&)>& take)
{
    const std::unique_ptr<QFileDialog> dialog = CreateFileDialog(false);
    QString path;
    // When the dialog yields no file, the function ends before a document is made, and the
    // defaults stay as they were.
    if (!ShowFileDialog(this, LoadStringResource(titleId), false, *dialog, path))
        return;
    RunUnderStandardHandler([&] {
        // The document is local to the lambda, so the import does not go through a job the program
        // already has open, and it is destroyed when the lambda ends.
        CTheDocument job(kJobFileBackEnd);
        // take runs only if OpenJob reports success; when it returns false, the defaults are not
        // touched and CloseJob is still called.
        if (job.OpenJob(path, kOpenForDefaults))
            take(job);
        job.CloseJob();
    });
}
