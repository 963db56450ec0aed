// The names export: the bytes a job file and an SQL job give alike, the folder dialog's check
// marks and extra items, the command from its dialogs to the file, and the failures that leave
// an existing file as it was.
#include "groupnames/manager/namesjobs.h"

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/documentevents.h"
#include "document/groupnames/exportgroupnamesdlg.h"
#include "document/groupnames/groupnames.h"
#include "document/groupnames/groupnamesexportsettings.h"
#include "document/groups/groupversions.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "oleauto/variantvalue.h"
#include "shell/modalrunner.h"
#include "support/filebytes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace namesjob;

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The job's name fields, made where the job has none.
void NameFields(CTheDocument& document)
{
    DetailFields fields = document.GetSubjectDetailFields();
    bool added = false;
    for (const auto& [name, special] : {std::pair{"Firstname", DetailSpecialFirstName}, std::pair{"Lastname", DetailSpecialLastName}}) {
        if (fields.ContainsSpecial(special) || fields.ContainsName(QLatin1String(name)))
            continue;
        DetailFieldDef field;
        field.Name = QString::fromLatin1(name);
        field.Special = special;
        field.Type = DetailFieldText;
        field.Scope = DetailScopeJob;
        fields.Add(field);
        added = true;
    }
    if (added)
        document.SetSubjectDetailFields(fields);
}

CObjectID Person(CTheDocument& document, const CObjectID& folder, const char* key, const char* first, const char* last)
{
    const CObjectID subject = Subject(document, folder, key);
    const DetailFields& fields = document.GetSubjectDetailFields();
    document.SetSubjectDetailValue(subject, fields.GetBySpecial(DetailSpecialFirstName).Id,
                                   oleauto::Variant(QString::fromLatin1(first)));
    document.SetSubjectDetailValue(subject, fields.GetBySpecial(DetailSpecialLastName).Id,
                                   oleauto::Variant(QString::fromLatin1(last)));
    return subject;
}

CGroupNames::NAME Text(const char* text)
{
    CGroupNames::NAME name;
    name.Type = 1;
    name.Text = QString::fromLatin1(text);
    return name;
}

// Three folders with pages, named so that case decides their order, and one without a page.
struct ExportJob {
    explicit ExportJob(CTheDocument& document)
    {
        gamma = Folder(document, "gamma");
        alpha = Folder(document, "alpha");
        beta = Folder(document, "Beta");
        empty = Folder(document, "delta");
        NameFields(document);
        const CObjectID ann = Person(document, alpha, "ANN", "Ann", "Lee");
        const CObjectID cat = Person(document, alpha, "CAT", "Cat", "Cole");
        CGroupNames alphaNames;
        alphaNames.AddRow(QStringLiteral("desc"), 0);
        alphaNames.AddName(0, CGroupNames::NAME(ann, QStringLiteral("Dr"), QString()));
        alphaNames.AddName(0, Text(""));
        alphaNames.AddName(0, CGroupNames::NAME(cat, QString(), QStringLiteral("Jr")));
        // Unplaced names are not written.
        alphaNames.AddName(-1, Text("Nobody"));
        document.SetGroupNames(Page(document, alpha), alphaNames);
        CGroupNames betaNames;
        betaNames.AddRow(QStringLiteral("front"), 0);
        betaNames.AddName(0, Text("Guest"));
        document.SetGroupNames(Page(document, beta), betaNames);
        const CObjectID gammaPage = Page(document, gamma);
        CGroupVersions versions = document.GetGroupVersions(gammaPage);
        versions.Default.NameFormat = QStringLiteral("@name-prefix @lastname");
        document.SetGroupVersions(gammaPage, versions);
        CGroupNames gammaNames;
        gammaNames.AddRow(QStringLiteral("back"), 0);
        gammaNames.AddName(0, CGroupNames::NAME(ann, QStringLiteral("Dr"), QStringLiteral("PhD")));
        gammaNames.AddName(0, CGroupNames::NAME(cat, QString(), QString()));
        document.SetGroupNames(gammaPage, gammaNames);
    }
    std::set<CObjectID> All() const { return {gamma, alpha, beta, empty}; }

    CObjectID gamma;
    CObjectID alpha;
    CObjectID beta;
    CObjectID empty;
};

class ExportSettingsKept {
public:
    ExportSettingsKept()
        : m_kept(TheGroupNamesExportSettings())
    {
    }
    ~ExportSettingsKept() { TheGroupNamesExportSettings() = m_kept; }
    ExportSettingsKept(const ExportSettingsKept&) = delete;
    ExportSettingsKept& operator=(const ExportSettingsKept&) = delete;

private:
    GroupNamesExportSettings m_kept;
};

QByteArray ExpectedFile(CTheDocument& document, const ExportJob& job)
{
    const auto section = [&](const CObjectID& folder, const QByteArray& rows) {
        const QByteArray key = document.GetFolderKey(folder).toUtf8();
        return "[Group " + document.GetGroupName(document.GetFolderGroup(folder)).toUtf8() + "]\r\n\r\n" + rows
             + "Key\t" + key + "\r\nNope\t\r\n\r\n\r\n";
    };
    return "\xEF\xBB\xBF" + section(job.alpha, "desc\tDr Ann Lee, , Cat Cole Jr\r\n")
         + section(job.beta, "front\tGuest\r\n") + section(job.gamma, "back\tDr Lee,  Cole\r\n");
}

template <class Job>
class NamesExportOnJob : public Job {
protected:
    ExportSettingsKept kept;
};

TYPED_TEST_SUITE(NamesExportOnJob, NamesJobs, NamesJobNames);

TYPED_TEST(NamesExportOnJob, WritesOneSectionPerPageInFolderNameOrder)
{
    CTheDocument& document = this->Document();
    const ExportJob job(document);
    TheGroupNamesExportSettings().Extra = QStringLiteral("@Key\t\tNope");
    const QString path = QDir::temp().filePath(QStringLiteral("names-%1.txt").arg(QCoreApplication::applicationPid()));
    document.ExportGroupNamesFile(path, job.All());
    const QByteArray written = ReadFileBytes(path);
    QFile::remove(path);
    EXPECT_EQ(written, ExpectedFile(document, job));
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF[Group "));
}

// Answers the save dialog with the target and takes every box's text, the error boxes among
// them.
class ExportAnswers {
public:
    explicit ExportAnswers(const QString& target)
        : m_previous(SetMessagePresenter([this, target](const UserMessage& message) {
            if (message.fileDialog)
                return AnswerFileChoice(message, QStringList{target});
            texts << message.text;
            return QMessageBox::Ok;
        }))
    {
    }
    ~ExportAnswers() { SetMessagePresenter(m_previous); }
    ExportAnswers(const ExportAnswers&) = delete;
    ExportAnswers& operator=(const ExportAnswers&) = delete;

    QStringList texts;

private:
    MessagePresenter m_previous;
};

// Chooses every folder through "All".
ScopedModalRunner ChooseAll()
{
    return ScopedModalRunner([](QDialog& dialog) {
        auto* folders = dynamic_cast<CExportGroupNamesDlg*>(&dialog);
        EXPECT_NE(folders, nullptr);
        if (!folders)
            return int(QDialog::Rejected);
        folders->GetRootItem()->setCheckState(0, Qt::Checked);
        folders->accept();
        return int(QDialog::Accepted);
    });
}

class NamesExport : public JobFileNamesJob {
protected:
    QString Target() const { return folder.filePath(QStringLiteral("names.txt")); }

    ExportSettingsKept kept;
};

TEST_F(NamesExport, TheCommandSavesTheEditedNamesAndWritesTheChosenFolders)
{
    const ExportJob job(document);
    TheGroupNamesExportSettings().Extra = QStringLiteral("@Key\tNope");
    struct PrePrints : EventSink {
        bool OnEvent(EventSource*, Event& event) override
        {
            count += dynamic_cast<PrePrintEvent*>(&event) ? 1 : 0;
            return false;
        }
        int count = 0;
    } prePrints;
    document.Connect(&prePrints);
    ExportAnswers answers(Target());
    const ScopedModalRunner chooseAll = ChooseAll();
    document.OnExportGroupNames();
    document.Disconnect(&prePrints);
    EXPECT_EQ(prePrints.count, 1);
    EXPECT_EQ(ReadFileBytes(Target()), ExpectedFile(document, job));
    EXPECT_EQ(TheGroupNamesExportSettings().Path, folder.path() + u'/');
    EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(u'\n').toStdString();
}

TEST_F(NamesExport, AllChecksEveryFolderAndOneUncheckedUnchecksAll)
{
    const ExportJob job(document);
    CExportGroupNamesDlg dialog(document);
    const auto okEnabled = [&] {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->isDefault())
                return button->isEnabled();
        }
        return false;
    };
    EXPECT_FALSE(okEnabled()) << "nothing chosen yet";
    QTreeWidgetItem* all = dialog.GetRootItem();
    EXPECT_EQ(all->text(0), "All");
    QStringList order;
    for (int i = 0; i < all->childCount(); ++i)
        order << all->child(i)->text(0);
    EXPECT_EQ(order, (QStringList{"alpha", "Beta", "delta", "gamma"}));
    all->setCheckState(0, Qt::Checked);
    EXPECT_EQ(dialog.GetSelectedFolders(), job.All());
    all->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(dialog.GetSelectedFolders(), job.All()) << "unchecking All keeps the folders";
    EXPECT_EQ(dialog.GetFolderItem(job.beta)->checkState(0), Qt::Checked);
    EXPECT_TRUE(okEnabled());
    all->setCheckState(0, Qt::Checked);
    dialog.GetFolderItem(job.beta)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(all->checkState(0), Qt::Unchecked);
    EXPECT_EQ(dialog.GetSelectedFolders(), (std::set<CObjectID>{job.gamma, job.alpha, job.empty}));
    EXPECT_EQ(dialog.GetFolderItem(job.alpha)->checkState(0), Qt::Checked);
}

TEST_F(NamesExport, ExtraItemsAreLinesInTheDialogAndTabsInTheSetting)
{
    TheGroupNamesExportSettings().Extra = QStringLiteral("@Key\tName\tCount");
    {
        CExportGroupNamesDlg dialog(document);
        auto* edit = dialog.findChild<QPlainTextEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->toPlainText(), "@Key\nName\nCount");
        edit->setPlainText(QStringLiteral("@Key\nCity\nZip"));
        dialog.accept();
    }
    EXPECT_EQ(TheGroupNamesExportSettings().Extra, "@Key\tCity\tZip");
    {
        CExportGroupNamesDlg dialog(document);
        dialog.findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("changed"));
        dialog.reject();
    }
    EXPECT_EQ(TheGroupNamesExportSettings().Extra, "@Key\tCity\tZip") << "Cancel changes no setting";
}

TEST_F(NamesExport, AFileThatCannotBeMadeIsReportedWithItsReason)
{
    const ExportJob job(document);
    const QString path = folder.filePath(QStringLiteral("missing/names.txt"));
    EXPECT_THROW(
        {
            try {
                document.ExportGroupNamesFile(path, job.All());
            } catch (const CMyException& e) {
                EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains(path)) << e.what();
                throw;
            }
        },
        CMyException);
    EXPECT_FALSE(QFile::exists(path));
}

// A back end whose names of one page cannot be read.
class NamesFailingBackEnd : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;
    CGroupNames GetGroupNames(const CObjectID& group) override
    {
        if (group == failing)
            throw CMyException(E_FAIL, "The names of the page cannot be read");
        return CTheDocumentQZH::GetGroupNames(group);
    }
    CObjectID failing;
};

TEST_F(NamesExport, ASectionThatFailsLeavesTheExistingFileAsItWas)
{
    CTheDocument failingDocument{0};
    NamesFailingBackEnd failing{failingDocument};
    failingDocument.SetImpl(std::shared_ptr<CTheDocumentImpl>(&failing, [](CTheDocumentImpl*) {}));
    ASSERT_TRUE(failing.NewJob(folder.filePath(QStringLiteral("failing.qzh")), 0, {}, false));
    const ExportJob job(failingDocument);
    failing.failing = failingDocument.GetFolderGroup(job.beta);
    WriteFileBytes(Target(), "the last export");
    ExportAnswers answers(Target());
    const ScopedModalRunner chooseAll = ChooseAll();
    failingDocument.OnExportGroupNames();
    EXPECT_EQ(ReadFileBytes(Target()), "the last export");
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(answers.texts.front().contains("The names of the page cannot be read"))
        << answers.texts.front().toStdString();
}

} // namespace
