// The menu list: when the popup opens and what it offers, the notification after a choice,
// value lookups and the keys and wheel that must change nothing.
#include "shell/controls/dialogitem.h"
#include "shell/controls/menulist.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct MenuEntry {
    QString text;
    bool checked = false;
};

// A menu list whose popup records its entries and picks the scripted one instead of waiting
// for the user.
class ScriptedMenuList : public CMenuList {
public:
    using CMenuList::CMenuList;

    // Index into the menu's actions. Empty, negative or past the end means the user dismisses the
    // menu.
    std::optional<int> choice;
    // Counts across clicks, which lets a test tell "no menu opened" from "menu opened and
    // dismissed"; both leave the choice as it was.
    int popups = 0;
    std::vector<MenuEntry> entries;
    QPoint position;

protected:
    // Stands in for the blocking menu call: it records what the menu would show, then answers at
    // once. A null action stands for dismissal.
    QAction* ExecMenu(QMenu& menu, const QPoint& globalPosition) override
    {
        ++popups;
        position = globalPosition;
        entries.clear();
        for (QAction* action : menu.actions())
            entries.push_back({action->text(), action->isChecked()});
        if (!choice || *choice < 0 || *choice >= menu.actions().size())
            return nullptr;
        return menu.actions().at(*choice);
    }
};

// Writes the type tag and the number itself, so the variant is VT_INT whichever constructors
// exist. The tag matters because SetValue compares types as well as numbers.
oleauto::Variant Int(int value)
{
    oleauto::Variant variant;
    variant.Receive()->vt = VT_INT;
    variant.ptr()->intVal = value;
    return variant;
}

class MenuList : public ::testing::Test {
protected:
    MenuList()
    {
        parent.resize(200, 100);
        // The parent widget owns the list and deletes it, so the fixture keeps a plain pointer and
        // needs no destructor.
        list = new ScriptedMenuList(&parent);
        SetDialogItemId(list, 3390);
        list->setGeometry(10, 10, 120, 22);
        QObject::connect(list, &CMenuList::notify, [this](const NMHDR& header) { notifications.push_back(header); });
        // Shown after the list is created, since a child added to a visible parent stays hidden
        // until it is shown itself.
        parent.show();
    }

    // With currentSecond false no item is current, the state the lookup and data exchange tests
    // start from.
    void AddThree(bool currentSecond)
    {
        list->AddItem(Int(10), QStringLiteral("ten"));
        list->AddItem(Int(20), QStringLiteral("twenty"), currentSecond);
        list->AddItem(Int(30), QStringLiteral("thirty"));
    }

    void Click() { QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }

    QWidget parent;
    ScriptedMenuList* list;
    std::vector<NMHDR> notifications;
};

TEST_F(MenuList, OneCurrentItemOpensNoMenu)
{
    list->AddItem(Int(1), QStringLiteral("only"), true);
    Click();
    EXPECT_EQ(list->popups, 0);
    EXPECT_TRUE(notifications.empty());
}

TEST_F(MenuList, OneItemWithoutCurrentOpensAOneEntryMenu)
{
    list->AddItem(Int(1), QStringLiteral("only"));
    list->choice = 0;
    Click();
    ASSERT_EQ(list->popups, 1);
    ASSERT_EQ(list->entries.size(), 1u);
    EXPECT_FALSE(list->entries[0].checked);
    EXPECT_EQ(list->GetValueInt(), 1);
    EXPECT_EQ(list->CurrentText(), QStringLiteral("only"));
}

TEST_F(MenuList, MenuListsEveryItemInOrderWithTheCurrentCheckedAtOnePixelInside)
{
    AddThree(true);
    Click();
    ASSERT_EQ(list->entries.size(), 3u);
    EXPECT_EQ(list->entries[0].text, QStringLiteral("ten"));
    EXPECT_EQ(list->entries[2].text, QStringLiteral("thirty"));
    EXPECT_FALSE(list->entries[0].checked);
    EXPECT_TRUE(list->entries[1].checked);
    EXPECT_EQ(list->position, list->mapToGlobal(QPoint(1, 1)));
}

// Choosing index 1 picks "twenty", which is current already, and still notifies once. Index 2 then
// brings the total to two and the value to 30.
TEST_F(MenuList, ChoiceNotifiesTheParentWithCodeOneEvenWhenAlreadyCurrent)
{
    AddThree(true);
    list->choice = 1;
    Click();
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].code, CMenuList::NotifyChoice);
    EXPECT_EQ(notifications[0].idFrom, 3390);
    EXPECT_EQ(notifications[0].hwndFrom, list);
    list->choice = 2;
    Click();
    EXPECT_EQ(notifications.size(), 2u);
    EXPECT_EQ(list->GetValueInt(), 30);
}

TEST_F(MenuList, DismissedMenuChangesNothing)
{
    AddThree(true);
    Click();
    EXPECT_TRUE(notifications.empty());
    EXPECT_EQ(list->GetValueInt(), 20);
}

// The click picks index 1, but the result is "first five": the choice is settled by value and the
// first match wins. Items that must be told apart need different values.
TEST_F(MenuList, ChoosingADuplicateValueMakesTheFirstSuchItemCurrent)
{
    list->AddItem(Int(5), QStringLiteral("first five"));
    list->AddItem(Int(5), QStringLiteral("second five"));
    list->choice = 1;
    Click();
    EXPECT_EQ(list->CurrentText(), QStringLiteral("first five"));
}

TEST_F(MenuList, SetValueWithAnUnknownValueChangesNothing)
{
    AddThree(true);
    list->SetValue(99);
    EXPECT_EQ(list->GetValueInt(), 20);
    EXPECT_EQ(list->CurrentText(), QStringLiteral("twenty"));
    EXPECT_TRUE(notifications.empty());
}

// The int32_t constructor yields another type than VT_INT, so the number 20 alone finds no item. A
// plain 20 passed to SetValue does match.
TEST_F(MenuList, SetValueNeedsTheSameTypeAsWellAsTheSameValue)
{
    AddThree(false);
    list->SetValue(oleauto::Variant(std::int32_t(20)));
    EXPECT_FALSE(list->HasCurrent());
    list->SetValue(20);
    EXPECT_EQ(list->CurrentText(), QStringLiteral("twenty"));
}

TEST_F(MenuList, SetValueWithAnEmptyValueClears)
{
    AddThree(true);
    list->SetValue(oleauto::Variant());
    EXPECT_FALSE(list->HasCurrent());
    EXPECT_EQ(list->GetValue().vt(), VT_EMPTY);
    EXPECT_TRUE(list->CurrentText().isEmpty());
}

// Zero is also a legal item value, so code that must tell the two cases apart has to ask
// HasCurrent.
TEST_F(MenuList, WithoutCurrentChoiceTheIntValueIsZero)
{
    AddThree(false);
    EXPECT_EQ(list->GetValueInt(), 0);
    int value = 7;
    DDX_MenuList(true, *list, value);
    EXPECT_EQ(value, 0);
}

// The flag gives the direction: false moves the variable into the list, true moves the list's
// value into the variable.
TEST_F(MenuList, DataExchangeMovesIntValuesBothWays)
{
    AddThree(false);
    int value = 30;
    DDX_MenuList(false, *list, value);
    EXPECT_EQ(list->CurrentText(), QStringLiteral("thirty"));
    list->SetValue(10);
    DDX_MenuList(true, *list, value);
    EXPECT_EQ(value, 10);
}

TEST_F(MenuList, AValueThatIsNoNumberThrows)
{
    list->AddItem(oleauto::Variant(QStringLiteral("abc")), QStringLiteral("letters"), true);
    EXPECT_THROW(list->GetValueInt(), oleauto::VariantError);
}

TEST_F(MenuList, UpDownAndTheWheelChangeNothing)
{
    AddThree(true);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Down);
    // An angle delta of -120 is one notch downwards. The event must come back accepted though
    // nothing changes, otherwise Qt would offer it to the parent widget.
    QWheelEvent wheel(QPointF(5, 5), QPointF(list->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(list->GetValueInt(), 20);
    EXPECT_TRUE(notifications.empty());
}

// A case-sensitive sort would put the capitals first: Alpha, Delta, beta, gamma. The current
// choice follows its item, here from index 0 to 1.
TEST_F(MenuList, SortIgnoresCaseAndKeepsTheShownText)
{
    list->AddItem(Int(1), QStringLiteral("beta"), true);
    list->AddItem(Int(2), QStringLiteral("Alpha"));
    list->AddItem(Int(3), QStringLiteral("gamma"));
    list->AddItem(Int(4), QStringLiteral("Delta"));
    list->SortItems();
    std::vector<QString> texts;
    for (const CMenuList::Item& item : list->Items())
        texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<QString>{"Alpha", "beta", "Delta", "gamma"}));
    EXPECT_EQ(list->CurrentText(), QStringLiteral("beta"));
    EXPECT_EQ(list->GetTextOf(Int(4)), QStringLiteral("Delta"));
    EXPECT_TRUE(list->GetTextOf(Int(5)).isEmpty());
}

TEST_F(MenuList, InsertAndRemoveAll)
{
    AddThree(false);
    // The new item's value 0 equals what GetValueInt gives without a current item, so HasCurrent
    // has to confirm that the insertion made it current.
    list->InsertItem(0, Int(0), QStringLiteral("zero"), true);
    EXPECT_EQ(list->Items().front().text, QStringLiteral("zero"));
    EXPECT_EQ(list->GetValueInt(), 0);
    EXPECT_TRUE(list->HasCurrent());
    list->RemoveAll();
    EXPECT_TRUE(list->Items().empty());
    EXPECT_FALSE(list->HasCurrent());
}

// The drawn box: the dark frame, white inside (grey when disabled), the current text.
TEST_F(MenuList, PaintsFrameInsideAndText)
{
    list->AddItem(Int(1), QStringLiteral("WWWW"), true);
    const QImage enabled = list->grab().toImage();
    EXPECT_EQ(enabled.pixel(0, 0) & 0xFFFFFF, 0x404040u);
    EXPECT_EQ(enabled.pixel(list->width() - 2, list->height() - 2) & 0xFFFFFF, 0x404040u);
    EXPECT_EQ(enabled.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
    bool dark = false;
    // Scans the middle row for a pure black pixel. The frame's 0x404040 does not count as black,
    // and x > 1 skips the left edge as well.
    for (int x = 0; x < list->width() && !dark; ++x)
        dark = (enabled.pixel(x, list->height() / 2) & 0xFFFFFF) == 0 && x > 1;
    EXPECT_TRUE(dark) << "the text is drawn in black";
    list->setEnabled(false);
    const QImage disabled = list->grab().toImage();
    EXPECT_EQ(disabled.pixel(2, 2) & 0xFFFFFF, 0xC2C2C2u);
}

// In a layout the list takes room for its widest choice and its text height; it used to offer
// no size at all, and a row of other fields squeezed it away.
TEST(MenuListInALayout, TakesRoomForItsWidestChoice)
{
    QWidget dialog;
    auto* row = new QHBoxLayout(&dialog);
    auto* list = new CMenuList(&dialog);
    auto* wide = new QWidget(&dialog);
    wide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(list);
    row->addWidget(wide);
    // The short item is the current one, so a width taken from the current text alone would be too
    // small for "Seven long" and fail below.
    list->AddItem(3, QStringLiteral("3"), true);
    list->AddItem(7, QStringLiteral("Seven long"));
    dialog.resize(60, 40);
    dialog.show();
    const QFontMetrics metrics(list->font());
    EXPECT_GE(list->width(), metrics.horizontalAdvance(QStringLiteral("Seven long")));
    EXPECT_GE(list->height(), metrics.height());
}

} // namespace
