#include "document/thedocumentimpl.h"
#include "testbackends.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A job whose folders are only a parent table: A holds B, B holds C, D is another root; E and
// F are each other's parents, as rows edited outside the program could leave them.
class FolderTreeBackEnd final : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;

    CObjectID GetFolderParent(const CObjectID& folder) override
    {
        const auto found = parents.find(folder);
        return found == parents.end() ? CObjectID() : found->second;
    }

    std::map<CObjectID, CObjectID> parents{{"B", "A"}, {"C", "B"}, {"E", "F"}, {"F", "E"}};
};

struct MoveCase {
    const char* name;
    const char* folder;
    const char* target;
    bool allowed;
};

class CanMoveFolderTo : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CanMoveFolderTo, RefusesLoopsAndStandingStill)
{
    FolderTreeBackEnd backEnd(nullptr);
    EXPECT_EQ(backEnd.CanMoveFolder(QString::fromUtf8(GetParam().folder), QString::fromUtf8(GetParam().target)),
              GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Tree, CanMoveFolderTo,
    ::testing::Values(MoveCase{"Itself", "A", "A", false}, MoveCase{"UnderItsChild", "A", "B", false},
                      MoveCase{"UnderItsGrandchild", "A", "C", false},
                      MoveCase{"UnderItsCurrentParent", "C", "B", false},
                      MoveCase{"RootToTheRoot", "A", "", false}, MoveCase{"ChildToTheRoot", "B", "", true},
                      MoveCase{"GrandchildToTheRoot", "C", "", true}, MoveCase{"UnderAnotherRoot", "C", "D", true},
                      MoveCase{"UnderItsGrandparent", "C", "A", true}, MoveCase{"RootUnderAnotherRoot", "D", "A", true},
                      MoveCase{"UnderACircle", "A", "E", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
