#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesrowsmodel.h"
#include "groupnames/models/signallog.h"
#include "shell/qstringprinter.h"
#include "shell/warninglog.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class RowsModelTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.text(); }

    std::unique_ptr<SignalLog> Watch()
    {
        auto log = std::make_unique<SignalLog>(model);
        log->watch(model, &GroupNamesRowsModel::changed, "changed");
        return log;
    }
    QStringList Titles() const
    {
        QStringList titles;
        for (const GroupNameFacesRow& row : model.rows())
            titles << row.title;
        return titles;
    }

    WarningLog warnings;
    QObject owner;
    GroupNamesRowsModel model{&owner};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(RowsModelTest, EmptyModelHasOnlyThePlusRow)
{
    EXPECT_EQ(model.parent(), nullptr);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), "+");
    EXPECT_EQ(model.headerData(0, Qt::Vertical, GroupNamesFacesModel::EndRowRole), QVariant(true));
    EXPECT_EQ(model.data(model.index(0, 0), GroupNamesFacesModel::EndRowRole), QVariant(true));
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
    EXPECT_EQ(model.mimeTypes(), QStringList({"application/group.names.faces.rows"}));
    EXPECT_EQ(model.supportedDropActions(), Qt::MoveAction);
}

TEST_F(RowsModelTest, HeadersNumberTheRowsFromOne)
{
    model.reset(QList<QString>{"Back", "Middle", "Front"});
    QStringList headers;
    for (int row = 0; row < model.rowCount(); ++row)
        headers << model.headerData(row, Qt::Vertical).toString();
    EXPECT_EQ(headers, QStringList({"1", "2", "3", "+"}));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Row");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "Middle");
    EXPECT_EQ(model.data(model.index(1, 0), GroupNamesFacesModel::EndRowRole), QVariant(false));
    EXPECT_EQ(model.rows().at(2).type, 0);
    const Qt::ItemFlags flags = model.flags(model.index(0, 0));
    EXPECT_TRUE(flags & Qt::ItemIsEditable);
    EXPECT_TRUE(flags & Qt::ItemIsDropEnabled);
    EXPECT_FALSE(flags & Qt::ItemIsDragEnabled);
}

TEST_F(RowsModelTest, StoredRowsKeepTheirType)
{
    model.reset(QList<GroupNameFacesRow>{{"Back", 7}});
    EXPECT_EQ(model.rows().at(0).type, 7);
}

struct RowsCase {
    std::string name;
    // Returns what setData returned, or true for the slots.
    std::function<bool(GroupNamesRowsModel&)> act;
    bool result;
    QStringList titles;
    QStringList emitted;
};

void PrintTo(const RowsCase& c, std::ostream* os)
{
    *os << c.name;
}

class RowsModelChanges : public RowsModelTest, public testing::WithParamInterface<RowsCase> {};

TEST_P(RowsModelChanges, AnnounceInOrder)
{
    model.reset(QList<QString>{"A", "B", "C"});
    const auto log = Watch();
    EXPECT_EQ(GetParam().act(model), GetParam().result);
    EXPECT_EQ(Titles(), GetParam().titles);
    EXPECT_EQ(log->entries, GetParam().emitted);
}

bool Slot(const std::function<void()>& slot)
{
    slot();
    return true;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, RowsModelChanges,
    testing::Values(
        RowsCase{"TitleWrittenToPlus", [](GroupNamesRowsModel& m) { return m.setData(m.index(3, 0), "D"); }, true,
                 {"A", "B", "C", "D"}, {"inserted 3-3", "changed", "data 3,0-3,0 [2]", "changed"}},
        RowsCase{"DisplayRoleOnPlusAddsAnEmptyRow",
                 [](GroupNamesRowsModel& m) { return m.setData(m.index(3, 0), "D", Qt::DisplayRole); }, false,
                 {"A", "B", "C", ""}, {"inserted 3-3", "changed"}},
        RowsCase{"Retitle", [](GroupNamesRowsModel& m) { return m.setData(m.index(1, 0), "Front"); }, true,
                 {"A", "Front", "C"}, {"data 1,0-1,0 [2]", "changed"}},
        RowsCase{"ColumnOneRefused", [](GroupNamesRowsModel& m) { return m.setData(m.index(1, 1), "X"); }, false,
                 {"A", "B", "C"}, {}},
        RowsCase{"Clear", [](GroupNamesRowsModel& m) { return Slot([&] { m.clear(); }); }, true, {},
                 {"removed 0-2"}},
        RowsCase{"ResetWithRows",
                 [](GroupNamesRowsModel& m) { return Slot([&] { m.reset(QList<GroupNameFacesRow>{{"X", 1}}); }); },
                 true, {"X"}, {"reset"}},
        RowsCase{"ResetWithTitles",
                 [](GroupNamesRowsModel& m) { return Slot([&] { m.reset(QList<QString>{"X", "Y"}); }); }, true,
                 {"X", "Y"}, {"reset"}},
        RowsCase{"Append", [](GroupNamesRowsModel& m) { return Slot([&] { m.append(); }); }, true,
                 {"A", "B", "C", ""}, {"inserted 3-3", "changed"}},
        RowsCase{"Remove", [](GroupNamesRowsModel& m) { return Slot([&] { m.remove(1); }); }, true, {"A", "C"},
                 {"removed 1-1", "changed"}},
        RowsCase{"Swap", [](GroupNamesRowsModel& m) { return Slot([&] { m.swap(0, 2); }); }, true,
                 {"C", "B", "A"}, {"data 0,0-0,0 []", "data 2,0-2,0 []", "changed"}}),
    [](const testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

} // namespace
