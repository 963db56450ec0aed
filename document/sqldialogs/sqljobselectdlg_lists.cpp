// The SQL job dialog's lists of seasons, workspaces, accounts, subsamples, offers and
// auxiliary folders.
#include "document/sqldialogs/sqljobselectdlg.h"

#include "document/sql/sqlserver.h"
#include "document/sqlbackend/sqlscope.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QComboBox>
#include <QScopedValueRollback>

#include <string>
#include <vector>

namespace {

// The program's subsample type: all sixteen bits set.
constexpr std::int16_t kSubSampleType = -1;

struct Row {
    std::int32_t id = 0;
    QString description;
    bool isDefault = false;
};

// Reads a row of id, description and IsDefault.
bool NextRow(sql::Result& result, Row& row)
{
    if (!result.Next())
        return false;
    sql::Value id;
    sql::Value description;
    sql::Value isDefault;
    result.GetColumn(0, &id);
    result.GetColumn(1, &description);
    result.GetColumn(2, &isDefault);
    row = {id.ToInt(), description.ToQString(), isDefault.ToBool()};
    return true;
}

// The entries, with the one at selected current (none for -1).
void Fill(QComboBox* list, const std::vector<Row>& rows, int selected)
{
    list->clear();
    for (const Row& row : rows)
        list->addItem(row.description, row.id);
    list->setCurrentIndex(selected);
}

} // namespace

void CSqlJobSelectDlg::FillScopeList(QComboBox* list, const char* statement, std::int32_t preselect)
{
    const QScopedValueRollback<bool> filling(m_filling, true);
    std::vector<Row> rows;
    int selected = -1;
    auto result = m_connection->Query(statement);
    for (Row row; NextRow(*result, row);) {
        const bool wanted = preselect != 0 && preselect == row.id;
        const bool byDefault = m_mode != SqlJobDialogProperties && selected < 0 && row.isDefault;
        if (wanted || byDefault)
            selected = static_cast<int>(rows.size());
        rows.push_back(row);
    }
    // The entry on top: any in the open dialog, none elsewhere.
    rows.insert(rows.begin(), Row{0, m_mode == SqlJobDialogOpen ? QStringLiteral("*") : LoadStringResource(IDS_NONE)});
    if (selected >= 0)
        ++selected;
    else if (m_mode != SqlJobDialogProperties)
        selected = 0;
    Fill(list, rows, selected);
    list->setEnabled(list->count() > 1);
}

void CSqlJobSelectDlg::FillSubSampleList()
{
    const QScopedValueRollback<bool> filling(m_filling, true);
    auto statement = m_connection->Prepare(
        "SELECT SubSampleID,Description,IsDefault FROM SubSamples WHERE Type=? ORDER BY Description,SubSampleID", 1);
    statement->BindValue(0, sql::Value::FromInt16(kSubSampleType));
    auto result = statement->Execute();
    std::vector<Row> rows;
    int selected = -1;
    for (Row row; NextRow(*result, row);) {
        // The last default wins.
        if (m_mode != SqlJobDialogProperties && row.isDefault)
            selected = static_cast<int>(rows.size());
        rows.push_back(row);
    }
    if (m_mode != SqlJobDialogProperties && selected < 0 && !rows.empty())
        selected = 0;
    Fill(m_subSampleList, rows, selected);
    m_subSampleList->setEnabled(m_subSampleList->count() > 1);
}

void CSqlJobSelectDlg::FillOfferList()
{
    if (m_flags & NoOffer) {
        m_offerList->setEnabled(false);
        return;
    }
    const QScopedValueRollback<bool> filling(m_filling, true);
    const std::int32_t keep = m_offerList->currentIndex() >= 0 ? m_offerList->currentData().toInt() : m_offerId;
    const std::string statement = "SELECT OfferID,Description,IsDefault FROM Offers WHERE "
        + SqlScopeFilter(SelectedId(m_seasonList), SelectedId(m_workspaceList), SelectedId(m_accountList), 0)
        + " AND IsActive!=0 ORDER BY Description,OfferID";
    auto prepared = m_connection->Prepare(statement, 0);
    auto result = prepared->Execute();
    std::vector<Row> rows{Row{0, LoadStringResource(IDS_NONE)}};
    int chosen = -1;
    int firstDefault = -1;
    for (Row row; NextRow(*result, row);) {
        const int index = static_cast<int>(rows.size());
        if (row.id == keep && chosen < 0)
            chosen = index;
        if (row.isDefault && firstDefault < 0)
            firstDefault = index;
        rows.push_back(row);
    }
    if (chosen < 0)
        chosen = firstDefault;
    Fill(m_offerList, rows, chosen < 0 ? 0 : chosen);
    m_offerList->setEnabled(m_offerList->count() > 1);
}

void CSqlJobSelectDlg::FillFolderList()
{
    const QScopedValueRollback<bool> filling(m_filling, true);
    // The folder shown before, else the caller's: kept where the new list still has it.
    const QString shown = m_auxiliaryFolderList->currentIndex() >= 0 ? m_auxiliaryFolderList->currentText()
                                                                     : m_callerAuxiliaryFolder;
    const std::string statement = "SELECT Path FROM Paths WHERE Type=0 AND ("
        + SqlScopeFilter(SelectedId(m_seasonList), SelectedId(m_workspaceList), SelectedId(m_accountList), 0)
        + ") ORDER BY AccountID DESC,SeasonID DESC,Sequence";
    auto prepared = m_connection->Prepare(statement, -1);
    auto result = prepared->Execute();
    m_auxiliaryFolderList->clear();
    while (result->Next()) {
        sql::Value path;
        result->GetColumn(0, &path);
        m_auxiliaryFolderList->addItem(path.ToQString());
    }
    int index = m_auxiliaryFolderList->findText(shown);
    if (index < 0 && m_mode == SqlJobDialogProperties && !shown.isEmpty()) {
        // The job's own folder stays on offer even where no row names it any more.
        m_auxiliaryFolderList->insertItem(0, shown);
        index = 0;
    }
    if (index < 0 && m_mode != SqlJobDialogProperties && m_auxiliaryFolderList->count() > 0)
        index = 0;
    m_auxiliaryFolderList->setCurrentIndex(index);
    m_auxiliaryFolderList->setEnabled(m_auxiliaryFolderList->count() > 0);
    m_auxiliaryFolderList->setPlaceholderText(m_auxiliaryFolderList->count() == 0
                                                  ? QStringLiteral("No paths defined. Cannot create job.")
                                                  : QString());
}
