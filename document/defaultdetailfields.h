#pragma once

#include <cstdint>

class QWidget;
struct DetailFieldSet;

// The field sets new jobs start from.

// The settings section of the job-file default set: one binary value per member.
inline constexpr const char* kDefaultDetailsSection = "General\\Details";

// Fills the set from the settings section; the subject list gets the standard subject fields
// (last name, first name, id, birthdate, e-mail, height, sort; each job-specific, with a new
// id) when the section holds no readable subject list. Members without a value stay.
void AddStandardDetailsFields(DetailFieldSet& fieldSet);
// Writes every member into the settings section; false when some member was not written
// whole.
bool SaveDefaultDetailFieldSet(const DetailFieldSet& fieldSet);

// The set new job files start from. Read once, lazily, so a start that never makes a job
// file never touches the settings; a damaged setting costs only the part that could not be read.
const DetailFieldSet& GetJobFileDefaultDetailFieldSet();
// Replaces the job-file default set and saves it at once, so that the next run starts from
// it too. The lists are shared copy-on-write, so this is cheap.
void SetJobFileDefaultDetailFieldSet(const DetailFieldSet& fieldSet);
// Runs the detail fields sheet on the job-file default set; on OK the set takes the sheet's
// result and is written to the settings. Without an installed sheet nothing is shown (logged).
void EditDefaultDetailFields(QWidget* parent);

// Where the set common to all SQL jobs comes from: the SQL back end installs its reader.
using CommonDetailFieldSetSource = const DetailFieldSet& (*)();
// Returns the source installed before; none uninstalls.
CommonDetailFieldSetSource SetCommonDetailFieldSetSource(CommonDetailFieldSetSource source);
// Which defaults a new job takes depends on where it lives: an SQL job shares the database's
// common fields with every other job, a job file carries the user's own default set.
const DetailFieldSet& GetDefaultDetailFieldSet(std::int32_t kind);
