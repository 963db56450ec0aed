#pragma once

#include <QString>

#include <functional>

class QWidget;

// The merge set-up dialog (CFileMergeSetupDlg) modally over the parent.
void RunMergeSetup(QWidget* parent);

// How the merge of an SQL job lets the user choose the job: true with "SQL:" + name + ":" +
// key in sqlPath, false when cancelled. The SQL job dialog with its set-up button running
// RunMergeSetup unless a test sets its own; an empty function puts that one back.
using MergeJobChooser = std::function<bool(QWidget* parent, const QString& caption, QString& sqlPath)>;
void SetMergeJobChooser(MergeJobChooser chooser);
bool ChooseMergeJob(QWidget* parent, const QString& caption, QString& sqlPath);
