/*
 * Checks menus and accelerator keys by comparing the loaded tables, and the QMenu objects built
 * from them, with ids and texts written out here. Small helpers first reduce a menu to a set of
 * command ids, a tidiness verdict or one line of text, and the tests compare those. The File menu
 * cases change the shared document settings, which their fixture puts back; one MenuResources test
 * replaces resources for the length of a block. The last test walks finished menu bars for access
 * keys used twice.
 */
#include "frametestsupport.h"
#include "modemenuwalk.h"

#include "mainframe/commandids.h"
#include "mainframe/mainframebase.h"
#include "mainframe/menubuilding.h"
#include "mainframe/menuresources.h"
#include "mainframe/modepanes.h"

#include "document/documentsettings.h"
#include "resources/stringtable.h"
#include "shell/commandtarget.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

// Goes down into submenus by recursion. A submenu's entry counts through its contents and not by
// an id of its own, and the set merges repeats, so neither order nor a command listed twice shows
// in the result.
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
    // Only neighbours in the same list can double a separator, so each level is checked by itself.
    // A single separator at the start or end passes, and so does an empty menu handed in by the
    // caller.
    for (int i = 0; i < items.size(); ++i) {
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
    QStringList parts;
    // An entry is written by its text, with the & marks and the tab before a key. A submenu gives
    // only its contents: a popup titled Full with the items D, separator, separator becomes [D -
    // -].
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

// One row of the File menu test: the label ends the test's name and is printed on failure,
// jobTypes goes into DocumentSettings::JobTypes, and removed holds the ids that SetupFileMenu is
// expected to take out.
struct JobTypesCase {
    const char* label;
    int jobTypes;
    std::set<unsigned int> removed;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// JobTypesCase; without it a failing case is described by the bytes of the struct.
void PrintTo(const JobTypesCase& jobTypes, std::ostream* os)
{
    *os << jobTypes.label;
}

// Must stand above kJobTypesCases, which copies it: these objects are initialised in the order of
// their definitions. Here the two specific merge commands go and ID_FILE_MERGE stays, the reverse
// of the two cases with both kinds.
const std::set<unsigned int> kOnlySql = {ID_FILE_NEW_QZH, ID_FILE_OPEN_QZH,  ID_FILE_IMPORT_QZH, ID_FILE_NEW_SQL,
                                         ID_FILE_OPEN_SQL, ID_FILE_MERGE_QZH, ID_FILE_MERGE_SQL};

const JobTypesCase kJobTypesCases[] = {
    {"BothKindsMainlySql", 0, {ID_FILE_NEW_SQL, ID_FILE_OPEN_SQL, ID_FILE_MERGE}},
    {"BothKindsMainlyJobFiles", 1, {ID_FILE_NEW_QZH, ID_FILE_OPEN_QZH, ID_FILE_IMPORT_QZH, ID_FILE_MERGE}},
    {"OnlySql", 2, kOnlySql},
    {"OnlyJobFiles", 3,
     [] {
         // Starts from a copy of the seven ids above and adds the two look-up commands, giving
         // nine, so an id added to kOnlySql counts for both single-kind cases.
         std::set<unsigned int> ids = kOnlySql;
         ids.insert({ID_LOOKUP_SUBJECT, ID_LOOKUP_IMAGE});
         return ids;
     }()},
};

class FileMenu : public ::testing::TestWithParam<JobTypesCase> {
protected:
    // The JobTypes value a case writes goes into a shared record and has to be undone. A
    // destructor does it even when the body returns early from a fatal assertion.
    ~FileMenu() override { GetDocumentSettings() = DocumentSettings{}; }
};

TEST_P(FileMenu, LosesTheCommandsTheJobTypesLeaveWithoutUse)
{
    const JobTypesCase& jobTypes = GetParam();
    GetDocumentSettings().JobTypes = jobTypes.jobTypes;
    QMenuBar bar;
    bar.addMenu(CreatePopupMenu(SharedFileMenu(), &bar, nullptr));
    // Taken before SetupFileMenu changes the menu in the bar; read afterwards, both sets would be
    // the same and a command left in by mistake would be harder to tell from one that belongs.
    const std::set<unsigned int> before = CommandIds(GetMenuBarPopup(&bar, 0));
    CMainFrame_base::SetupFileMenu(&bar);
    const QMenu* fileMenu = GetMenuBarPopup(&bar, 0);

    // What should remain is worked out from the ids found at the start, so a command added to the
    // File menu needs no change here unless a job type removes it. For JobTypes 0,
    // ID_FILE_NEW_SQL, ID_FILE_OPEN_SQL and ID_FILE_MERGE drop out.
    std::set<unsigned int> expected;
    for (const unsigned int id : before) {
        if (!jobTypes.removed.count(id))
            expected.insert(id);
    }
    EXPECT_EQ(CommandIds(fileMenu), expected);
    // The set of ids can't show separators left side by side or a submenu left empty once its
    // commands are gone, so the structure is checked separately.
    EXPECT_FALSE(IsUntidy(fileMenu)) << Layout(fileMenu).toStdString();
}

// The label becomes the last part of the test name, so it has to be unique and made of letters,
// digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(JobTypes, FileMenu, ::testing::ValuesIn(kJobTypesCases),
                         [](const ::testing::TestParamInfo<JobTypesCase>& info) { return std::string(info.param.label); });

TEST(TidyMenu, DropsDoubledSeparatorsAndEmptySubmenusFromTheTop)
{
    // The items can share the id 1 because Layout reads only texts; a default-made MenuItemDef{}
    // is a separator.
    const auto item = [](const char* text) { return MenuItemDef{1, QString::fromLatin1(text), {}}; };
    const MenuItemDef menu{0,
                           QStringLiteral("Menu"),
                           {item("A"), MenuItemDef{}, MenuItemDef{}, item("B"), MenuItemDef{},
                            MenuItemDef{0, QStringLiteral("Empty"), {}}, MenuItemDef{}, item("C"),
                            MenuItemDef{0, QStringLiteral("Full"), {item("D"), MenuItemDef{}, MenuItemDef{}}}}};
    std::unique_ptr<QMenu> popup(CreatePopupMenu(menu, nullptr, nullptr));
    // Works on the top level only. Dropping Empty brings the separators after B and before C
    // together, so that pair must shrink to one as well; the two separators inside Full stay,
    // which the expected text shows as [D - -].
    TidyMenu(popup.get());
    EXPECT_EQ(Layout(popup.get()), QStringLiteral("A - B - C [D - -]"));
}

// The Form pages mode brings the File menu, its Edit menu of the page and version commands,
// and their keys beside the shared ones.
TEST(MenuResources, TheFormPagesModeBringsTheFileMenuItsEditMenuAndTheSharedKeys)
{
    const MenuResource* menu = LoadMenuResource(IDR_GROUP_FORM);
    ASSERT_NE(menu, nullptr);
    // front() and back() below are the File and Edit menus only while there are exactly two
    // popups.
    ASSERT_EQ(menu->size(), 2u);
    EXPECT_EQ(menu->front().text, SharedFileMenu().text);
    std::vector<unsigned int> edit;
    for (const MenuItemDef& item : menu->back().items)
        edit.push_back(item.id);
    EXPECT_EQ(edit, (std::vector<unsigned int>{33903, 0, 33904, 33905}));
    const AcceleratorTable* table = LoadAcceleratorResource(IDR_GROUP_FORM);
    ASSERT_NE(table, nullptr);
    // Gives the id of the first entry with that key, and 0 when there is none, so a missing key
    // shows up as a wrong id. PortableText keeps the parsing of key names independent of the
    // system's language.
    const auto runs = [table](const char* key) {
        const QKeySequence sequence = QKeySequence::fromString(QString::fromLatin1(key), QKeySequence::PortableText);
        for (const AcceleratorEntry& entry : *table) {
            if (entry.key == sequence)
                return entry.id;
        }
        return 0u;
    };
    EXPECT_EQ(runs("Ctrl+D"), 33903u);
    EXPECT_EQ(runs("Ctrl+Shift+V"), 33904u);
    EXPECT_EQ(runs("Ctrl+Alt+V"), 33905u);
    EXPECT_EQ(runs("Ctrl+P"), 32822u) << "the shared keys stay";
}

// The Names mode's Edit menu ends with the commands on the loaded page, its Names menu holds
// the commands over pages, and its keys reach both; a key it gives its own command no longer
// runs the shared one.
TEST(MenuResources, TheNamesModeBringsItsEditViewAndNamesMenusAndKeys)
{
    const MenuResource* menu = LoadMenuResource(IDR_GROUP_NAMES);
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (const MenuItemDef& popup : *menu)
        titles.append(popup.text);
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "&Names"}));
    std::vector<unsigned int> names;
    for (const MenuItemDef& item : menu->back().items)
        names.push_back(item.id);
    EXPECT_EQ(names, (std::vector<unsigned int>{35440, 33817, 33816, 0, 35438, 0, 35439}));
    EXPECT_EQ((*menu)[1].items.back().id, 34704u);
    const AcceleratorTable* table = LoadAcceleratorResource(IDR_GROUP_NAMES);
    ASSERT_NE(table, nullptr);
    // Stops at the first match because a mode's own entry has to win over a shared one with the
    // same key; the order of the table is therefore part of what is checked.
    const auto first = [table](const char* key) {
        const QKeySequence sequence = QKeySequence::fromString(QString::fromLatin1(key), QKeySequence::PortableText);
        for (const AcceleratorEntry& entry : *table) {
            if (entry.key == sequence)
                return entry.id;
        }
        return 0u;
    };
    EXPECT_EQ(first("Ctrl+F5"), 35438u);
    EXPECT_EQ(first("Ctrl+Shift+F5"), 35454u);
    EXPECT_EQ(first("Ctrl+Shift+P"), 34705u);
    EXPECT_EQ(first("Ctrl+M"), 33815u);
    EXPECT_EQ(first("Ctrl+T"), 34925u) << "the shared keys stay";
    EXPECT_EQ(first("F6"), 33208u);
}

// The designer's file keys and File menu work on templates, not on the job; its edit keys
// reach the design view's commands, while Delete is left to the view itself.
TEST(MenuResources, TheDesignerBringsItsOwnFileEditLayoutImageAndVersionMenus)
{
    const MenuResource* menu = LoadMenuResource(IDR_DESIGN);
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (const MenuItemDef& popup : *menu)
        titles.append(popup.text);
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Layout", "&Image", "&Version"}));
    EXPECT_EQ(menu->front().items.front().id, 33605u);
    const AcceleratorTable* table = LoadAcceleratorResource(IDR_DESIGN);
    ASSERT_NE(table, nullptr);
    // Accepts the pair at any position in the table, so it proves that the key has the command but
    // not that no other entry uses the key; for Shift+Ctrl+E below, the entries are counted as
    // well.
    const auto has = [table](const char* key, unsigned int id) {
        const QKeySequence sequence = QKeySequence::fromString(QString::fromLatin1(key), QKeySequence::PortableText);
        return std::any_of(table->begin(), table->end(),
                           [&](const AcceleratorEntry& entry) { return entry.key == sequence && entry.id == id; });
    };
    // The braces form an initializer list, so its pairs must have one and the same type; the cast
    // brings ID_MODE_DETAILS to the unsigned int of the others.
    for (const auto& [key, id] : {std::pair{"Ctrl+N", 33605u}, std::pair{"Ctrl+O", 33606u}, std::pair{"Ctrl+S", 33607u},
                                  std::pair{"F4", static_cast<unsigned int>(ID_MODE_DETAILS)}, std::pair{"Ctrl+Z", 57643u},
                                  std::pair{"Ctrl+Y", 57644u}, std::pair{"Ctrl+V", 57637u},
                                  std::pair{"Shift+Ctrl+PgUp", 33617u}, std::pair{"Shift+Ctrl+S", 33672u},
                                  std::pair{"Shift+Alt+E", 34721u}})
        EXPECT_TRUE(has(key, id)) << key;
    EXPECT_FALSE(std::any_of(table->begin(), table->end(), [](const AcceleratorEntry& entry) {
        return entry.key == QKeySequence(Qt::Key_Delete);
    }));
    // The designer's own Shift+Ctrl+E pastes effects; the job's export key is not offered there.
    const QKeySequence pasteEffects = QKeySequence::fromString(QStringLiteral("Shift+Ctrl+E"), QKeySequence::PortableText);
    // Two checks work together: the first match has the designer's id, and the count of 1 shows
    // that no shared entry with the key is waiting behind it.
    const auto first = std::find_if(table->begin(), table->end(),
                                    [&](const AcceleratorEntry& entry) { return entry.key == pasteEffects; });
    ASSERT_NE(first, table->end());
    EXPECT_EQ(first->id, 34722u);
    EXPECT_EQ(std::count_if(table->begin(), table->end(),
                            [&](const AcceleratorEntry& entry) { return entry.key == pasteEffects; }),
              1);
}

// The key a File menu item shows is the key that runs it, in every pane of the job.
TEST(MenuResources, EveryKeyTheFileMenuShowsRunsItsCommandInEveryJobPane)
{
    for (const MenuItemDef& item : SharedFileMenu().items) {
        // The key is the part of the text after the tab. In "&Export images ...\tShift+Ctrl+E" the
        // tab is at index 18, so the key is read from 19; without a tab indexOf gives -1 and the
        // item is passed over.
        const qsizetype tab = item.text.indexOf(u'\t');
        if (item.id == 0 || tab < 0)
            continue;
        const QKeySequence key = QKeySequence::fromString(item.text.mid(tab + 1), QKeySequence::PortableText);
        // IDR_DESIGN is left out because the designer has a File menu of its own and gives
        // Shift+Ctrl+E to another command.
        for (const unsigned int pane : {IDR_DETAILS, IDR_GROUP_IMAGES, IDR_GROUP_NAMES, IDR_GROUP_FORM}) {
            const AcceleratorTable* table = LoadAcceleratorResource(pane);
            ASSERT_NE(table, nullptr) << pane;
            EXPECT_TRUE(std::any_of(table->begin(), table->end(), [&](const AcceleratorEntry& entry) {
                return entry.key == key && entry.id == item.id;
            })) << item.text.toStdString() << " in " << pane;
        }
    }
}

TEST(MenuResources, AltShiftSLooksUpASubjectFromEveryPane)
{
    const QKeySequence key = QKeySequence::fromString(QStringLiteral("Alt+Shift+S"), QKeySequence::PortableText);
    // The designer is included here, unlike in the tests of the File menu's keys.
    for (const unsigned int id : {IDR_DETAILS, IDR_GROUP_IMAGES, IDR_GROUP_NAMES, IDR_GROUP_FORM, IDR_DESIGN}) {
        const AcceleratorTable* table = LoadAcceleratorResource(id);
        ASSERT_NE(table, nullptr) << id;
        EXPECT_TRUE(std::any_of(table->begin(), table->end(), [&](const AcceleratorEntry& entry) {
            return entry.key == key && entry.id == ID_LOOKUP_SUBJECT;
        })) << id;
    }
}

TEST(MenuResources, ShiftCtrlEExportsImagesFromTheFileMenuAndEveryPane)
{
    const auto& items = SharedFileMenu().items;
    const auto item = std::find_if(items.begin(), items.end(), [](const MenuItemDef& entry) { return entry.id == ID_EXPORT_IMAGES; });
    ASSERT_NE(item, items.end());
    EXPECT_EQ(item->text, QStringLiteral("&Export images ...\tShift+Ctrl+E"));
    EXPECT_EQ(LoadStringResource(ID_EXPORT_IMAGES), QStringLiteral("Export images to disk\nExport Images"));
    // The order of the modifiers in the text makes no difference to QKeySequence, so this equals
    // the Shift+Ctrl+E shown in the menu.
    const QKeySequence key = QKeySequence::fromString(QStringLiteral("Ctrl+Shift+E"), QKeySequence::PortableText);
    for (const unsigned int id : {IDR_DETAILS, IDR_GROUP_IMAGES, IDR_GROUP_NAMES, IDR_GROUP_FORM}) {
        const AcceleratorTable* table = LoadAcceleratorResource(id);
        ASSERT_NE(table, nullptr) << id;
        // A count of 1 together with the match below means that the only entry with this key is
        // the export, so no earlier entry can take the key.
        EXPECT_EQ(std::count_if(table->begin(), table->end(),
                                [&](const AcceleratorEntry& entry) { return entry.key == key; }),
                  1)
            << id;
        EXPECT_TRUE(std::any_of(table->begin(), table->end(), [&](const AcceleratorEntry& entry) {
            return entry.key == key && entry.id == ID_EXPORT_IMAGES;
        })) << id;
    }
}

TEST(MenuResources, ARegistrationStandsForAsLongAsItLives)
{
    // The id 40001 differs from 35322, the first id of the built-in menu, so the check after the
    // block can tell which of the two is loaded.
    const MenuResource chromaKey = {MenuItemDef{0, QStringLiteral("Chroma &key"), {MenuItemDef{40001, QStringLiteral("Key"), {}}}}};
    {
        // The end of the block destroys both registrations, and the loads after it must find the
        // built-in menus. They need names, as an unnamed temporary would be gone at the end of its
        // own statement.
        const MenuResourceRegistration registration(IDR_CHROMA_KEY_MENU, chromaKey, {});
        ASSERT_NE(LoadMenuResource(IDR_CHROMA_KEY_MENU), nullptr);
        const MenuResourceRegistration replacement(IDR_DETAILS, chromaKey, {});
        EXPECT_EQ(LoadMenuResource(IDR_DETAILS)->front().text, QStringLiteral("Chroma &key"));
    }
    // The built-in chroma-key menu is in force again.
    ASSERT_NE(LoadMenuResource(IDR_CHROMA_KEY_MENU), nullptr);
    EXPECT_EQ(LoadMenuResource(IDR_CHROMA_KEY_MENU)->front().items.front().id, 35322u);
    EXPECT_EQ(LoadMenuResource(IDR_DETAILS)->front().text, SharedFileMenu().text);
}

// Each key of the Details mode runs its command; the keys every mode shares stay with it.
TEST(MenuResources, TheDetailsKeysRunTheirCommands)
{
    const AcceleratorTable* table = LoadAcceleratorResource(IDR_DETAILS);
    ASSERT_NE(table, nullptr);
    // One command may have several keys: Alt+Backspace and Ctrl+Z both lead to 57643.
    const std::pair<const char*, unsigned int> keys[] = {
        {"Ctrl+A", 57642}, {"Ctrl+D", 34008}, {"Ctrl+F", 33501}, {"Ctrl+Shift+F", 34921}, {"Ctrl+G", 33504},
        {"Ctrl+H", 34003}, {"Ctrl+I", 34002}, {"Ctrl+K", 34922}, {"Ctrl+M", 34010},   {"Ctrl+N", 57600},
        {"Ctrl+O", 57601}, {"Ctrl+P", 32822}, {"Ctrl+S", 57603}, {"Alt+Backspace", 57643}, {"F10", 33201},
        {"F4", 33202},     {"Shift+F4", 35212}, {"F5", 33203},  {"F6", 33208},        {"F7", 33209},
        {"Ctrl+Z", 57643}, {"Alt+Shift+S", ID_LOOKUP_SUBJECT}};
    for (const auto& [text, id] : keys) {
        const QKeySequence key = QKeySequence::fromString(QString::fromLatin1(text), QKeySequence::PortableText);
        const auto found = std::find_if(table->begin(), table->end(), [&](const AcceleratorEntry& entry) { return entry.key == key; });
        // Fatal because found is dereferenced next; it also ends the test, so the keys after a
        // missing one go unchecked in that run.
        ASSERT_NE(found, table->end()) << text;
        EXPECT_EQ(found->id, id) << text;
    }
}

// The chroma-key tool's keys in the Images mode; the keypad's signs are told from the main
// keyboard's.
TEST(MenuResources, TheImagesKeysReachTheChromaKeyTool)
{
    const AcceleratorTable* table = LoadAcceleratorResource(IDR_GROUP_IMAGES);
    ASSERT_NE(table, nullptr);
    // The keypad flag is part of the value that QKeySequence compares, so Ctrl+Alt+Minus on the
    // keypad and on the main keyboard are two different keys. The cast to int allows the
    // combination with a key code.
    const int keypad = int(Qt::CTRL | Qt::ALT | Qt::KeypadModifier);
    const std::pair<QKeySequence, unsigned int> keys[] = {
        {QKeySequence(QStringLiteral("Ctrl+Alt+1")), 35322u}, {QKeySequence(QStringLiteral("Ctrl+Alt+4")), 35325u},
        {QKeySequence(QStringLiteral("Ctrl+Alt+A")), 35326u}, {QKeySequence(QStringLiteral("Ctrl+Alt+F")), 35329u},
        {QKeySequence(keypad | Qt::Key_Minus), 35346u},       {QKeySequence(keypad | Qt::Key_Plus), 35347u},
        {QKeySequence(keypad | Qt::Key_Asterisk), 35348u},    {QKeySequence(QStringLiteral("Alt+PgDown")), 35355u},
        {QKeySequence(QStringLiteral("Alt+Home")), 35357u},   {QKeySequence(QStringLiteral("Alt+Down")), 35361u},
        {QKeySequence(QStringLiteral("Ctrl+Ins")), 57634u},   {QKeySequence(QStringLiteral("Shift+Ins")), 57637u},
        {QKeySequence(QStringLiteral("Ctrl+Z")), 57643u},     {QKeySequence(QStringLiteral("Alt+Backspace")), 57643u},
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), 57644u}};
    for (const auto& [key, id] : keys) {
        const auto found = std::find_if(table->begin(), table->end(), [&](const AcceleratorEntry& entry) { return entry.key == key; });
        ASSERT_NE(found, table->end()) << key.toString().toStdString();
        EXPECT_EQ(found->id, id) << key.toString().toStdString();
    }
    const AcceleratorEntry mainMinus{QKeySequence(int(Qt::CTRL | Qt::ALT) | Qt::Key_Minus), 35346u};
    EXPECT_TRUE(std::none_of(table->begin(), table->end(),
                             [&](const AcceleratorEntry& entry) { return entry.key == mainMinus.key; }));
}

// The Details menu bar: the shared File menu, then the mode's own popups with the commands
// that the panes, the document and the dialogs answer.
TEST(MenuResources, TheDetailsMenuListsTheModesCommands)
{
    const MenuResource* menu = LoadMenuResource(IDR_DETAILS);
    ASSERT_NE(menu, nullptr);
    QStringList layout;
    // Each popup becomes one line with its title and its direct items, so the Edit line starts
    // with "&Edit: 57635 Cut". Keeping the id beside the text catches a text put on the wrong
    // command.
    for (const MenuItemDef& popup : *menu) {
        QStringList items;
        for (const MenuItemDef& item : popup.items)
            items << (item.IsSeparator() ? QStringLiteral("-") : QStringLiteral("%1 %2").arg(item.id).arg(item.text));
        layout << popup.text + QStringLiteral(": ") + items.join(QStringLiteral(" | "));
    }
    ASSERT_EQ(layout.size(), 5);
    // Only the seven characters of the title part are compared, so a change inside the shared File
    // menu does not touch this test.
    EXPECT_EQ(layout[0].left(7), QStringLiteral("&File: "));
    EXPECT_EQ(layout[1], QStringLiteral("&Edit: 57635 Cut\tCtrl+X | 57634 Copy\tCtrl+C | 57637 Paste\tCtrl+V | 57642 Select &all\tCtrl+A | - | "
                                        "34921 New root &folder\tShift+Ctrl+F | 33504 New famil&y\tCtrl+G | 33507 New family set | 32815 Re&name | "
                                        "34922 Copy &Key\tCtrl+K | - | 34003 Set &home folder\tCtrl+H | - | 32811 &Delete\tDel | - | "
                                        "34008 D&uplicate ...\tCtrl+D | - | 32812 Fields ... | 32818 Columns ..."));
    EXPECT_EQ(layout[2], QStringLiteral("&Subjects: 34002 &Import text file ...\tCtrl+I | 34004 &Export text file ... | - | "
                                        "35447 &Populate field ... | 35450 Change field &case ... | - | "
                                        "35249 &Retouching mark | 35286 &Double entry | 35402 Unique &keys"));
    EXPECT_EQ(layout[3], QStringLiteral("F&amilies: 34010 Set &responsible for family\tCtrl+M | - | 34011 &Export text file ... | - | "
                                        "34012 Create for &unmatched images ... | - | 35448 &Populate field ... | 35451 Change field &case ..."));
    EXPECT_EQ(layout[4], QStringLiteral("F&olders: 34013 &Export text file ... | - | 34014 Create for &unmatched images ... | - | "
                                        "35449 &Populate field ... | 35452 Change field &case ..."));
}

// Each key of the Images mode runs its command, the correction bar's fields among them; the
// keys every mode shares stay with it.
TEST(MenuResources, TheImagesKeysRunTheirCommands)
{
    const AcceleratorTable* table = LoadAcceleratorResource(IDR_GROUP_IMAGES);
    ASSERT_NE(table, nullptr);
    const std::pair<const char*, unsigned int> keys[] = {
        {"Ctrl+A", 57642},         {"Ctrl+E", 33003},        {"Alt+Shift+F", 33011},  {"Ctrl+F5", 33032},
        {"Ctrl+Alt+F5", 33033},    {"Ctrl+F3", 35251},       {"Ctrl+Shift+F3", 35425}, {"Ctrl+Shift+L", 35252},
        {"Ctrl+Shift+R", 35253},   {"Ctrl+Shift+U", 35254},  {"Ctrl+Alt+Down", 35254}, {"Ctrl+Shift+Right", 35305},
        {"Ctrl+Shift+Left", 35306}, {"Ctrl+K", 35317},       {"Ctrl+Alt+K", 35320},   {"Ctrl+Shift+K", 35318},
        {"Alt+Shift+K", 35319},    {"Ctrl+M", 35315},        {"Ctrl+Alt+M", 35321},   {"Ctrl+Shift+M", 35313},
        {"Alt+Shift+M", 35314},    {"Ctrl+W", 32800},        {"Ctrl+C", 32804},       {"Ctrl+B", 32806},
        {"F5", 33203},             {"Ctrl+S", 57603},        {"Alt+Shift+S", ID_LOOKUP_SUBJECT},
        {"F3", 33001},             {"Ctrl+F", 33501}};
    for (const auto& [text, id] : keys) {
        const QKeySequence key = QKeySequence::fromString(QString::fromLatin1(text), QKeySequence::PortableText);
        // Stricter than the Details test: a second entry with the same key fails even if the first
        // is right. A count of 1 also guarantees that the search below finds an entry, so its
        // result is used without a check.
        ASSERT_EQ(std::count_if(table->begin(), table->end(), [&](const AcceleratorEntry& entry) { return entry.key == key; }), 1)
            << text;
        const auto found = std::find_if(table->begin(), table->end(), [&](const AcceleratorEntry& entry) { return entry.key == key; });
        EXPECT_EQ(found->id, id) << text;
    }
    // The rotation field has no key of its own.
    EXPECT_TRUE(std::none_of(table->begin(), table->end(), [](const AcceleratorEntry& entry) { return entry.id == 32817; }));
}

// The Images menu bar: the File menu, then Edit with the tree's and the view's commands, Images
// with the imports, the export, its rotation, background and mask popups, and the correction
// bar's Adjust popup; each item shows its status text and tool tip.
TEST(MenuResources, TheImagesMenuListsTheViewsCommands)
{
    const MenuResource* menu = LoadMenuResource(IDR_GROUP_IMAGES);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->size(), 4u);
    EXPECT_EQ(menu->at(0).text, SharedFileMenu().text);
    // Real QMenu objects are needed here, not just the definitions, because the status texts and
    // tool tips are read from their actions. Each pointer owns its popup, as no parent is given.
    std::unique_ptr<QMenu> edit(CreatePopupMenu(menu->at(1), nullptr, nullptr));
    std::unique_ptr<QMenu> images(CreatePopupMenu(menu->at(2), nullptr, nullptr));
    std::unique_ptr<QMenu> adjust(CreatePopupMenu(menu->at(3), nullptr, nullptr));
    EXPECT_EQ(Layout(edit.get()),
              QStringLiteral("&Delete Select &all\tCtrl+A - &Create new folder\tCtrl+F Re&name - "
                             "Make the selected image &primary Remo&ve selected images - "
                             "&Insert blank(s) Add &blank to end D&uplicate image - "
                             "Images o&ff Images &on &Tag images Unta&g images - &Edit image ...\tCtrl+E"));
    // The brackets are the rotation, background and mask popups, without their titles; && in a
    // text is Qt's way to show one ampersand.
    EXPECT_EQ(Layout(images.get()),
              QStringLiteral("Import from &disk ...\tF3 Import from hot source ... Open import options panel "
                             "Get images from Film Scanner E&xport ... Previews of &individual images ... "
                             "Previews of &group images ... - "
                             "No image tool Select crop && &scale image tool Select c&lone image tool "
                             "Select c&hroma key tool Select image h&eight tool Select image f&aces tool - "
                             "Show &filenames\tAlt+Shift+F Show face lines\tCtrl+Alt+F5 Recogni&ze faces\tCtrl+F5 - "
                             "&Refresh\tCtrl+F3 Re&named refresh\tCtrl+Shift+F3 - "
                             "[90° &left (CCW)\tCtrl+Shift+L 90° &right (CW)\tCtrl+Shift+R &180°\tCtrl+Shift+U "
                             "Slightly right (CW)\tCtrl+Shift+Right Slightly left (CCW)\tCtrl+Shift+Left] - "
                             "[&Set ...\tCtrl+K S&et from field ...\tCtrl+Alt+K - &On\tShift+Ctrl+K O&ff\tShift+Alt+K] "
                             "[&Set ...\tCtrl+M S&et from field ...\tCtrl+Alt+M - &On\tShift+Ctrl+M O&ff\tShift+Alt+M]"));
    EXPECT_EQ(adjust->title(), QStringLiteral("Ad&just"));
    EXPECT_EQ(CommandIds(adjust.get()).size(), 10u);
    struct Prompt {
        unsigned int id;
        const char* status;
        const char* tip;
    };
    // Of the three ids, 35317 and 35254 sit inside nested popups of Images and 32811 is a direct
    // item of Edit, so the search has to cover both depths.
    for (const Prompt prompt : {Prompt{35317, "Set a background from a file", "Set Background"},
                                Prompt{35254, "Rotate images 180°", "Rotate 180°"},
                                Prompt{32811, "Delete the selected items", "Delete"}}) {
        QAction* found = nullptr;
        for (QMenu* popup : {edit.get(), images.get()}) {
            // findChildren goes down through the nested menus but does not include the popup it is
            // called on, which is why that is added by hand.
            QList<QMenu*> menus = popup->findChildren<QMenu*>();
            menus << popup;
            for (QMenu* inner : menus) {
                for (QAction* item : inner->actions()) {
                    if (CommandIdOf(item) == prompt.id)
                        found = item;
                }
            }
        }
        ASSERT_NE(found, nullptr) << prompt.id;
        // The literals can hold a degree sign in UTF-8; fromLatin1 would split it into two
        // characters.
        EXPECT_EQ(found->statusTip(), QString::fromUtf8(prompt.status));
        EXPECT_EQ(found->toolTip(), QString::fromUtf8(prompt.tip));
    }
}

} // namespace

// The access key of a menu text: the character after a single "&", lower case; none without.
QChar AccessKey(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        // A doubled & is a printed ampersand, so both are stepped over. In "Select crop && &scale
        // image tool" the pair at 12 and 13 is skipped and the & at 15 gives s.
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

// The texts of the items that share an access key with an earlier item, each with the key.
QStringList SharedAccessKeys(const QList<QAction*>& items)
{
    std::map<QChar, QString> first;
    QStringList shared;
    for (const QAction* item : items) {
        const QChar key = AccessKey(item->text());
        if (key.isNull() || item->isSeparator())
            continue;
        // emplace leaves an existing entry alone, so the map keeps the first item with the key.
        // Three items on one key give two messages, both naming the first.
        const auto [at, added] = first.emplace(key, item->text());
        // Passing both texts to one arg call replaces them in a single pass, so a %1 inside a menu
        // text is not filled in.
        if (!added)
            shared.append(QStringLiteral("\"%1\" and \"%2\"").arg(at->second, item->text()));
    }
    return shared;
}

// The parameter is a mode from kPaneModes, so a clash is reported under the mode it belongs to.
class ModeMenuKeys : public ::testing::TestWithParam<int> {};

TEST_P(ModeMenuKeys, AreUniqueInTheBarAndInEachMenu)
{
    std::vector<ModeMenus> modes = EveryModesMenuBars();
    // The vector has to live to the end of the test, as mode is an iterator into it.
    const auto mode = std::find_if(modes.begin(), modes.end(), [](const ModeMenus& m) { return m.mode == GetParam(); });
    ASSERT_NE(mode, modes.end());
    // Gathered rather than asserted one by one, so a single failure lists the clashes of the whole
    // mode.
    QStringList problems;
    // The bar and each menu are checked apart, because an access key only has to be unique among
    // entries of the same level: the bar and one of its menus may both use E.
    for (const QString& shared : SharedAccessKeys(mode->bar->actions()))
        problems.append(QStringLiteral("menu bar: ") + shared);
    ForEachMenu(*mode->bar, [&problems](const QString& path, const QMenu& menu) {
        for (const QString& shared : SharedAccessKeys(menu.actions()))
            problems.append(path + QStringLiteral(": ") + shared);
    });
    EXPECT_TRUE(problems.isEmpty()) << mode->name.toStdString() << ":\n" << problems.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ModeMenuKeys, ::testing::ValuesIn(std::begin(kPaneModes), std::end(kPaneModes)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so spaces are taken out: "A B" becomes "AB".
                             std::string name = ModeName(info.param).toStdString();
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });
