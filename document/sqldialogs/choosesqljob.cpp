/*
 * Runs one job dialog, CSqlJobSelectDlg, in its open, new and properties modes and turns the
 * answer into a job path, a parameter map or a properties record. Opening, creating and merging
 * first go through ConnectDatabase and then use the shared server; the properties call works on
 * the connection it is handed. Results are read from the dialog object after DoModal returns, and
 * the caller's arguments are written only after acceptance, so a cancel leaves them as they were.
 */
#include "document/sqldialogs/choosesqljob.h"

#include "document/sql/mysqllibrary.h"
#include "document/sqlbackend/sqljobpath.h"
#include "document/sqldialogs/connectdatabase.h"
#include "document/sqldialogs/sqljobselectdlg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QDialog>

namespace {

// Keys of the parameters compare without regard to case: an entry under another spelling
// gives way to the new one.
NewJobParameters::iterator FindParameter(NewJobParameters& parameters, const QString& key)
{
    // A linear search, because a lookup by key would miss an entry spelled in another case.
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        if (it->first.compare(key, Qt::CaseInsensitive) == 0)
            return it;
    return parameters.end();
}

void SetParameter(NewJobParameters& parameters, const QString& key, oleauto::Variant value)
{
    // Erasing comes first because emplace does not overwrite an existing key, and a differently
    // spelled one would stay beside the new: setting "Season" over "season" leaves just "Season".
    if (const auto found = FindParameter(parameters, key); found != parameters.end())
        parameters.erase(found);
    parameters.emplace(key, std::move(value));
}

bool NoOfferAsked(NewJobParameters* parameters)
{
    if (!parameters)
        return false;
    const auto found = FindParameter(*parameters, QStringLiteral("NoOffer"));
    if (found == parameters->end())
        return false;
    // Converted in a copy, so that the caller's parameter keeps its own type. A value that cannot
    // become a boolean counts as not asked.
    oleauto::Variant value = found->second;
    return SUCCEEDED(value.ChangeType(VT_BOOL)) && value.get().boolVal != VARIANT_FALSE;
}

void SetIdParameter(NewJobParameters& parameters, const QString& key, std::int32_t id)
{
    // Id 0 stands for nothing chosen: no entry is added, and one already in the map stays
    // untouched.
    if (id != 0)
        SetParameter(parameters, key, oleauto::Variant(id));
}

} // namespace

bool RunSqlJobChooser(QWidget* parent, const QString& caption, bool isNew, QString& sqlPath,
                      NewJobParameters* parameters)
{
    if (!ConnectDatabase(parent))
        return false;
    const std::uint32_t flags = NoOfferAsked(parameters) ? CSqlJobSelectDlg::NoOffer : 0;
    // The zeros and empty strings sit where the properties dialog passes the job id, the placement
    // ids and the auxiliary file; here there is nothing to start from.
    CSqlJobSelectDlg dialog(parent, caption, sqlPath, GetSqlServer(), isNew ? SqlJobDialogNew : SqlJobDialogOpen,
                            flags, 0, 0, 0, 0, 0, QString(), QString());
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    if (!isNew) {
        sqlPath = MakeSqlJobPath(dialog.GetJobName(), dialog.GetJobKey());
        return true;
    }
    // A new job has no key yet, so its path is built from the name alone.
    sqlPath = MakeSqlJobPath(dialog.GetJobName(), QString());
    if (parameters) {
        SetIdParameter(*parameters, QStringLiteral("Season"), dialog.GetSeasonId());
        SetIdParameter(*parameters, QStringLiteral("Workspace"), dialog.GetWorkspaceId());
        SetIdParameter(*parameters, QStringLiteral("Account"), dialog.GetAccountId());
        SetIdParameter(*parameters, QStringLiteral("SubSample"), dialog.GetSubSampleId());
        SetIdParameter(*parameters, QStringLiteral("Offer"), dialog.GetOfferId());
        // Unlike the ids, both auxiliary entries are written even when empty, replacing whatever
        // the caller had there.
        SetParameter(*parameters, QStringLiteral("AuxiliaryName"), oleauto::Variant(dialog.GetAuxiliaryName()));
        SetParameter(*parameters, QStringLiteral("AuxiliaryPath"), oleauto::Variant(dialog.GetAuxiliaryFolder()));
    }
    return true;
}

bool ChooseSqlJobForMerge(QWidget* parent, const QString& caption, QString& sqlPath, MergeSetupCallback setup)
{
    if (!ConnectDatabase(parent))
        return false;
    CSqlJobSelectDlg dialog(parent, caption, sqlPath, GetSqlServer(), SqlJobDialogOpen, 0, 0, 0, 0, 0, 0, QString(),
                            QString());
    // The lambda holds its own copy of setup and passes the dialog on as a plain QWidget. Without
    // a setup function no callback is installed.
    if (setup)
        dialog.SetSetupCallback([setup](CSqlJobSelectDlg& shown) { setup(&shown); },
                                QStringLiteral("Press to set merge parameters"));
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    sqlPath = MakeSqlJobPath(dialog.GetJobName(), dialog.GetJobKey());
    return true;
}

bool RunSqlPropertiesJobDialog(QWidget* parent, std::shared_ptr<sql::Server> connection, std::int32_t jobId,
                               SqlJobProperties& properties)
{
    // The record's values fill the dialog and are overwritten only after OK.
    CSqlJobSelectDlg dialog(parent, LoadStringResource(IDS_FILE_PROPERTIES), properties.name, std::move(connection),
                            SqlJobDialogProperties, 0, jobId, properties.seasonId, properties.workspaceId,
                            properties.accountId, properties.offerId, properties.auxiliaryName,
                            properties.auxiliaryFolder);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    properties.name = dialog.GetJobName();
    properties.seasonId = dialog.GetSeasonId();
    properties.workspaceId = dialog.GetWorkspaceId();
    properties.accountId = dialog.GetAccountId();
    properties.offerId = dialog.GetOfferId();
    properties.subSampleId = dialog.GetSubSampleId();
    properties.auxiliaryName = dialog.GetAuxiliaryName();
    properties.auxiliaryFolder = dialog.GetAuxiliaryFolder();
    return true;
}
