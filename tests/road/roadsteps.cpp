#include "road/roadsteps.h"

#include "images/import/importwaiting.h"
#include "print/output/printoutputtestsupport.h"
#include "support/schoolday/schooldayfiles.h"

#include "document/detailfieldset.h"
#include "document/details/detailsimportsettings.h"
#include "document/templates/designs.h"
#include "document/thedocument.h"
#include "groupnames/mode/groupnamescommands.h"
#include "groups/form/groupformcommands.h"
#include "groups/form/groupformframe.h"
#include "groups/form/groupversiondlg.h"
#include "groupnames/mode/groupnamesframe.h"
#include "images/import/imageimportoptions.h"
#include "images/import/imagesfromdiskdlg.h"
#include "print/command/printgroupdlg.h"
#include "print/command/printgroups.h"
#include "shell/commandtarget.h"
#include "shell/modalrunner.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

RoadSteps::RoadSteps(CTheDocument& document)
    : m_document(document)
    , m_previous(SetMessagePresenter([this](const UserMessage& message) {
        // The road's own file choices are answered where they are asked; any other is cancelled.
        if (message.fileDialog)
            return QMessageBox::Cancel;
        messages << message.text;
        return QMessageBox::Ok;
    }))
{
    m_mainWindow.show();
}

RoadSteps::~RoadSteps()
{
    SetMessagePresenter(m_previous);
    TheDetailsImportSettings() = DetailsImportSettings();
    GetImageImportOptions() = ImageImportOptions();
}

void RoadSteps::ImportClassList(const QString& file)
{
    // A new job starts with the standard subject fields; the bench's jobs are made bare.
    if (m_document.GetSubjectDetailFields().GetCount() == 0)
        m_document.SetSubjectDetailFields(schoolday::NewJobSubjectFields());
    schoolday::SetClassListImport(TheDetailsImportSettings());
    // The file dialog is answered as the user picks the file in it.
    const ScopedModalRunner pick([&file](QDialog& shown) {
        auto* dialog = dynamic_cast<QFileDialog*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->setDirectory(QFileInfo(file).absolutePath());
        dialog->selectFile(QFileInfo(file).fileName());
        return int(QDialog::Accepted);
    });
    m_document.OnDetailsItemsImport();
}

QString RoadSteps::ImportGroupPhotos(const QString& folder)
{
    ImageImportOptions& options = GetImageImportOptions();
    options = ImageImportOptions();
    options.UseExif = true;
    options.UseBarcode = false;
    // Every image has its own barcode: "Only lead image has barcode" off.
    options.BarcodeMode = 1;
    CImagesFromDiskDlg dialog(m_document, &m_mainWindow);
    dialog.show();
    dialog.AddFolderTree(folder);
    dialog.Start();
    if (!WaitFor([&] { return !dialog.IsRunning() && !dialog.ResultLabel()->text().isEmpty(); }))
        messages << QStringLiteral("the import from disk did not end");
    return dialog.ResultLabel()->text();
}

void RoadSteps::UseTemplateOnEveryPage(const QString& templateFolder, const QString& templateName)
{
    m_templateFolder = templateFolder;
    // The templates lie in the job's own folder for them, as the studio keeps them.
    m_document.GetDesigns()->SetJobSource(m_templateFolder);
    // The Form pages mode with every page chosen, and its Set details picking the template.
    CGroupFormFrame frame(&m_document, &m_mainWindow);
    if (!frame.Create()) {
        messages << QStringLiteral("the Form pages mode cannot be made");
        return;
    }
    GroupVersionRefs pages;
    for (const CObjectID& group : m_document.GetGroups())
        pages.push_back(GroupVersionRef{group, 0});
    frame.SetSelection(pages);
    const ScopedModalRunner pick([&templateName](QDialog& shown) {
        auto* dialog = dynamic_cast<CGroupVersionDlg*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->OnButtonListSelChanged(*dialog->GetTemplateList(), templateName);
        dialog->accept();
        return dialog->result();
    });
    DispatchCommand(frame, ID_GROUP_SET_DETAILS);
}

void RoadSteps::DetectNamesOnEveryPage(Faces& engine)
{
    CGroupNamesFrame frame(&m_document, &m_mainWindow);
    if (!frame.Create()) {
        messages << QStringLiteral("the Names mode cannot be made");
        return;
    }
    frame.SetFacesEngineMaker([&engine](QWidget*) { return QSharedPointer<Faces>(&engine, [](Faces*) {}); });
    frame.SetSelectedGroups(m_document.GetGroups());
    DispatchCommand(frame, ID_GROUP_NAMES_DETECT);
}

QStringList RoadSteps::PrintEveryPage(const QString& folder)
{
    const printtest::PrintSettingsScope scope;
    // A job read again starts from no template folder of its own.
    m_document.GetDesigns()->SetJobSource(m_templateFolder);
    CPrintSettings& settings = GetPrintSettings();
    settings.outputKind = PrintOutputKind::PdfFile;
    settings.folderPdf = folder;
    // A job, and so a file, for each group page.
    settings.batchPrint = 1;
    const ScopedModalRunner answer([](QDialog& shown) {
        auto* dialog = dynamic_cast<CPrintGroupDlg*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->SelectAll(true);
        dialog->OkButton()->click();
        return dialog->result();
    });
    PrintGroups(m_document, &m_mainWindow);
    QStringList files;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        files << QDir(folder).filePath(name);
    return files;
}
