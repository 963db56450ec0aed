/*
 * Drives a small editable tree through QxBasicProxyModel and checks that the proxy stays an exact
 * mirror of it. The source brackets each structural change with Qt's begin and end calls, the
 * proxy reacts to the resulting signals, and the tests then compare both trees cell by cell and
 * look at persistent indexes taken beforehand. A parameterised suite applies one change per case
 * under Qt's model tester. Fixture tests cover signal timing, replacing or dropping the source,
 * and positions out of range. Row numbers throughout rely on the fixed starting tree of eight top
 * rows and five children.
 */
#include "shell/controls/qxbasicproxymodel.h"

#include "shell/controls/qxabstracttreeitem.h"
#include "shell/warninglog.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A source with two columns (name, value) whose rows can have child rows, and which
// inserts, removes, moves, resets, sorts and edits rows at any level.
class TreeModel : public QAbstractItemModel {
public:
    // A node is owned by its parent's children vector through a unique_ptr, so its address stays
    // the same when that vector grows, is sorted or hands the node to another parent. Model
    // indexes carry this address as their internal pointer and depend on that.
    struct Node {
        QString name;
        QString value;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;

        // Searches the siblings on each call, so inserts, moves and sorts have no stored row
        // number to update. It reads the parent, so it must not be called on the root, whose
        // parent is null.
        int row() const
        {
            const auto& siblings = parent->children;
            return static_cast<int>(std::find_if(siblings.begin(), siblings.end(),
                                                 [this](const auto& node) { return node.get() == this; }) -
                                    siblings.begin());
        }
        // Inserts before position at, which may equal the number of children to append. The value
        // is the name in upper case ("c0" gives "C0"), so swapped columns would show up in the
        // comparison. The returned pointer stays owned by the vector.
        Node* add(int at, const QString& childName)
        {
            auto node = std::make_unique<Node>();
            node->name = childName;
            node->value = childName.toUpper();
            node->parent = this;
            return children.insert(children.begin() + at, std::move(node))->get();
        }
    };

    TreeModel() { fill(); }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        const Node* node = nodeOf(parent);
        // The bounds are checked before the children are read. A parent in column 1 has no
        // children, in agreement with rowCount().
        if (row < 0 || column < 0 || column >= 2 || row >= static_cast<int>(node->children.size()) ||
            parent.column() > 0)
            return {};
        // Both cells of a row carry the same node pointer and differ only in the column.
        return createIndex(row, column, node->children[row].get());
    }
    QModelIndex parent(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return {};
        Node* node = static_cast<Node*>(index.internalPointer())->parent;
        // The root is expressed as an invalid index, as Qt expects for top rows. Other parents are
        // given in column 0, the only column with children: the parent of c1 is row 1, column 0.
        return node == &m_root ? QModelIndex() : createIndex(node->row(), 0, node);
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // An invalid parent has column -1, so it passes this test and gives the number of top
        // rows.
        return parent.column() > 0 ? 0 : static_cast<int>(nodeOf(parent)->children.size());
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 2; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        const Node* node = nodeOf(index);
        return index.column() == 0 ? node->name : node->value;
    }

    // Needs at least one name, since the announced last row is worked out from the count: three
    // names at row 4 announce rows 4 to 6. The parent index is resolved through its node pointer,
    // which the inserts do not change.
    void insert(const QModelIndex& parent, int row, const QStringList& names)
    {
        beginInsertRows(parent, row, row + names.size() - 1);
        for (int i = 0; i < names.size(); ++i)
            nodeOf(parent)->add(row + i, names[i]);
        endInsertRows();
    }
    // Needs a count of at least 1. Erasing a node also frees its whole subtree, although only the
    // rows at this level are announced: removing c takes c0, c1 and c2 with it.
    void remove(const QModelIndex& parent, int first, int count)
    {
        beginRemoveRows(parent, first, first + count - 1);
        auto& children = nodeOf(parent)->children;
        children.erase(children.begin() + first, children.begin() + first + count);
        endRemoveRows();
    }
    // The destination is the row before which the block lands, counted while the block is still in
    // its old place. beginMoveRows refuses a destination within or directly behind the block in
    // the same parent, and the assertion then returns before the tree is touched.
    void move(const QModelIndex& from, int first, int count, const QModelIndex& to, int destination)
    {
        ASSERT_TRUE(beginMoveRows(from, first, first + count - 1, to, destination));
        // Both nodes are looked up by pointer, so a parent that itself changes its row is still
        // found: when h moves under g, g slides from row 4 to 3.
        Node* source = nodeOf(from);
        Node* target = nodeOf(to);
        std::vector<std::unique_ptr<Node>> moved;
        for (int i = 0; i < count; ++i) {
            // Each erase closes the gap, so the next row to take is again at first.
            moved.push_back(std::move(source->children[first]));
            source->children.erase(source->children.begin() + first);
        }
        // Taking rows out of the same parent pulls a later destination up by count. Moving 2 rows
        // from 1 to 6 inserts them at 4 and gives h a g b c f e d.
        const int at = (source == target && destination > first) ? destination - count : destination;
        for (int i = 0; i < count; ++i) {
            moved[i]->parent = target;
            target->children.insert(target->children.begin() + at + i, std::move(moved[i]));
        }
        endMoveRows();
    }
    // Replaces the whole tree by childless top rows. Persistent indexes are not carried over a
    // reset, so each old row counts as lost.
    void reset(const QStringList& names)
    {
        beginResetModel();
        m_root.children.clear();
        for (const QString& name : names)
            m_root.add(static_cast<int>(m_root.children.size()), name);
        endResetModel();
    }
    void sortTopRows()
    {
        emit layoutAboutToBeChanged();
        // The list is read after the signal, because a listener may create persistent indexes
        // while handling it and those must be translated too.
        const QModelIndexList before = persistentIndexList();
        std::stable_sort(m_root.children.begin(), m_root.children.end(),
                         [](const auto& a, const auto& b) { return a->name < b->name; });
        QModelIndexList after;
        // Each new index is worked out from the node pointer, which the sort leaves alone: c goes
        // from row 1 to row 2. Indexes of child rows map to themselves, as only the top level is
        // reordered.
        for (const QModelIndex& index : before)
            after.append(createIndex(nodeOf(index)->row(), index.column(), nodeOf(index)));
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }
    // Reports column 1 whichever cell of the row is passed in, since only the value changes.
    void setValue(const QModelIndex& index, const QString& value)
    {
        nodeOf(index)->value = value;
        emit dataChanged(index.siblingAtColumn(1), index.siblingAtColumn(1), {Qt::DisplayRole});
    }

private:
    // Top rows h c f a g b e d; c has children c0 c1 c2 and g has g0 g1.
    void fill()
    {
        const QStringList names = {"h", "c", "f", "a", "g", "b", "e", "d"};
        for (const QString& name : names) {
            Node* node = m_root.add(static_cast<int>(m_root.children.size()), name);
            const int children = name == "c" ? 3 : name == "g" ? 2 : 0;
            for (int i = 0; i < children; ++i)
                node->add(i, name + QString::number(i));
        }
    }
    // An invalid index stands for the root. The const_cast lets the const lookups and the editing
    // methods share this function.
    Node* nodeOf(const QModelIndex& index) const
    {
        return index.isValid() ? static_cast<Node*>(index.internalPointer()) : const_cast<Node*>(&m_root);
    }

    // Never shown as a row itself; its children are the top rows and its parent stays null.
    Node m_root;
};

// The proxy shows the same rows, columns and data as the source, and its indexes map both
// ways and know their parents.
void ExpectMirrors(const QxBasicProxyModel& proxy, const QAbstractItemModel& source,
                   const QModelIndex& proxyParent = QModelIndex(),
                   const QModelIndex& sourceParent = QModelIndex())
{
    // A failed assertion returns from this level only, which keeps the loops below from asking for
    // rows or columns that one side does not have.
    ASSERT_EQ(proxy.rowCount(proxyParent), source.rowCount(sourceParent));
    ASSERT_EQ(proxy.columnCount(proxyParent), source.columnCount(sourceParent));
    for (int row = 0; row < source.rowCount(sourceParent); ++row) {
        for (int column = 0; column < source.columnCount(sourceParent); ++column) {
            const QModelIndex proxyIndex = proxy.index(row, column, proxyParent);
            const QModelIndex sourceIndex = source.index(row, column, sourceParent);
            ASSERT_TRUE(proxyIndex.isValid());
            EXPECT_EQ(proxyIndex.data(), sourceIndex.data());
            EXPECT_EQ(proxy.mapToSource(proxyIndex), sourceIndex);
            EXPECT_EQ(proxy.mapFromSource(sourceIndex), proxyIndex);
            EXPECT_EQ(proxy.parent(proxyIndex), proxyParent);
        }
        // Descends through column 0, where the children hang. For a leaf the call compares two row
        // counts of zero and ends there.
        ExpectMirrors(proxy, source, proxy.index(row, 0, proxyParent), source.index(row, 0, sourceParent));
    }
}

// Every row's first cell, at every level, with its name.
void CollectRows(const QAbstractItemModel& model, const QModelIndex& parent,
                 std::vector<std::pair<QPersistentModelIndex, QString>>& rows)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // Storing the index as a persistent one makes it follow its row through later changes. The
        // starting tree gives 13 entries: 8 top rows, 3 under c and 2 under g.
        rows.emplace_back(index, index.data().toString());
        CollectRows(model, index, rows);
    }
}

struct SourceChange {
    // Also used as the test's name, so it must be unique and made of letters and digits.
    std::string name;
    std::function<void(TreeModel&)> apply;
    // Children count as well: removing f, a and g loses 5 rows, because g0 and g1 go with g.
    int lostRows = 0; // proxy rows, at any level, that the change takes away
};

// GoogleTest finds this overload by argument lookup and prints the case by name instead of dumping
// its bytes.
void PrintTo(const SourceChange& c, std::ostream* os)
{
    *os << c.name;
}

class QxBasicProxyModelFollows : public ::testing::TestWithParam<SourceChange> {};

TEST_P(QxBasicProxyModelFollows, TheSourceAndPassesTheModelTester)
{
    WarningLog warnings;
    TreeModel source;
    QxBasicProxyModel proxy;
    proxy.setSourceModel(&source);
    // In Warning mode the tester only logs a broken model rule, so it is the check for an empty
    // warning log at the end that fails the test.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
    std::vector<std::pair<QPersistentModelIndex, QString>> rows;
    // Taken before the change, so the proxy has to carry each index to its row's new place or
    // invalidate it.
    CollectRows(proxy, QModelIndex(), rows);

    GetParam().apply(source);

    ExpectMirrors(proxy, source);
    int lost = 0;
    for (const auto& [index, name] : rows) {
        if (!index.isValid()) {
            ++lost;
            continue;
        }
        // None of the changes renames a row, so an index that is still valid must show its old
        // name, even after a move to another parent.
        EXPECT_EQ(index.data().toString(), name);
        EXPECT_EQ(index.model(), &proxy);
    }
    EXPECT_EQ(lost, GetParam().lostRows);
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.text();
}

QModelIndex Top(const TreeModel& model, int row)
{
    return model.index(row, 0);
}

// Row numbers refer to the starting order h c f a g b e d, so Top(m, 1) is c and Top(m, 4) is g;
// an empty parent means the top level. Cases without a number expect all 13 old rows to stay
// valid, moves between parents included.
INSTANTIATE_TEST_SUITE_P(
    Changes, QxBasicProxyModelFollows,
    ::testing::Values(
        SourceChange{"InsertTopRowsAtTheFront", [](TreeModel& m) { m.insert({}, 0, {"n0", "n1"}); }},
        SourceChange{"InsertTopRowsInTheMiddle", [](TreeModel& m) { m.insert({}, 4, {"n0", "n1", "n2"}); }},
        SourceChange{"InsertTopRowAtTheEnd", [](TreeModel& m) { m.insert({}, 8, {"n0"}); }},
        SourceChange{"InsertChildRows", [](TreeModel& m) { m.insert(Top(m, 1), 1, {"cx", "cy"}); }},
        SourceChange{"InsertFirstChildOfALeaf", [](TreeModel& m) { m.insert(Top(m, 0), 0, {"h0"}); }},
        SourceChange{"RemoveTopRowsTwoToFour", [](TreeModel& m) { m.remove({}, 2, 3); }, 5},
        SourceChange{"RemoveChildRow", [](TreeModel& m) { m.remove(Top(m, 1), 0, 1); }, 1},
        SourceChange{"RemoveAllTopRows", [](TreeModel& m) { m.remove({}, 0, 8); }, 13},
        SourceChange{"MoveTopRowsDown", [](TreeModel& m) { m.move({}, 1, 2, {}, 6); }},
        SourceChange{"MoveTopRowsUp", [](TreeModel& m) { m.move({}, 5, 3, {}, 0); }},
        SourceChange{"MoveTopRowToTheEnd", [](TreeModel& m) { m.move({}, 0, 1, {}, 8); }},
        SourceChange{"MoveChildrenToAnotherParent", [](TreeModel& m) { m.move(Top(m, 1), 0, 2, Top(m, 4), 1); }},
        SourceChange{"MoveTopRowUnderALaterRow", [](TreeModel& m) { m.move({}, 0, 1, Top(m, 4), 0); }},
        SourceChange{"MoveChildToTheTop", [](TreeModel& m) { m.move(Top(m, 4), 1, 1, {}, 0); }},
        SourceChange{"Reset", [](TreeModel& m) { m.reset({"x", "y", "z"}); }, 13},
        SourceChange{"SortTopRows", [](TreeModel& m) { m.sortTopRows(); }},
        SourceChange{"ChangeAValue", [](TreeModel& m) { m.setValue(Top(m, 3), "changed"); }}),
    [](const ::testing::TestParamInfo<SourceChange>& info) { return info.param.name; });

class QxBasicProxyModelTest : public ::testing::Test {
protected:
    void SetUp() override { proxy.setSourceModel(&source); }

    // Declared before the proxy, so it is destroyed after it and outlives the proxy's use of it.
    TreeModel source;
    QxBasicProxyModel proxy;
};

TEST_F(QxBasicProxyModelTest, TopRowsOfAFlatSourceAreLeaves)
{
    TreeModel flat;
    // Takes away the children of g and of c, which leaves eight top rows without any.
    flat.remove(Top(flat, 4), 0, 2);
    flat.remove(Top(flat, 1), 0, 3);
    // The proxy already shows the fixture's source, so this also covers replacing one source by
    // another.
    proxy.setSourceModel(&flat);
    EXPECT_EQ(proxy.rowCount(), 8);
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(proxy.rowCount(proxy.index(row, 0)), 0);
        EXPECT_FALSE(proxy.parent(proxy.index(row, 1)).isValid());
    }
}

TEST_F(QxBasicProxyModelTest, RowsOfLaterColumnsHaveNoChildren)
{
    // Row 1 is c with three children. They hang on its column 0 cell only, and the cell beside it
    // must report none.
    EXPECT_EQ(proxy.rowCount(proxy.index(1, 0)), 3);
    EXPECT_EQ(proxy.rowCount(proxy.index(1, 1)), 0);
    EXPECT_FALSE(proxy.index(0, 0, proxy.index(1, 1)).isValid());
}

TEST_F(QxBasicProxyModelTest, InsertedRowsShiftTheItemsBelow)
{
    const auto itemOfRow = [](const QModelIndex& index) { return static_cast<QxAbstractTreeItem*>(index.internalPointer()); };
    // These raw pointers are used again after the insertion, so the proxy has to keep its item
    // objects and renumber them: three new rows in front turn row 0 into 3 and row 7 into 10.
    QxAbstractTreeItem* first = itemOfRow(proxy.index(0, 0));
    QxAbstractTreeItem* last = itemOfRow(proxy.index(7, 0));
    source.insert({}, 0, {"n0", "n1", "n2"});
    EXPECT_EQ(first->row(), 3);
    EXPECT_EQ(last->row(), 10);
}

TEST_F(QxBasicProxyModelTest, RemovalIsAnnouncedWhileTheRowsAreStillThere)
{
    // A snapshot filled inside the slots, because the proxy's state at the moment of the signal is
    // what counts, not the state after remove() has returned.
    struct Seen {
        int first, last, rowCount;
        QString firstName;
    };
    std::vector<Seen> before;
    std::vector<Seen> after;
    QObject::connect(&proxy, &QAbstractItemModel::rowsAboutToBeRemoved, [&](const QModelIndex&, int first, int last) {
        before.push_back({first, last, proxy.rowCount(), proxy.index(first, 0).data().toString()});
    });
    QObject::connect(&proxy, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
        after.push_back({first, last, proxy.rowCount(), proxy.index(first, 0).data().toString()});
    });
    source.remove({}, 2, 3);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    // During the first signal all 8 rows are still there and row 2 is f. By the second, h c b e d
    // remain, so row 2 is b.
    EXPECT_EQ(before[0].first, 2);
    EXPECT_EQ(before[0].last, 4);
    EXPECT_EQ(before[0].rowCount, 8);
    EXPECT_EQ(before[0].firstName, "f");
    EXPECT_EQ(after[0].rowCount, 5);
    EXPECT_EQ(after[0].firstName, "b");
}

TEST_F(QxBasicProxyModelTest, ChangedDataIsReportedWithProxyIndexes)
{
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    // Edits c0 through its column 0 index, while the source reports column 1. The translated index
    // must therefore show the new value and have c as its parent.
    source.setValue(Top(source, 1).model()->index(0, 0, Top(source, 1)), "deep");
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex topLeft = changed.at(0).at(0).value<QModelIndex>();
    EXPECT_EQ(topLeft.model(), &proxy);
    EXPECT_EQ(topLeft.data().toString(), "deep");
    EXPECT_EQ(proxy.parent(topLeft), proxy.index(1, 0));
}

TEST_F(QxBasicProxyModelTest, SettingTheSameSourceDoesNothing)
{
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelAboutToBeReset);
    proxy.setSourceModel(&source);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(QxBasicProxyModelTest, NoSourceMeansAnEmptyModel)
{
    // The fixture has set its source before this spy exists, so the single reset counted is the
    // one for the null source.
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    proxy.setSourceModel(nullptr);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_EQ(proxy.columnCount(), 0);
    EXPECT_FALSE(proxy.index(0, 0).isValid());

    // The old source no longer reaches the proxy.
    source.insert({}, 0, {"n0"});
    EXPECT_EQ(proxy.rowCount(), 0);
}

TEST_F(QxBasicProxyModelTest, PositionsBeyondTheRowsAreInvalid)
{
    // The checks sit one step outside each limit: rows 0 to 7, columns 0 and 1, and children 0 to
    // 2 under c.
    EXPECT_FALSE(proxy.index(8, 0).isValid());
    EXPECT_FALSE(proxy.index(0, 2).isValid());
    EXPECT_FALSE(proxy.index(-1, 0).isValid());
    EXPECT_FALSE(proxy.index(3, 0, proxy.index(1, 0)).isValid());
}

// Answers every child position below its first row with that row itself.
class SelfParentModel : public QAbstractItemModel {
public:
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        // Row 0 claims one child, and that child is row 0 again, so a walk down this model by
        // rowCount() and index() would never reach a leaf.
        if (parent.isValid())
            return parent;
        return row >= 0 && row < 2 && column == 0 ? createIndex(row, column) : QModelIndex();
    }
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return !parent.isValid() ? 2 : parent.row() == 0 ? 1 : 0;
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 1; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
};

TEST(QxBasicProxyModel, SourceAnsweringWithTheParentDoesNotRecurse)
{
    SelfParentModel source;
    QxBasicProxyModel proxy;
    proxy.setSourceModel(&source);
    EXPECT_EQ(proxy.rowCount(), 2);
    EXPECT_EQ(proxy.rowCount(proxy.index(0, 0)), 1);
    // The source would report one child here as well, since the child is its own parent. The proxy
    // is expected to answer 0 and so end the chain.
    EXPECT_EQ(proxy.rowCount(proxy.index(0, 0, proxy.index(0, 0))), 0);
}

} // namespace
