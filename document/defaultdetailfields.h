#pragma once

#include "document/detailfieldset.h"

class QWidget;

// The process-wide detail field set that new job files start with, kept in the settings
// section "General\Details".
DetailFieldSet& GetJobFileDefaultDetailFieldSet();

// Writes every list and tag-code record of the set to "General\Details".
void SaveDefaultDetailFieldSet(const DetailFieldSet& set);

// The user's edit of the job-file default set on the detail fields sheet over parent: on OK
// the set takes what the sheet returned and is saved; otherwise it stays as it was.
void EditJobFileDefaultDetailFields(QWidget* parent);

// The options' "Edit" of the default detail fields: the job-file default set's editor.
void EditDefaultDetailFields(QWidget* parent);
