/*
 * Sets up and tears down the jobs that the form tests work on, and holds the helpers that name a
 * case, print it and type into a dialog. Each SetUp registers its engines before a job is opened;
 * the two form fixtures then build their NamingJob on the open document and let go of it first in
 * TearDown, while the document still has its back end. Reopen closes the same job and opens it
 * again between a case's changes and its checks.
 */
#include "formjobs.h"

#include "designengine/graphicelements.h"
#include "document/templates/designs.h"
#include "foundation/files/imagepaths.h"
#include "imaging/engine.h"
#include "platform/designengine/designenginetestsupport.h"
#include "shell/controls/dialogitem.h"

#include <QLineEdit>
#include <QTest>

std::string FormCaseName(const ::testing::TestParamInfo<FormCase>& info)
{
    return info.param.name;
}

void PrintTo(const FormCase& formCase, std::ostream* out)
{
    *out << formCase.name;
}

void FormOnJobFile::SetUp()
{
    qyvImage::RegisterImagingEngine();
    RegisterGraphicElements();
    // The empty deleter keeps the shared pointer from deleting backEnd, which the document only
    // borrows.
    document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("form.qzh")), 0, {}, false));
    naming = std::make_unique<NamingJob>(document);
}

void FormOnJobFile::TearDown()
{
    naming.reset();
    document.SetImpl(nullptr);
}

void FormOnJobFile::Reopen()
{
    SaveCloseAndOpen(PathOf(QStringLiteral("form.qzh")));
}

void FormOnSql::SetUp()
{
    qyvImage::RegisterImagingEngine();
    RegisterGraphicElements();
    SqlDocumentTest::SetUp();
    // A skip or failure in the base's SetUp returns from that function alone, so it has to be
    // asked for here before a job is added. naming then stays null, which the reset in TearDown
    // accepts.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_jobId = AddJob("Spring", "FORM0001");
    BackEnd().OpenAs(m_jobId, QStringLiteral("Spring"));
    naming = std::make_unique<NamingJob>(SqlDocumentTest::Document());
}

void FormOnSql::TearDown()
{
    naming.reset();
    SqlDocumentTest::TearDown();
}

void FormOnSql::Reopen()
{
    ASSERT_TRUE(BackEnd().CloseJob());
    BackEnd().OpenAs(m_jobId, QStringLiteral("Spring"));
}

void Type(QWidget& dialog, int id, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(&dialog, id));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    // With an empty text keyClicks presses nothing, so this key is what clears the edit.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void CatalogueJobTest::SetUp()
{
    // Read before the next line replaces them, because TearDown puts these folders back.
    m_applicationFolders = GetImagePaths(ImagePathKind::Designs, kApplicationPaths);
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {});
    designenginetest::RegisterEngines();
    qyvImage::RegisterImagingEngine();
    document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("job.qzh")), 0, {}, false));
}

void CatalogueJobTest::TearDown()
{
    document.SetImpl(nullptr);
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, m_applicationFolders);
}

void CatalogueJobTest::ReadTemplates()
{
    document.GetDesigns()->SetJobSource(templates.path());
}
