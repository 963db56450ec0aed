/*
 * Checks how a text such as "Colour%Red" is split at its first percent sign into a field and a
 * value. The field is looked up in a list of two, by name first and then by position counted from
 * one.
 */
#include "document/details/detailassignment.h"

#include "fieldlist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AssignmentCase {
    const char* name;
    const char* text;
    // Empty: no field is named.
    const char* field;
    const char* value;
};

class DetailAssignmentOfText : public ::testing::TestWithParam<AssignmentCase> {};

// Two folder fields, the second of them named by a number that is not its position.
DetailFields FolderFields()
{
    DetailFieldDef colour;
    colour.Id = QStringLiteral("c1");
    colour.Name = QStringLiteral("Colour");
    DetailFieldDef room;
    room.Id = QStringLiteral("r2");
    room.Name = QStringLiteral("1");
    return FieldList({colour, room});
}

TEST_P(DetailAssignmentOfText, FindsTheFieldByNameOrPosition)
{
    const DetailAssignment assignment = ParseDetailAssignment(FolderFields(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(assignment.FieldId, QString::fromUtf8(GetParam().field));
    if (assignment.FieldId.isEmpty()) {
        EXPECT_EQ(assignment.Value.vt(), VT_EMPTY);
        return;
    }
    // Stops the test here on any other type, since bstrVal may be read only from a VT_BSTR
    // variant.
    ASSERT_EQ(assignment.Value.vt(), VT_BSTR);
    EXPECT_EQ(QString::fromUtf16(assignment.Value.get().bstrVal), QString::fromUtf8(GetParam().value));
}

// "2%Blue" finds no field named "2" and takes the second position, r2. "1%Blue" would be c1 by
// position, but r2 is named "1" and the name wins. A name without a percent sign gives an empty
// text, not VT_EMPTY.
INSTANTIATE_TEST_SUITE_P(
    Texts, DetailAssignmentOfText,
    ::testing::Values(AssignmentCase{"SecondByPosition", "2%Blue", "r2", "Blue"},
                      AssignmentCase{"NameBeforePosition", "1%Blue", "r2", "Blue"},
                      AssignmentCase{"NameInAnyCase", "cOLOUR%Red", "c1", "Red"},
                      AssignmentCase{"RestKeepsFurtherPercents", "Colour%5%off", "c1", "5%off"},
                      AssignmentCase{"NameWithoutPercentEmpties", "Colour", "c1", ""},
                      AssignmentCase{"PositionZero", "0%x", "", ""},
                      AssignmentCase{"PositionBeyondTheList", "3%x", "", ""},
                      AssignmentCase{"UnknownName", "Size%x", "", ""},
                      AssignmentCase{"NoField", "%x", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
