#pragma once

#include "document/sqlbackend/sqlpropertiesdialog.h"
#include "document/thedocumentimpl.h"

#include <QString>

#include <functional>

class QWidget;

// Lets the user choose an SQL job to open (isNew false) or name and place a new one, after
// making sure the database connection is open. On OK sqlPath becomes "SQL:" + the job's name,
// for an existing job followed by ":" + its key; for a new job the parameters, when given,
// take the chosen placement ("Season", "Workspace", "Account", "SubSample", "Offer", each only
// when chosen) and the auxiliary file ("AuxiliaryName", "AuxiliaryPath", empty when none).
// With "NoOffer" true in the parameters no offer can be chosen. False when cancelled.
bool RunSqlJobChooser(QWidget* parent, const QString& caption, bool isNew, QString& sqlPath,
                      NewJobParameters* parameters);

// Lets the user choose the SQL job to merge into the open one; the dialog's "Setup" button
// runs setup with the dialog as the parent for the merge settings. On OK sqlPath becomes
// "SQL:" + name + ":" + key. False when cancelled or not connected.
using MergeSetupCallback = std::function<void(QWidget* dialog)>;
bool ChooseSqlJobForMerge(QWidget* parent, const QString& caption, QString& sqlPath, MergeSetupCallback setup);

// The open SQL job's properties in the job dialog's properties mode, captioned "File
// Properties"; on OK the properties take what the user chose. False when cancelled.
bool RunSqlPropertiesJobDialog(QWidget* parent, std::shared_ptr<sql::Server> connection, std::int32_t jobId,
                               SqlJobProperties& properties);
