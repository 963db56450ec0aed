#include "sqldialogstestsupport.h"

#include "document/sqldialogs/sqljobselectdlg.h"
#include "shell/controls/picklist.h"

#include <QComboBox>
#include <QCoreApplication>

namespace sqldialogstest {

MessageCapture::MessageCapture(QMessageBox::StandardButton answer)
    : m_answer(answer)
    , m_previous(SetMessagePresenter([this](const UserMessage& message) {
        if (message.onTop) {
            m_errors.push_back(message.text);
            return QMessageBox::Ok;
        }
        m_messages.push_back(message.text);
        return (message.buttons & QMessageBox::Yes) ? m_answer : QMessageBox::Ok;
    }))
{
}

MessageCapture::~MessageCapture()
{
    SetMessagePresenter(m_previous);
}

void MessageCapture::Clear()
{
    m_messages.clear();
    m_errors.clear();
}

void FinishListing(CSqlJobSelectDlg& dialog)
{
    while (dialog.IsListing())
        QCoreApplication::processEvents();
    // The last posted call ends the listing.
    QCoreApplication::processEvents();
}

std::vector<QString> PickListTexts(const CSqlJobSelectDlg& dialog)
{
    std::vector<QString> texts;
    CPickList* list = dialog.PickList();
    for (int row = 0; row < list->GetCount(); ++row)
        texts.push_back(list->GetItem(row).text);
    return texts;
}

void SelectId(QComboBox* list, int id)
{
    list->setCurrentIndex(id < 0 ? -1 : list->findData(id));
}

std::vector<QString> ListTexts(const QComboBox* list)
{
    std::vector<QString> texts;
    for (int index = 0; index < list->count(); ++index)
        texts.push_back(list->itemText(index));
    return texts;
}

void JobDialogTest::SetUp()
{
    JobDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    Run("INSERT INTO Seasons (SeasonID,Code,Description,IsActive,IsDefault) VALUES "
        "(1,'S24','Spring 2024',1,0),(2,'S25','Autumn 2025',1,0),(3,'S20','Old 2020',0,1)");
    Run("INSERT INTO Workspaces (WorkspaceID,Code,Description,IsActive,IsDefault) VALUES "
        "(1,'W1','Studio',1,1),(2,'W2','Field',1,0)");
    Run("INSERT INTO Accounts (AccountID,Code,Description,IsActive,IsDefault) VALUES (1,'A1','North School',1,0)");
    Run("INSERT INTO Offers (OfferID,Code,Description,SeasonID,IsActive,IsDefault) VALUES "
        "(1,'O1','Portrait',NULL,1,0),(2,'O2','Spring deal',1,1,1),(3,'O3','Closed',NULL,0,1)");
    Run("INSERT INTO SubSamples (SubSampleID,Type,Description,IsDefault) VALUES "
        "(1,-1,'Small',0),(2,-1,'Large',1),(3,-2,'Individual',1)");
    Run("INSERT INTO Jobs (JobID,JobKey,Name,SeasonID,WorkspaceID,AccountID,IsActive) VALUES "
        "(1,'KEYSMITH','Smith',1,1,1,1),(2,'KEYSMTRS','Smithers',1,1,NULL,1),(3,'KEYSMTHY','Smithy',1,1,1,0),"
        "(4,'KEYSMART','Smart',2,1,NULL,1),(5,'KEY50OFF','50% Off',1,NULL,NULL,1),"
        "(6,'KEY500CL','500 Club',1,NULL,NULL,1),(7,'KEYA_B00','A_B',NULL,NULL,NULL,1),"
        "(8,'KEYAXB00','AxB',NULL,NULL,NULL,1)");
}

std::shared_ptr<sql::Server> JobDialogTest::Shared()
{
    // The fixture owns the connection; the share only lends it.
    return std::shared_ptr<sql::Server>(std::shared_ptr<void>(), &Connection());
}

void JobDialogTest::AddAuxiliaryFolder(const QString& path, int seasonId)
{
    auto statement = Connection().Prepare("INSERT INTO Paths (Type,Path,SeasonID) VALUES (0,?,?)", 2);
    statement->BindValue(0, sql::Value::FromString(path));
    statement->BindValue(1, sql::Value::FromInt32(seasonId), seasonId != 0);
    statement->Execute();
}

} // namespace sqldialogstest
