#include "shell/controls/qxabstracttreeitem.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Item = QxAbstractTreeItem;
using Pointer = QxAbstractTreeItem::Pointer;

// A root that records what reaches it, and how many children the item that reported a
// removal still had at that moment.
class RecordingRoot : public QxAbstractTreeItem {
public:
    void itemsInserted(const ItemList& items) override { inserted.push_back(items); }
    void itemsRemoved(const ItemList& items) override
    {
        removed.push_back(items);
        childrenAtRemoval.push_back(childCount());
    }
    std::vector<ItemList> inserted;
    std::vector<ItemList> removed;
    std::vector<int> childrenAtRemoval;
};

Pointer NewItem()
{
    return Pointer::create();
}

TEST(QxAbstractTreeItem, ChildrenKnowTheirRowsAndParent)
{
    const Pointer root = NewItem();
    const Pointer a = NewItem();
    const Pointer b = NewItem();
    const Pointer c = NewItem();
    root->appendChild(a);
    root->appendChild(c);
    root->insertChild(1, b);

    EXPECT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(1), b.data());
    EXPECT_EQ(a->row(), 0);
    EXPECT_EQ(b->row(), 1);
    EXPECT_EQ(c->row(), 2);
    EXPECT_EQ(b->parent(), root.data());
    EXPECT_EQ(root->row(), -1);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(root->rowOf(NewItem().data()), -1);
    EXPECT_EQ(root->child(3), nullptr);
    EXPECT_EQ(root->child(-1), nullptr);
}

TEST(QxAbstractTreeItem, RowsFollowInsertionsAtTheFront)
{
    const Pointer root = NewItem();
    const Pointer a = NewItem();
    const Pointer b = NewItem();
    root->appendChild(a);
    root->appendChild(b);
    ASSERT_EQ(b->row(), 1); // fills the row map
    root->insertChild(0, NewItem());
    root->insertChild(0, NewItem());
    EXPECT_EQ(a->row(), 2);
    EXPECT_EQ(b->row(), 3);
}

TEST(QxAbstractTreeItem, SubtreeListsEachItemBeforeItsChildren)
{
    const Pointer root = NewItem();
    const Pointer a = NewItem();
    const Pointer a1 = NewItem();
    const Pointer a2 = NewItem();
    const Pointer b = NewItem();
    a->appendChild(a1);
    a->appendChild(a2);
    root->appendChild(a);
    root->appendChild(b);
    EXPECT_EQ(root->subtree(), (Item::ItemList{root.data(), a.data(), a1.data(), a2.data(), b.data()}));
}

TEST(QxAbstractTreeItem, ChangesBubbleUpToTheRoot)
{
    const auto root = QSharedPointer<RecordingRoot>::create();
    const Pointer folder = NewItem();
    root->appendChild(folder);
    const Pointer branch = NewItem();
    const Pointer leaf = NewItem();
    branch->appendChild(leaf);
    root->inserted.clear();

    folder->appendChild(branch);
    ASSERT_EQ(root->inserted.size(), 1u);
    EXPECT_EQ(root->inserted[0], (Item::ItemList{branch.data(), leaf.data()}));

    folder->removeChildren(0, 1);
    ASSERT_EQ(root->removed.size(), 1u);
    EXPECT_EQ(root->removed[0], (Item::ItemList{branch.data(), leaf.data()}));
    EXPECT_EQ(folder->childCount(), 0);
    EXPECT_EQ(branch->parent(), nullptr);

    // The removal is reported while the items are still in place.
    root->removeChildren(0, 1);
    EXPECT_EQ(root->childrenAtRemoval.back(), 1);
}

TEST(QxAbstractTreeItem, TakeChildHandsOverTheItem)
{
    const auto root = QSharedPointer<RecordingRoot>::create();
    const Pointer a = NewItem();
    const Pointer b = NewItem();
    root->appendChild(a);
    root->appendChild(b);

    const Pointer taken = root->takeChild(0);
    EXPECT_EQ(taken, a);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(b->row(), 0);
    EXPECT_EQ(root->removed.back(), (Item::ItemList{a.data()}));
    EXPECT_TRUE(root->takeChild(5).isNull());
}

TEST(QxAbstractTreeItem, PositionsOutsideTheChildrenAreIgnored)
{
    const Pointer root = NewItem();
    root->appendChild(NewItem());
    root->appendChild(NewItem());
    root->removeChildren(5, 1);
    root->removeChildren(-1, 1);
    root->removeChildren(0, 0);
    EXPECT_EQ(root->childCount(), 2);
    root->removeChildren(1, 10);
    EXPECT_EQ(root->childCount(), 1);
    root->insertChild(99, NewItem());
    EXPECT_EQ(root->childCount(), 2);
}

TEST(QxAbstractTreeItem, ChildOutlivingItsParentForgetsIt)
{
    Pointer root = NewItem();
    const Pointer child = NewItem();
    root->appendChild(child);
    root.reset();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->row(), -1);
}

TEST(QxAbstractTreeItem, ModelIndexFollowsTheParentChain)
{
    QStandardItemModel model;
    auto* top = new QStandardItem("top");
    top->appendRow({new QStandardItem("x"), new QStandardItem("y")});
    top->appendRow({new QStandardItem("z"), new QStandardItem("w")});
    model.appendRow(new QStandardItem("first"));
    model.appendRow(top);

    const Pointer root = NewItem();
    const Pointer first = NewItem();
    const Pointer second = NewItem();
    const Pointer grandchild = NewItem();
    root->appendChild(first);
    root->appendChild(second);
    second->appendChild(NewItem());
    second->appendChild(grandchild);

    EXPECT_FALSE(root->modelIndex(&model, 0).isValid());
    EXPECT_EQ(second->modelIndex(&model, 0).data().toString(), "top");
    EXPECT_EQ(grandchild->modelIndex(&model, 1).data().toString(), "w");
}

} // namespace
