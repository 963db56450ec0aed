/*
 * Checks how menus are built from definitions, thinned out by the document settings and looked up
 * by resource id. The helpers reduce a menu to something comparable: a set of command ids, a line
 * of text, or a yes or no on untidiness. The file menu test compares the ids before and after
 * SetupFileMenu, while the resource tests read a shared registry that a registration changes only
 * during its lifetime.
 */
#include "frametestsupport.h"

#include "shell/frame/commandids.h"
#include "shell/frame/mainframebase.h"
#include "shell/frame/menubuilding.h"
#include "shell/frame/menuresources.h"

#include "document/documentsettings.h"
#include "shell/commandtarget.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <set>

namespace {

// Works recursively: a submenu adds the ids inside it and none of its own, and an item with id 0
// is left out. Being a set, the result says nothing about order or duplicates.
std::set<unsigned int> CommandIds(const QMenu* menu)
{
    std::set<unsigned int> ids;
    for (const QAction* item : menu->actions()) {
        if (item->menu()) {
            const auto inner = CommandIds(item->menu());
            ids.insert(inner.begin(), inner.end());
        } else if (const unsigned int id = CommandIdOf(item)) {
            ids.insert(id);
        }
    }
    return ids;
}

// A doubled separator or an empty submenu anywhere in the menu.
bool IsUntidy(const QMenu* menu)
{
    const QList<QAction*> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) {
        // The bound on i + 1 keeps the look-ahead inside the list. A single separator at the start
        // or end does not count as untidy.
        if (IsMenuSeparator(items[i]) && i + 1 < items.size() && IsMenuSeparator(items[i + 1]))
            return true;
        if (items[i]->menu() && (items[i]->menu()->actions().isEmpty() || IsUntidy(items[i]->menu())))
            return true;
    }
    return false;
}

// The menu's items as text: command ids, "-" for separators, submenus in brackets.
QString Layout(const QMenu* menu)
{
    // For example, an item A, a separator and a submenu holding D give "A - [D]".
    QStringList parts;
    for (const QAction* item : menu->actions()) {
        if (item->menu())
            parts.append(QStringLiteral("[%1]").arg(Layout(item->menu())));
        else if (item->isSeparator())
            parts.append(QStringLiteral("-"));
        else
            parts.append(item->text());
    }
    return parts.join(u' ');
}

// An id in removed that the menu never had does no harm, because the expectation is made by
// filtering the ids that were present.
struct JobTypesCase {
    const char* label;
    int jobTypes;
    std::set<unsigned int> removed;
};

// GoogleTest finds this by argument-dependent lookup and then names a failing case by its label
// instead of dumping its bytes.
void PrintTo(const JobTypesCase& jobTypes, std::ostream* os)
{
    *os << jobTypes.label;
}

// Holds the QZH and SQL variants alike, but not ID_FILE_MERGE, which must therefore stay. It has
// to be defined before the cases, whose initialisers copy it.
const std::set<unsigned int> kOnlySql = {ID_FILE_NEW_QZH, ID_FILE_OPEN_QZH,  ID_FILE_IMPORT_QZH, ID_FILE_NEW_SQL,
                                         ID_FILE_OPEN_SQL, ID_FILE_MERGE_QZH, ID_FILE_MERGE_SQL};

const JobTypesCase kJobTypesCases[] = {
    {"BothKindsMainlySql", 0, {ID_FILE_NEW_SQL, ID_FILE_OPEN_SQL, ID_FILE_MERGE}},
    {"BothKindsMainlyJobFiles", 1, {ID_FILE_NEW_QZH, ID_FILE_OPEN_QZH, ID_FILE_IMPORT_QZH, ID_FILE_MERGE}},
    {"OnlySql", 2, kOnlySql},
    {"OnlyJobFiles", 3,
     [] {
         // The seven ids above plus the two lookup commands, nine in all.
         std::set<unsigned int> ids = kOnlySql;
         ids.insert({ID_LOOKUP_SUBJECT, ID_LOOKUP_IMAGE});
         return ids;
     }()},
};

class FileMenu : public ::testing::TestWithParam<JobTypesCase> {
protected:
    // The settings are global, so without this reset the job types of one case would carry over
    // into later tests.
    ~FileMenu() override { GetDocumentSettings() = DocumentSettings{}; }
};

TEST_P(FileMenu, LosesTheCommandsTheJobTypesLeaveWithoutUse)
{
    const JobTypesCase& jobTypes = GetParam();
    // SetupFileMenu receives only the bar, so the job types must be in the global settings before
    // it is called.
    GetDocumentSettings().JobTypes = jobTypes.jobTypes;
    QMenuBar bar;
    bar.addMenu(CreatePopupMenu(SharedFileMenu(), &bar, nullptr));
    const std::set<unsigned int> before = CommandIds(GetMenuBarPopup(&bar, 0));
    CMainFrame_base::SetupFileMenu(&bar);
    // Fetched again after the call, so the check holds whether the popup was edited or replaced.
    const QMenu* fileMenu = GetMenuBarPopup(&bar, 0);

    std::set<unsigned int> expected;
    for (const unsigned int id : before) {
        if (!jobTypes.removed.count(id))
            expected.insert(id);
    }
    EXPECT_EQ(CommandIds(fileMenu), expected);
    EXPECT_FALSE(IsUntidy(fileMenu)) << Layout(fileMenu).toStdString();
}

INSTANTIATE_TEST_SUITE_P(JobTypes, FileMenu, ::testing::ValuesIn(kJobTypesCases),
                         [](const ::testing::TestParamInfo<JobTypesCase>& info) { return std::string(info.param.label); });

TEST(TidyMenu, DropsDoubledSeparatorsAndEmptySubmenusFromTheTop)
{
    // Every item made here has id 1, as only texts are compared; a default MenuItemDef{} becomes a
    // separator.
    const auto item = [](const char* text) { return MenuItemDef{1, QString::fromLatin1(text), {}}; };
    const MenuItemDef menu{0,
                           QStringLiteral("Menu"),
                           {item("A"), MenuItemDef{}, MenuItemDef{}, item("B"), MenuItemDef{},
                            MenuItemDef{0, QStringLiteral("Empty"), {}}, MenuItemDef{}, item("C"),
                            MenuItemDef{0, QStringLiteral("Full"), {item("D"), MenuItemDef{}, MenuItemDef{}}}}};
    std::unique_ptr<QMenu> popup(CreatePopupMenu(menu, nullptr, nullptr));
    // Between B and C stand a separator, the empty submenu and another separator. Once the submenu
    // goes, the two separators meet and one must go too, giving "B - C". The submenu "Full" keeps
    // its doubled separators, because only the top level is tidied.
    TidyMenu(popup.get());
    EXPECT_EQ(Layout(popup.get()), QStringLiteral("A - B - C [D - -]"));
}

TEST(MenuResources, AModeWithoutItsPaneBringsTheFileMenuAndTheSharedKeys)
{
    for (const unsigned int id : {IDR_DETAILS, IDR_GROUP_IMAGES, IDR_GROUP_NAMES, IDR_GROUP_FORM, IDR_DESIGN}) {
        const MenuResource* menu = LoadMenuResource(id);
        ASSERT_NE(menu, nullptr) << id;
        // With exactly one entry, front() below speaks for the whole menu.
        ASSERT_EQ(menu->size(), 1u);
        EXPECT_EQ(menu->front().text, SharedFileMenu().text);
        ASSERT_NE(LoadAcceleratorResource(id), nullptr);
    }
    // This id has no menu until one is registered, which the registration test below relies on.
    EXPECT_EQ(LoadMenuResource(IDR_CHROMA_KEY_MENU), nullptr);
}

TEST(MenuResources, AltShiftSLooksUpASubjectFromEveryPane)
{
    const QKeySequence key = QKeySequence::fromString(QStringLiteral("Alt+Shift+S"), QKeySequence::PortableText);
    for (const unsigned int id : {IDR_DETAILS, IDR_GROUP_IMAGES, IDR_GROUP_NAMES, IDR_GROUP_FORM, IDR_DESIGN}) {
        const AcceleratorTable* table = LoadAcceleratorResource(id);
        ASSERT_NE(table, nullptr) << id;
        EXPECT_TRUE(std::any_of(table->begin(), table->end(), [&](const AcceleratorEntry& entry) {
            return entry.key == key && entry.id == ID_LOOKUP_SUBJECT;
        })) << id;
    }
}

TEST(MenuResources, ARegistrationStandsForAsLongAsItLives)
{
    const MenuResource chromaKey = {MenuItemDef{0, QStringLiteral("Chroma &key"), {MenuItemDef{40001, QStringLiteral("Key"), {}}}}};
    {
        // Both registrations need names: an unnamed temporary would be destroyed at the end of its
        // statement and take its entry with it.
        const MenuResourceRegistration registration(IDR_CHROMA_KEY_MENU, chromaKey, {});
        ASSERT_NE(LoadMenuResource(IDR_CHROMA_KEY_MENU), nullptr);
        // IDR_DETAILS already has a menu, so this covers replacing an entry, whereas the
        // registration above adds one.
        const MenuResourceRegistration replacement(IDR_DETAILS, chromaKey, {});
        EXPECT_EQ(LoadMenuResource(IDR_DETAILS)->front().text, QStringLiteral("Chroma &key"));
    }
    // Both registrations ended with the block: the added id is null again and the replaced one
    // gives the shared file menu.
    EXPECT_EQ(LoadMenuResource(IDR_CHROMA_KEY_MENU), nullptr);
    EXPECT_EQ(LoadMenuResource(IDR_DETAILS)->front().text, SharedFileMenu().text);
}

} // namespace
