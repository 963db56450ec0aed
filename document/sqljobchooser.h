#pragma once

#include "document/thedocumentimpl.h"

#include <QString>

#include <functional>

class QWidget;

// How the file commands let the user choose an SQL job: the SQL dialogs, which build on the
// document, register the real chooser at start-up; tests register their own. The chooser
// answers true with sqlPath set ("SQL:" + name, and ":" + key for an existing job) and, for a
// new job, the placement in parameters when they are given; false when the user cancelled.
using SqlJobChooser = std::function<bool(QWidget* parent, const QString& caption, bool isNew, QString& sqlPath,
                                         NewJobParameters* parameters)>;

// Installs the chooser; an empty function leaves none registered.
void SetSqlJobChooser(SqlJobChooser chooser);

// The registered chooser's answer; false (cancelled) when none is registered.
bool ChooseSqlJob(QWidget* parent, const QString& caption, bool isNew, QString& sqlPath,
                  NewJobParameters* parameters);
