#pragma once

#include "document/thedocument.h"
#include "foundation/archive/objectid.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// The job the image cases run on, built through the document alone so that each back end
// runs the same table on a job of its own:
// - the job field Folder ("Main hall") and the image field Caption;
// - folder "Room 1" with the subjects Ann and Bo at home; subject Cy without folder;
// - the family "Lee" with Ann as member, and the family "Park" without member;
// - seven blank individual images, numbered 1 to 7, of the files "D:\Shots\Pic<n>.jpg",
//   matched with nobody.
class ObjectImagesJob {
public:
    // The document must have an open, empty job.
    explicit ObjectImagesJob(CTheDocument& document);

    // The individual image of the number.
    CObjectID Image(std::int32_t number) const;
    // Matches the image of the number with the subject, family or folder; primary flags it.
    void MatchSubject(std::int32_t number, const CObjectID& subject, bool primary = false);
    void MatchFamily(std::int32_t number, const CObjectID& family, bool primary = false);
    void MatchFolder(std::int32_t number, const CObjectID& folder, bool primary = false);
    void SetPrimary(std::int32_t number, bool primary);
    bool IsPrimary(std::int32_t number);
    // The images of the numbers.
    std::vector<CObjectID> Images(std::initializer_list<std::int32_t> numbers) const;
    // The tag the back end gives the image of the number (of a blank image: its file's title
    // in a job file, its stored path in the job database), and the last element of its name
    // with extension.
    QString Tag(std::int32_t number);
    QString FileName(std::int32_t number);
    // The text of what the source answers in the mode; "(none)" when it does not answer.
    static QString Answer(CInfoSource& source, const QString* scope, const char* key, std::int32_t mode = 0);

    CTheDocument& document;
    CObjectID room;
    CObjectID ann;
    CObjectID bo;
    CObjectID cy;
    CObjectID lee;
    CObjectID park;

private:
    std::vector<CObjectID> m_images;
};

// One case of the table: a readable name and the checks it makes on a fresh job.
struct ObjectImagesCase {
    const char* name;
    std::function<void(ObjectImagesJob&)> check;
};

// The cases every back end runs.
std::vector<ObjectImagesCase> ObjectImagesCases();

// For INSTANTIATE_TEST_SUITE_P and the failure messages.
std::string ObjectImagesCaseName(const ::testing::TestParamInfo<ObjectImagesCase>& info);
void PrintTo(const ObjectImagesCase& imagesCase, std::ostream* out);
