#pragma once

#include "document/thedocument.h"
#include "foundation/archive/objectid.h"
#include "oleauto/variantvalue.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The job the naming, sorting and info-source cases run on, built through the document alone
// so that each back end runs the same table on a job of its own:
// - the job field Venue ("Hall"), and a picture file beside the job;
// - folder fields School, Room and Motto; folder A "Hill School" (School "Hill", Motto
//   "Be kind") above folder B "12b" (Room "R1", Motto empty); folder C "Empty" with nobody;
// - subject fields Title, First (first name), Middle, Last (last name), Grade, School, folder
//   and Height (the height field), in this order;
// - subjects Ann (First Ann, Last Lee, Grade 4, folder = the picture's path, home folder B)
//   and Bo (First Bo, Last Park, folder "own", no home folder);
// - family fields Motto and Pets; the family "Smith (2 children)" without set (Motto
//   "Smiths first", Pets "Cat"), home folder C, also linked to folder A, with Ann as member.
class NamingJob {
public:
    // The document must have an open, empty job.
    explicit NamingJob(CTheDocument& document);

    CObjectID SubjectField(const char* name);
    CObjectID FolderField(const char* name);
    // Keeps only the subject fields of the names, in list order.
    void KeepSubjectFields(const std::vector<QString>& names);
    void SetSubjectCodes(const QString& name, const QString& sorting);
    void SetFamilyCodes(const QString& name, const QString& sorting);
    // A new family without set, in folder C, with the values by field name.
    CObjectID AddFamily(const QString& name, const std::vector<std::pair<const char*, QString>>& values);
    // A new subject in the folder with the values by field name.
    CObjectID AddSubject(const CObjectID& folder, const std::vector<std::pair<const char*, QString>>& values);
    // The text of what the source answers in the mode; "(none)" when it does not answer.
    static QString Answer(CInfoSource& source, const QString* scope, const char* key, std::int32_t mode);

    CTheDocument& document;
    QTemporaryDir files;
    QString picture;
    CObjectID folderA;
    CObjectID folderB;
    CObjectID folderC;
    CObjectID ann;
    CObjectID bo;
    CObjectID smith;
};

// One case of the table: a readable name and the checks it makes on a fresh job.
struct NamingCase {
    const char* name;
    std::function<void(NamingJob&)> check;
};

// The cases every back end runs.
std::vector<NamingCase> NamingCases();

// For INSTANTIATE_TEST_SUITE_P and the failure messages.
std::string NamingCaseName(const NamingCase& namingCase);
void PrintTo(const NamingCase& namingCase, std::ostream* out);
