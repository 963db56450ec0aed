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

// The set new job files start from, for the whole run: read from the settings on first use
// (a failure then is logged and the set stays as far as it was read).
const DetailFieldSet& GetJobFileDefaultDetailFieldSet();
// Makes the set the job-file default set (the lists shared, the tag codes copied) and writes
// it to the settings.
void SetJobFileDefaultDetailFieldSet(const DetailFieldSet& fieldSet);
// Runs the detail fields sheet on the job-file default set; on OK the set takes the sheet's
// result and is written to the settings. Without an installed sheet nothing is shown (logged).
void EditDefaultDetailFields(QWidget* parent);

// Where the set common to all SQL jobs comes from: the SQL back end installs its reader.
using CommonDetailFieldSetSource = const DetailFieldSet& (*)();
// Returns the source installed before; none uninstalls.
CommonDetailFieldSetSource SetCommonDetailFieldSetSource(CommonDetailFieldSetSource source);
// The set a new job of the kind starts from: for SQL jobs (kind 1) the set common to all
// jobs (an empty set, logged, while no source is installed), for any other kind the job-file
// default set.
const DetailFieldSet& GetDefaultDetailFieldSet(std::int32_t kind);
