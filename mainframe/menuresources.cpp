/*
 * Holds the program's menus and accelerator tables as built-in data and hands them out by resource
 * id. One builder per resource composes its menu from Item, Popup and Separator, and the builders
 * for modes merge their own keys with the shared ones through WithSharedKeys. Registry() collects
 * the results in a map on first use, and the two load functions return pointers into that map. A
 * MenuResourceRegistration replaces one entry for as long as it lives and then puts the earlier
 * one back. Menu texts merely show a key, while the tables bind it, so a changed shortcut has to
 * be changed in both places.
 */
#include "mainframe/menuresources.h"

#include "design/designcommands.h"
#include "details/detailsdatacommands.h"
#include "groupnames/mode/groupnamescommands.h"
#include "groups/form/groupformcommands.h"
#include "groups/images/groupimagescommands.h"
#include "images/imagecorrectdlg.h"
#include "images/imagescommands.h"
#include "mainframe/commandids.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace {

// The part of the text before the tab is the title and the part after it is the key as shown to
// the user; it binds nothing by itself. A single & marks the mnemonic letter, while && gives a
// plain ampersand, as in "Close && Compact". The text is read as UTF-8 because some titles hold
// characters outside ASCII, such as the degree sign of the rotate commands.
MenuItemDef Item(unsigned int id, const char* text)
{
    return MenuItemDef{id, QString::fromUtf8(text), {}};
}

// A popup has id 0 and is recognised by its items, not by a command. The items are taken by value
// and moved in, so nested popups can be written in place as temporaries.
MenuItemDef Popup(const char* text, std::vector<MenuItemDef> items)
{
    return MenuItemDef{0, QString::fromUtf8(text), std::move(items)};
}

// A default-built definition with no text and no items; CreatePopupMenu tests for a separator
// before it tests for a popup.
MenuItemDef Separator()
{
    return MenuItemDef{};
}

// What one resource id stands for: the popups of a menu from left to right, and the keys that go
// with them. Either may be empty; the mode, help and chroma-key menus come without keys of their
// own.
struct Resource {
    MenuResource menu;
    AcceleratorTable accelerators;
};

MenuResource ModeMenu()
{
    // Exactly one popup, since AppendMenuFromResource takes the first popup of a resource and
    // ignores the rest. The keys shown here are bound in SharedAccelerators, because this resource
    // is stored with an empty table; a new key for a mode has to be entered there too.
    return {Popup("&Mode", {
                               Item(ID_MODE_DETAILS, "&Details\tF4"),
                               Item(ID_MODE_ORDERS, "&Orders\tShift+F4"),
                               Item(ID_MODE_IMAGES, "&Images\tF5"),
                               Item(ID_MODE_NAMES, "&Names\tF6"),
                               Item(ID_MODE_FORM, "&Form pages\tF7"),
                               Item(ID_MODE_DESIGN, "&Template designer\tF10"),
                           })};
}

MenuResource HelpMenu()
{
    // Also a single popup, for the same reason as the mode menu. It shows no keys, so there is
    // nothing to keep in step with a table.
    return {Popup("&Help", {
                               Item(ID_HELP_QUICK_START, "&Quick start ..."),
                               Separator(),
                               Item(ID_HELP_MANUAL, "User &manual ..."),
                               Separator(),
                               Item(ID_APP_ABOUT, "&About Brevanto ..."),
                           })};
}

// A mode's own key wins over a shared one of the same combination: the first entry of a key
// is the one that runs, so the shared entry is left out.
AcceleratorTable WithSharedKeys(std::initializer_list<std::pair<const char*, unsigned int>> own)
{
    // The mode's own keys go in first and in the order given, without a check for repeats among
    // them. PortableText makes names such as "Ctrl" and "PgDown" mean the same whatever the
    // language of the system.
    AcceleratorTable keys;
    for (const auto& [key, id] : own)
        keys.push_back({QKeySequence::fromString(QString::fromLatin1(key), QKeySequence::PortableText), id});
    // Sequences are compared, not their spelling, so the order of the modifiers does not matter.
    // The designer's "Shift+Ctrl+E" pastes effects and equals the shared "Ctrl+Shift+E" for
    // exporting images, so that shared entry is dropped: 22 own keys and 13 of the 14 shared ones
    // give a table of 35.
    for (const AcceleratorEntry& shared : SharedAccelerators()) {
        if (std::none_of(keys.begin(), keys.end(), [&](const AcceleratorEntry& entry) { return entry.key == shared.key; }))
            keys.push_back(shared);
    }
    return keys;
}

// The Details mode: the job's folders, families and subjects.
Resource DetailsResource()
{
    // The shared file menu is copied into this list, so a later change to this mode's menu does
    // not reach the other modes. Subjects, families and folders repeat the titles for export,
    // populate and change case, but each has its own command id; an item moved between these
    // popups must take its id along.
    MenuResource menu{
        SharedFileMenu(),
        Popup("&Edit", {Item(ID_EDIT_CUT, "Cut\tCtrl+X"),
                        Item(ID_EDIT_COPY, "Copy\tCtrl+C"),
                        Item(ID_EDIT_PASTE, "Paste\tCtrl+V"),
                        Item(ID_DETAILS_SELECT_ALL, "Select &all\tCtrl+A"),
                        Separator(),
                        Item(ID_DETAILS_NEW_ROOT_FOLDER, "New root &folder\tShift+Ctrl+F"),
                        Item(ID_DETAILS_NEW_FAMILY, "New famil&y\tCtrl+G"),
                        Item(ID_DETAILS_NEW_FAMILY_SET, "New family set"),
                        Item(ID_DETAILS_RENAME, "Re&name"),
                        Item(ID_DETAILS_COPY_KEY, "Copy &Key\tCtrl+K"),
                        Separator(),
                        Item(ID_DETAILS_SET_HOME_FOLDER, "Set &home folder\tCtrl+H"),
                        Separator(),
                        Item(ID_DETAILS_DELETE, "&Delete\tDel"),
                        Separator(),
                        Item(ID_DETAILS_DUPLICATE, "D&uplicate ...\tCtrl+D"),
                        Separator(),
                        Item(ID_DETAIL_FIELDS, "Fields ..."),
                        Item(ID_DETAILS_COLUMNS, "Columns ...")}),
        Popup("&Subjects", {Item(ID_DETAILS_IMPORT, "&Import text file ...\tCtrl+I"),
                            Item(ID_DETAILS_EXPORT_SUBJECTS, "&Export text file ..."),
                            Separator(),
                            Item(ID_DETAILS_POPULATE_SUBJECTS, "&Populate field ..."),
                            Item(ID_DETAILS_CHANGE_CASE_SUBJECTS, "Change field &case ..."),
                            Separator(),
                            Item(ID_DETAILS_RETOUCH_MARK, "&Retouching mark"),
                            Item(ID_DETAILS_DOUBLE_ENTRY, "&Double entry"),
                            Item(ID_DETAILS_UNIQUE_KEYS, "Unique &keys")}),
        Popup("F&amilies", {Item(ID_DETAILS_SET_RESPONSIBLE, "Set &responsible for family\tCtrl+M"),
                            Separator(),
                            Item(ID_DETAILS_EXPORT_FAMILIES, "&Export text file ..."),
                            Separator(),
                            Item(ID_DETAILS_FAMILIES_FOR_UNMATCHED, "Create for &unmatched images ..."),
                            Separator(),
                            Item(ID_DETAILS_POPULATE_FAMILIES, "&Populate field ..."),
                            Item(ID_DETAILS_CHANGE_CASE_FAMILIES, "Change field &case ...")}),
        Popup("F&olders", {Item(ID_DETAILS_EXPORT_FOLDERS, "&Export text file ..."),
                           Separator(),
                           Item(ID_DETAILS_FOLDERS_FOR_UNMATCHED, "Create for &unmatched images ..."),
                           Separator(),
                           Item(ID_DETAILS_POPULATE_FOLDERS, "&Populate field ..."),
                           Item(ID_DETAILS_CHANGE_CASE_FOLDERS, "Change field &case ...")}),
    };
    // Delete is the Del key of the focused pane's own handling, not an accelerator: the
    // grids' cell editors need the key too.
    AcceleratorTable keys = WithSharedKeys({{"Ctrl+A", ID_DETAILS_SELECT_ALL},
                                            {"Ctrl+D", ID_DETAILS_DUPLICATE},
                                            {"Ctrl+F", ID_DETAILS_NEW_FOLDER},
                                            {"Ctrl+Shift+F", ID_DETAILS_NEW_ROOT_FOLDER},
                                            {"Ctrl+G", ID_DETAILS_NEW_FAMILY},
                                            {"Ctrl+H", ID_DETAILS_SET_HOME_FOLDER},
                                            {"Ctrl+I", ID_DETAILS_IMPORT},
                                            {"Ctrl+K", ID_DETAILS_COPY_KEY},
                                            {"Ctrl+M", ID_DETAILS_SET_RESPONSIBLE},
                                            {"Alt+Backspace", ID_EDIT_UNDO},
                                            {"Ctrl+Z", ID_EDIT_UNDO}});
    // The table also holds keys whose commands have no item in the menu above: Ctrl+F for a new
    // folder, and Ctrl+Z and Alt+Backspace for undo. Taking an item out of the menu therefore does
    // not switch off its key, and a command can be reachable by key alone. None of the mode's 11
    // keys meets a shared one, so all 14 shared keys follow them.
    return Resource{std::move(menu), std::move(keys)};
}

// The Template designer: its own file commands, the design view's edit, layout and image
// commands, and the versions of the open template.
Resource DesignResource()
{
    // This mode does not use SharedFileMenu: New, Open, Save and Save as carry the designer's own
    // ids, so they act on the template and not on the job. Color management and Exit keep the ids
    // they have in the shared menu. The key names after the tab are display text, so "PgDn" may
    // stand here, while the table below needs Qt's portable name "PgDown".
    MenuResource menu{
        Popup("&File", {Item(ID_DESIGN_FILE_NEW, "&New\tCtrl+N"),
                        Item(ID_DESIGN_FILE_OPEN, "&Open\tCtrl+O"),
                        Item(ID_DESIGN_FILE_SAVE, "&Save\tCtrl+S"),
                        Item(ID_DESIGN_FILE_SAVE_AS, "Save &as ..."),
                        Separator(),
                        Item(ID_DESIGN_CLOSE_COMPACT, "Close && &compact"),
                        Separator(),
                        Item(ID_DESIGN_OPTIONS, "Designer Opt&ions ..."),
                        Item(ID_COLOR_MANAGEMENT, "Color management ..."),
                        Separator(),
                        Item(ID_APP_EXIT, "E&xit")}),
        Popup("&Edit", {Item(ID_DESIGN_EDIT_UNDO, "&Undo\tCtrl+Z"),
                        Item(ID_DESIGN_EDIT_REDO, "&Redo\tCtrl+Y"),
                        Separator(),
                        Item(ID_DESIGN_EDIT_CUT, "Cu&t\tCtrl+X"),
                        Item(ID_DESIGN_EDIT_COPY, "&Copy\tCtrl+C"),
                        Item(ID_DESIGN_EDIT_PASTE, "&Paste\tCtrl+V"),
                        Item(ID_DESIGN_EDIT_DELETE, "&Delete\tDel")}),
        Popup("&Layout", {Item(ID_DESIGN_ORDER_UP, "&Up\tShift+Ctrl+PgUp"),
                          Item(ID_DESIGN_ORDER_DOWN, "&Down\tShift+Ctrl+PgDn"),
                          Item(ID_DESIGN_ORDER_TO_TOP, "To &Top\tShift+Ctrl+Home"),
                          Item(ID_DESIGN_ORDER_TO_BOTTOM, "To &Bottom\tShift+Ctrl+End"),
                          Separator(),
                          Item(ID_DESIGN_ALIGN_LEFT, "&Left\tShift+Ctrl+L"),
                          Item(ID_DESIGN_ALIGN_RIGHT, "&Right\tShift+Ctrl+R"),
                          Item(ID_DESIGN_ALIGN_TOP, "To&p\tShift+Ctrl+T"),
                          Item(ID_DESIGN_ALIGN_BOTTOM, "B&ottom\tShift+Ctrl+B"),
                          Item(ID_DESIGN_ALIGN_CENTER_VERTICAL, "Centered &vertically\tShift+Ctrl+Y"),
                          Item(ID_DESIGN_ALIGN_CENTER_HORIZONTAL, "Centered hor&izontally\tShift+Ctrl+X"),
                          Separator(),
                          Item(ID_DESIGN_SAME_WIDTH, "Same &width\tShift+Ctrl+W"),
                          Item(ID_DESIGN_SAME_HEIGHT, "Same &height\tShift+Ctrl+H"),
                          Item(ID_DESIGN_SAME_SIZE, "Same &size\tShift+Ctrl+S"),
                          Item(ID_DESIGN_SAME_ANGLE, "Same &angle\tShift+Ctrl+A"),
                          Separator(),
                          Item(ID_DESIGN_CUT_MARKS, "Cut &marks ..."),
                          Separator(),
                          Item(ID_DESIGN_SHOW_GRID, "Show &Grid"),
                          Item(ID_DESIGN_SNAP_TO_GRID, "S&nap to Grid"),
                          Item(ID_DESIGN_SHOW_RULERS, "Show Rul&ers"),
                          Item(ID_DESIGN_SHOW_CUT_MARKS, "Show &Cut Marks")}),
        Popup("&Image", {Item(ID_DESIGN_TOOL_GRAPHIC, "&Graphic"),
                         Item(ID_DESIGN_TOOL_TEXT, "&Text"),
                         Item(ID_DESIGN_TOOL_CURVED_TEXT, "&Curved text"),
                         Item(ID_DESIGN_TOOL_BARCODE, "&Barcode"),
                         Item(ID_DESIGN_TOOL_QR_CODE, "&2D Barcode"),
                         Item(ID_DESIGN_TOOL_HOLE, "&Hole (for image)"),
                         Item(ID_DESIGN_TOOL_LABELED_IMAGE, "Labele&d image"),
                         Item(ID_DESIGN_TOOL_NAMES, "&Names"),
                         Item(ID_DESIGN_TOOL_VERTICAL_NAMES, "&Vertical names"),
                         Item(ID_DESIGN_TOOL_FILL, "&Fill"),
                         Separator(),
                         Item(ID_DESIGN_FIT_FIT, "F&it"),
                         Item(ID_DESIGN_FIT_FILL, "Fil&l"),
                         Item(ID_DESIGN_FIT_STRETCH, "&Stretch"),
                         Separator(),
                         Item(ID_DESIGN_SET_MASK, "Set &Mask"),
                         Item(ID_DESIGN_OBJECT_ATTRIBUTES, "Object &attributes ..."),
                         Popup("&Effects", {Item(ID_DESIGN_EFFECTS_SET, "&Set ...\tCtrl+E"),
                                            Item(ID_DESIGN_EFFECTS_COPY, "&Copy\tShift+Alt+E"),
                                            Item(ID_DESIGN_EFFECTS_PASTE, "&Paste\tShift+Ctrl+E")})}),
        Popup("&Version", {Item(ID_DESIGN_OPEN_PRINTABLE, "&Printable version"),
                           Separator(),
                           Item(ID_DESIGN_MAKE_ORIENTATION, "&Different orientation versions"),
                           Item(ID_DESIGN_KEEP_ORIENTATION, "&Same orientation version"),
                           Item(ID_DESIGN_SHOW_HORIZONTAL, "&Horizontal version"),
                           Item(ID_DESIGN_SHOW_VERTICAL, "&Vertical version"),
                           Separator(),
                           Item(ID_DESIGN_MAKE_PREVIEW, "M&ake preview version"),
                           Item(ID_DESIGN_DISCARD_PREVIEW, "Discard preview version"),
                           Item(ID_DESIGN_OPEN_PREVIEW, "Preview version"),
                           Item(ID_DESIGN_TOGGLE_PREVIEW, "Has preview version"),
                           Separator(),
                           Item(ID_DESIGN_MAKE_CUSTOMER, "Make &customer version"),
                           Item(ID_DESIGN_DISCARD_CUSTOMER, "Discard customer version"),
                           Item(ID_DESIGN_OPEN_CUSTOMER, "Customer version"),
                           Item(ID_DESIGN_TOGGLE_CUSTOMER, "Has customer version"),
                           Separator(),
                           Item(ID_DESIGN_MAKE_CUSTOMIZE, "Make custo&mize version"),
                           Item(ID_DESIGN_DISCARD_CUSTOMIZE, "Discard customize version"),
                           Item(ID_DESIGN_OPEN_CUSTOMIZE, "Customize version"),
                           Item(ID_DESIGN_TOGGLE_CUSTOMIZE, "Has customize version"),
                           Separator(),
                           Item(ID_DESIGN_PROPERTIES, "File p&roperties ...")}),
    };
    // The shared keys, with the designer's own file commands on the job's file keys, and the
    // view's keys. Delete is not among them: the view takes that key itself, so that it reaches
    // the control's own deletion whatever the menu offers.
    AcceleratorTable keys = WithSharedKeys({
        {"Ctrl+Z", ID_DESIGN_EDIT_UNDO},
        {"Ctrl+Y", ID_DESIGN_EDIT_REDO},
        {"Ctrl+X", ID_DESIGN_EDIT_CUT},
        {"Ctrl+C", ID_DESIGN_EDIT_COPY},
        {"Ctrl+V", ID_DESIGN_EDIT_PASTE},
        {"Shift+Ctrl+PgUp", ID_DESIGN_ORDER_UP},
        {"Shift+Ctrl+PgDown", ID_DESIGN_ORDER_DOWN},
        {"Shift+Ctrl+Home", ID_DESIGN_ORDER_TO_TOP},
        {"Shift+Ctrl+End", ID_DESIGN_ORDER_TO_BOTTOM},
        {"Shift+Ctrl+L", ID_DESIGN_ALIGN_LEFT},
        {"Shift+Ctrl+R", ID_DESIGN_ALIGN_RIGHT},
        {"Shift+Ctrl+T", ID_DESIGN_ALIGN_TOP},
        {"Shift+Ctrl+B", ID_DESIGN_ALIGN_BOTTOM},
        {"Shift+Ctrl+Y", ID_DESIGN_ALIGN_CENTER_VERTICAL},
        {"Shift+Ctrl+X", ID_DESIGN_ALIGN_CENTER_HORIZONTAL},
        {"Shift+Ctrl+W", ID_DESIGN_SAME_WIDTH},
        {"Shift+Ctrl+H", ID_DESIGN_SAME_HEIGHT},
        {"Shift+Ctrl+S", ID_DESIGN_SAME_SIZE},
        {"Shift+Ctrl+A", ID_DESIGN_SAME_ANGLE},
        {"Ctrl+E", ID_DESIGN_EFFECTS_SET},
        {"Shift+Alt+E", ID_DESIGN_EFFECTS_COPY},
        {"Shift+Ctrl+E", ID_DESIGN_EFFECTS_PASTE}});
    // The shared table brings Ctrl+N, Ctrl+O and Ctrl+S with the job's ids, and these are
    // exchanged in place for the designer's. The step has to follow WithSharedKeys, as the entries
    // are not in the table before. For example {Ctrl+S, ID_FILE_SAVE} becomes {Ctrl+S,
    // ID_DESIGN_FILE_SAVE}, whereas Ctrl+P matches no pair and still prints the job. The shared
    // table itself is untouched, since WithSharedKeys copied its entries.
    for (AcceleratorEntry& entry : keys) {
        // The exchange goes by command id, not by key, so it still holds if a shared key for one
        // of these commands is changed or a second one is added.
        for (const auto& [job, design] : {std::pair{ID_FILE_NEW, ID_DESIGN_FILE_NEW}, std::pair{ID_FILE_OPEN, ID_DESIGN_FILE_OPEN},
                                          std::pair{ID_FILE_SAVE, ID_DESIGN_FILE_SAVE}}) {
            if (entry.id == job)
                entry.id = design;
        }
    }
    return Resource{std::move(menu), std::move(keys)};
}

// A background or mask popup: set, set from field, then on and off.
MenuItemDef LayerPopup(const char* text, char key, unsigned int set, unsigned int setFromField, unsigned int on,
                       unsigned int off)
{
    // Puts the popup's letter into each shown key: with 'K', "&Set ...\tCtrl+%1" becomes "&Set
    // ...\tCtrl+K". Only the text is made here. The matching entries, such as Ctrl+K, Ctrl+Alt+K,
    // Ctrl+Shift+K and Alt+Shift+K for the background, are written out in the Images mode's table,
    // so another letter has to be changed there as well.
    const auto named = [key](const char* format) { return QString::fromUtf8(format).arg(QChar::fromLatin1(key)); };
    // Built directly and not through Item, which takes plain character strings, because the texts
    // are already finished QStrings.
    return MenuItemDef{0,
                       QString::fromUtf8(text),
                       {MenuItemDef{set, named("&Set ...\tCtrl+%1"), {}},
                        MenuItemDef{setFromField, named("S&et from field ...\tCtrl+Alt+%1"), {}}, Separator(),
                        MenuItemDef{on, named("&On\tShift+Ctrl+%1"), {}},
                        MenuItemDef{off, named("O&ff\tShift+Alt+%1"), {}}}};
}

// The chroma-key tool's menu, which the main frame adds to the Images mode's menu bar.
MenuResource ChromaKeyMenu()
{
    // A single popup under a resource id of its own, stored without keys: the keys shown here are
    // bound by AddChromaKeyKeys in the Images mode's table. They are written for the reader, for
    // instance "Alt+Page Down" and "Ctrl+Alt+Num -", and need not be names that QKeySequence can
    // parse.
    return {Popup("Chroma &key", {Item(ID_CHROMA_VIEW_UNKEYED, "View &unkeyed image\tCtrl+Alt+1"),
                                 Item(ID_CHROMA_VIEW_MATTE, "View &matte\tCtrl+Alt+2"),
                                 Item(ID_CHROMA_VIEW_KEYED, "View &keyed image\tCtrl+Alt+3"),
                                 Item(ID_CHROMA_VIEW_ON_BACKGROUND, "&View image on background\tCtrl+Alt+4"),
                                 Separator(),
                                 Item(ID_CHROMA_AUTO_COMPUTE, "&Auto compute\tCtrl+Alt+A"),
                                 Item(ID_CHROMA_SELECT_BACKGROUND, "Select back&ground color\tCtrl+Alt+S"),
                                 Item(ID_CHROMA_CLEAN_BACKGROUND, "Clean &background\tCtrl+Alt+B"),
                                 Item(ID_CHROMA_CLEAN_FOREGROUND, "Clean &foreground\tCtrl+Alt+F"),
                                 Item(ID_CHROMA_SPILL_SPONGE, "Spill sponge"),
                                 Item(ID_CHROMA_MATTE_SPONGE, "Matte sponge"),
                                 Item(ID_CHROMA_FINE_TUNE, "Fine &tune"),
                                 Item(ID_CHROMA_MORE_SPILL, "Spill plus"),
                                 Item(ID_CHROMA_LESS_SPILL, "Spill minus"),
                                 Item(ID_CHROMA_MORE_MATTE, "Matte plus"),
                                 Item(ID_CHROMA_LESS_MATTE, "Matte minus"),
                                 Item(ID_CHROMA_MORE_DETAIL, "Detail plus"),
                                 Item(ID_CHROMA_LESS_DETAIL, "Detail minus"),
                                 Separator(),
                                 Item(ID_CHROMA_PICK_SPILL_COLOR, "Pick solid colo&r ..."),
                                 Item(ID_CHROMA_SPILL_LAST_SOLID, "&Last solid color"),
                                 Item(ID_CHROMA_SPILL_SOLID, "&Solid color"),
                                 Item(ID_CHROMA_SPILL_COMPLEMENT, "Compl&ement"),
                                 Item(ID_CHROMA_SPILL_DEFOCUS, "&Defocus"),
                                 Separator(),
                                 Item(ID_CHROMA_SAMPLE_CLICK, "&Click\tCtrl+Alt+Num -"),
                                 Item(ID_CHROMA_SAMPLE_CONTINUOUS, "Co&ntinuous\tCtrl+Alt+Num +"),
                                 Item(ID_CHROMA_SAMPLE_MARQUEE, "Mar&quee\tCtrl+Alt+Num *"),
                                 Separator(),
                                 Item(ID_CHROMA_ZOOM_IN, "Zoom &in\tAlt+Page Down"),
                                 Item(ID_CHROMA_ZOOM_OUT, "Z&oom out\tAlt+Page Up"),
                                 Item(ID_CHROMA_ZOOM_RESET, "&Zoom reset\tAlt+Home"),
                                 Separator(),
                                 Item(ID_CHROMA_KEY_COPY, "Cop&y\tCtrl+Ins"),
                                 Item(ID_CHROMA_KEY_PASTE, "&Paste\tShift+Ins")})};
}

// The chroma-key tool's keys in the Images mode's table.
void AddChromaKeyKeys(AcceleratorTable& keys)
{
    // Panning with Alt and the arrow keys, undo and redo have keys here but no item in the
    // chroma-key menu. Undo has two keys, Ctrl+Z and Alt+Backspace, which are simply two entries
    // with the same id.
    const std::pair<const char*, unsigned int> plain[] = {
        {"Ctrl+Alt+1", ID_CHROMA_VIEW_UNKEYED},      {"Ctrl+Alt+2", ID_CHROMA_VIEW_MATTE},
        {"Ctrl+Alt+3", ID_CHROMA_VIEW_KEYED},        {"Ctrl+Alt+4", ID_CHROMA_VIEW_ON_BACKGROUND},
        {"Ctrl+Alt+A", ID_CHROMA_AUTO_COMPUTE},      {"Ctrl+Alt+S", ID_CHROMA_SELECT_BACKGROUND},
        {"Ctrl+Alt+B", ID_CHROMA_CLEAN_BACKGROUND},  {"Ctrl+Alt+F", ID_CHROMA_CLEAN_FOREGROUND},
        {"Alt+PgDown", ID_CHROMA_ZOOM_IN},           {"Alt+PgUp", ID_CHROMA_ZOOM_OUT},
        {"Alt+Home", ID_CHROMA_ZOOM_RESET},          {"Alt+Left", ID_CHROMA_PAN_LEFT},
        {"Alt+Right", ID_CHROMA_PAN_RIGHT},          {"Alt+Up", ID_CHROMA_PAN_UP},
        {"Alt+Down", ID_CHROMA_PAN_DOWN},            {"Ctrl+Ins", ID_CHROMA_KEY_COPY},
        {"Shift+Ins", ID_CHROMA_KEY_PASTE},          {"Ctrl+Z", ID_CHROMA_KEY_UNDO},
        {"Alt+Backspace", ID_CHROMA_KEY_UNDO},       {"Ctrl+Shift+Z", ID_CHROMA_KEY_REDO}};
    // Entries are appended without looking for the same key earlier in the table. As the first
    // entry of a key is the one that runs, a key already taken by the Images mode would win over
    // the one added here, so a new key has to be checked against that table too.
    for (const auto& [key, id] : plain)
        keys.push_back({QKeySequence::fromString(QString::fromLatin1(key), QKeySequence::PortableText), id});
    // The keypad's own minus, plus and star, not the main keyboard's.
    const int keypad = int(Qt::CTRL | Qt::ALT | Qt::KeypadModifier);
    // The modifiers and the key are joined into one number, the form QKeySequence takes for a
    // single key press. KeypadModifier is part of that number, so Ctrl+Alt+Minus on the main
    // keyboard is a different sequence and does not match.
    keys.push_back({QKeySequence(keypad | Qt::Key_Minus), ID_CHROMA_SAMPLE_CLICK});
    keys.push_back({QKeySequence(keypad | Qt::Key_Plus), ID_CHROMA_SAMPLE_CONTINUOUS});
    keys.push_back({QKeySequence(keypad | Qt::Key_Asterisk), ID_CHROMA_SAMPLE_MARQUEE});
}

// The Images mode gathers what the user does to group photos before laying them out, so its
// menus hold the tree's, the imports' and the thumbnails' commands together.
Resource ImagesResource()
{
    // The Adjust popup is not written out here but made from the list that CImageCorrectDlg
    // provides, in the order of that list. A command added there appears in this menu, and with
    // its key in the table below, without a change in this function.
    std::vector<MenuItemDef> adjust;
    for (const CImageCorrectDlg::AdjustCommand& command : CImageCorrectDlg::AdjustCommands())
        adjust.push_back(Item(command.id, command.text));
    // The popups stand from left to right as File, Edit, Images and Adjust. The Adjust one is
    // built as a plain MenuItemDef because its items are already in a vector, which is moved in
    // and must not be used afterwards. The menu shows one key per command even where the table has
    // two: half a turn shows Ctrl+Shift+U but also answers to Ctrl+Alt+Down. Image export is
    // listed twice, in the shared file menu and under Images, with the same id, so both items lead
    // to one command.
    MenuResource menu{
        SharedFileMenu(),
        Popup("&Edit", {Item(ID_IMAGES_DELETE, "&Delete"),
                        Item(ID_IMAGES_SELECT_ALL, "Select &all\tCtrl+A"),
                        Separator(),
                        Item(ID_GROUP_FOLDER_NEW, "&Create new folder\tCtrl+F"),
                        Item(ID_GROUP_FOLDER_RENAME, "Re&name"),
                        Separator(),
                        Item(ID_GROUP_IMAGE_MAKE_PRIMARY, "Make the selected image &primary"),
                        Item(ID_IMAGES_REMOVE, "Remo&ve selected images"),
                        Separator(),
                        Item(ID_IMAGES_INSERT_BLANKS, "&Insert blank(s)"),
                        Item(ID_IMAGES_ADD_BLANK, "Add &blank to end"),
                        Item(ID_IMAGES_DUPLICATE, "D&uplicate image"),
                        Separator(),
                        Item(ID_IMAGES_OFF, "Images o&ff"),
                        Item(ID_IMAGES_ON, "Images &on"),
                        Item(ID_IMAGES_TAG, "&Tag images"),
                        Item(ID_IMAGES_UNTAG, "Unta&g images"),
                        Separator(),
                        Item(ID_IMAGE_EDIT, "&Edit image ...\tCtrl+E")}),
        Popup("&Images", {Item(ID_GROUP_IMAGES_IMPORT_DISK, "Import from &disk ...\tF3"),
                          Item(ID_GROUP_IMAGES_IMPORT_HOT, "Import from hot source ..."),
                          Item(ID_GROUP_IMAGES_IMPORT_PANEL, "Open import options panel"),
                          Item(ID_GROUP_IMAGES_FILM_SCANNER, "Get images from Film Scanner"),
                          Item(ID_EXPORT_IMAGES, "E&xport ..."),
                          // An SQL job's preview sizes of each image kind; a job file has none.
                          Item(ID_IMAGE_PREVIEWS_INDIVIDUAL, "Previews of &individual images ..."),
                          Item(ID_IMAGE_PREVIEWS_GROUP, "Previews of &group images ..."),
                          Separator(),
                          Item(ID_TOOL_NONE, "No image tool"),
                          Item(ID_TOOL_CROP, "Select crop && &scale image tool"),
                          Item(ID_TOOL_CLONE, "Select c&lone image tool"),
                          Item(ID_TOOL_CHROMA_KEY, "Select c&hroma key tool"),
                          Item(ID_TOOL_HEIGHT, "Select image h&eight tool"),
                          Item(ID_TOOL_FACES, "Select image f&aces tool"),
                          Separator(),
                          Item(ID_VIEW_IMAGE_TAGS, "Show &filenames\tAlt+Shift+F"),
                          Item(ID_FACE_LINES, "Show face lines\tCtrl+Alt+F5"),
                          Item(ID_RECOGNIZE_FACES, "Recogni&ze faces\tCtrl+F5"),
                          Separator(),
                          Item(ID_IMAGES_REFRESH, "&Refresh\tCtrl+F3"),
                          Item(ID_IMAGES_RENAMED_REFRESH, "Re&named refresh\tCtrl+Shift+F3"),
                          Separator(),
                          Popup("R&otate", {Item(ID_ROTATE_LEFT, "90° &left (CCW)\tCtrl+Shift+L"),
                                            Item(ID_ROTATE_RIGHT, "90° &right (CW)\tCtrl+Shift+R"),
                                            Item(ID_ROTATE_HALF, "&180°\tCtrl+Shift+U"),
                                            Item(ID_ROTATE_SLIGHTLY_RIGHT, "Slightly right (CW)\tCtrl+Shift+Right"),
                                            Item(ID_ROTATE_SLIGHTLY_LEFT, "Slightly left (CCW)\tCtrl+Shift+Left")}),
                          Separator(),
                          LayerPopup("Bac&kground", 'K', ID_BACKGROUND_SET, ID_BACKGROUND_SET_FROM_FIELD,
                                     ID_BACKGROUND_ON, ID_BACKGROUND_OFF),
                          LayerPopup("&Mask", 'M', ID_MASK_SET, ID_MASK_SET_FROM_FIELD, ID_MASK_ON, ID_MASK_OFF)}),
        MenuItemDef{0, QStringLiteral("Ad&just"), std::move(adjust)},
    };
    // Delete is the cells' own key, as in the Details mode.
    AcceleratorTable keys = WithSharedKeys({{"Ctrl+A", ID_IMAGES_SELECT_ALL},
                                            {"Ctrl+E", ID_IMAGE_EDIT},
                                            {"F3", ID_GROUP_IMAGES_IMPORT_DISK},
                                            {"Ctrl+F", ID_GROUP_FOLDER_NEW},
                                            {"Alt+Shift+F", ID_VIEW_IMAGE_TAGS},
                                            {"Ctrl+F5", ID_RECOGNIZE_FACES},
                                            {"Ctrl+Alt+F5", ID_FACE_LINES},
                                            {"Ctrl+F3", ID_IMAGES_REFRESH},
                                            {"Ctrl+Shift+F3", ID_IMAGES_RENAMED_REFRESH},
                                            {"Ctrl+Shift+L", ID_ROTATE_LEFT},
                                            {"Ctrl+Shift+R", ID_ROTATE_RIGHT},
                                            {"Ctrl+Shift+U", ID_ROTATE_HALF},
                                            {"Ctrl+Alt+Down", ID_ROTATE_HALF},
                                            {"Ctrl+Shift+Right", ID_ROTATE_SLIGHTLY_RIGHT},
                                            {"Ctrl+Shift+Left", ID_ROTATE_SLIGHTLY_LEFT},
                                            {"Ctrl+K", ID_BACKGROUND_SET},
                                            {"Ctrl+Alt+K", ID_BACKGROUND_SET_FROM_FIELD},
                                            {"Ctrl+Shift+K", ID_BACKGROUND_ON},
                                            {"Alt+Shift+K", ID_BACKGROUND_OFF},
                                            {"Ctrl+M", ID_MASK_SET},
                                            {"Ctrl+Alt+M", ID_MASK_SET_FROM_FIELD},
                                            {"Ctrl+Shift+M", ID_MASK_ON},
                                            {"Alt+Shift+M", ID_MASK_OFF}});
    // The adjust keys come after the mode's own and the shared ones and are not compared with
    // them, so on a clash the earlier entry runs.
    for (const CImageCorrectDlg::AdjustCommand& command : CImageCorrectDlg::AdjustCommands()) {
        // A command without a key still has its menu item; skipping it keeps entries with an empty
        // key sequence out of the table.
        if (!command.key.isEmpty())
            keys.push_back({command.key, command.id});
    }
    // The chroma-key keys come last and therefore yield to every entry above them. They are part
    // of this table the whole time, whether or not the tool's popup is in the menu bar.
    AddChromaKeyKeys(keys);
    return Resource{std::move(menu), std::move(keys)};
}

// The Form pages mode: the commands on the selected pages and versions.
Resource FormResource()
{
    // The menu writes "Shift+Ctrl+V" and the table "Ctrl+Shift+V"; both are the same sequence to
    // Qt, so the difference is only in what the user reads.
    MenuResource menu{SharedFileMenu(), Popup("&Edit", {Item(ID_GROUP_SET_DETAILS, "Set &details ...\tCtrl+D"),
                                                        Separator(),
                                                        Item(ID_GROUP_NEW_VERSION, "&New version ...\tShift+Ctrl+V"),
                                                        Item(ID_GROUP_REMOVE_VERSION, "&Remove version\tCtrl+Alt+V")})};
    // None of the three keys meets a shared one, so the table has 3 + 14 = 17 entries. Ctrl+D
    // means something else in the Details and Names modes, which is no conflict, since each mode
    // has a table of its own.
    AcceleratorTable keys = WithSharedKeys({{"Ctrl+D", ID_GROUP_SET_DETAILS},
                                            {"Ctrl+Shift+V", ID_GROUP_NEW_VERSION},
                                            {"Ctrl+Alt+V", ID_GROUP_REMOVE_VERSION}});
    return Resource{std::move(menu), std::move(keys)};
}

// The Names mode: the row and name commands of the loaded page, the commands over pages.
Resource NamesResource()
{
    // The arrow keys are split between names and rows: Shift+Ctrl with Up and Down moves a name,
    // and with Left and Right it moves a row, Left being up and Right being down. The texts here
    // and the entries below have to keep that pairing.
    MenuResource menu{
        SharedFileMenu(),
        Popup("&Edit", {Item(ID_NAMES_ADD_ROW, "&Add row\tShift+Ctrl+R"),
                        Item(ID_NAMES_REMOVE_ROW, "Remove row"),
                        Separator(),
                        Item(ID_NAMES_INSERT_NAME, "&Insert position for name\tCtrl+I"),
                        Item(ID_NAMES_DELETE_NAMES, "&Delete name position\tCtrl+D"),
                        Item(ID_NAMES_DELETE_ALL_NAMES, "Delete all name positions\tShift+Ctrl+D"),
                        Item(ID_NAMES_EMPTY_NAMES, "&Empty name position\tCtrl+E"),
                        Item(ID_NAMES_REVERT_NAMES, "&Revert name position\tCtrl+R"),
                        Separator(),
                        Item(ID_NAMES_MOVE_NAME_UP, "Move name &up\tShift+Ctrl+Up"),
                        Item(ID_NAMES_MOVE_NAME_DOWN, "&Move name down\tShift+Ctrl+Down"),
                        Separator(),
                        Item(ID_NAMES_MOVE_ROW_UP, "Move row up\tShift+Ctrl+Left"),
                        Item(ID_NAMES_MOVE_ROW_DOWN, "Move row down\tShift+Ctrl+Right"),
                        Separator(),
                        Item(ID_NAMES_AUTO_REFERENCE, "Add references to subjects in folder"),
                        Item(ID_NAMES_FILL_ROW, "Fill row &with missing subjects\tCtrl+M"),
                        Separator(),
                        Item(ID_GROUP_NAMES_PAGE_DETAILS, "Set &page details ...\tShift+Ctrl+P"),
                        Item(ID_GROUP_NAMES_COPIES, "Set &copies to print ...\tShift+Ctrl+C")}),
        // No window shows group images one by one here: both stay disabled.
        Popup("&View", {Item(ID_GROUP_NAMES_NEXT_IMAGE, "&Next group image\tCtrl+PgDn"),
                        Item(ID_GROUP_NAMES_PREVIOUS_IMAGE, "&Previous group image\tCtrl+PgUp")}),
        Popup("&Names", {Item(ID_GROUP_NAMES_APPLY_ROW_NAMES, "Apply row &names"),
                         Item(ID_GROUP_NAMES_IMPORT, "&Import row/positions ..."),
                         Item(ID_GROUP_NAMES_EXPORT, "&Export ..."),
                         Separator(),
                         Item(ID_GROUP_NAMES_DETECT, "Detect and &recognize faces\tCtrl+F5"),
                         Separator(),
                         Item(ID_GROUP_NAMES_ROW_NAMES_SETUP, "Row names &setup ...")}),
    };
    // Cut, copy, paste and undo have keys in this mode but no items in its menu, so this table is
    // where their keys are found. Several have two: Ctrl+C and Ctrl+Ins copy, Ctrl+V and Shift+Ins
    // paste, Esc and Alt+Backspace undo. Face detection has a second command on Ctrl+Shift+F5 that
    // the menu does not show either. No key here equals a shared one, so the shared table follows
    // in full.
    AcceleratorTable keys = WithSharedKeys({{"Ctrl+C", ID_EDIT_COPY},
                                            {"Ctrl+Shift+C", ID_GROUP_NAMES_COPIES},
                                            {"Ctrl+D", ID_NAMES_DELETE_NAMES},
                                            {"Ctrl+Shift+D", ID_NAMES_DELETE_ALL_NAMES},
                                            {"Ctrl+E", ID_NAMES_EMPTY_NAMES},
                                            {"Ctrl+I", ID_NAMES_INSERT_NAME},
                                            {"Ctrl+M", ID_NAMES_FILL_ROW},
                                            {"Ctrl+Shift+P", ID_GROUP_NAMES_PAGE_DETAILS},
                                            {"Ctrl+R", ID_NAMES_REVERT_NAMES},
                                            {"Ctrl+Shift+R", ID_NAMES_ADD_ROW},
                                            {"Ctrl+V", ID_EDIT_PASTE},
                                            {"Alt+Backspace", ID_EDIT_UNDO},
                                            {"Shift+Del", ID_EDIT_CUT},
                                            {"Ctrl+Shift+Down", ID_NAMES_MOVE_NAME_DOWN},
                                            {"Esc", ID_EDIT_UNDO},
                                            {"Ctrl+F5", ID_GROUP_NAMES_DETECT},
                                            {"Ctrl+Shift+F5", ID_GROUP_NAMES_DETECT_LOW},
                                            {"Ctrl+Ins", ID_EDIT_COPY},
                                            {"Shift+Ins", ID_EDIT_PASTE},
                                            {"Ctrl+Shift+Left", ID_NAMES_MOVE_ROW_UP},
                                            {"Ctrl+PgDown", ID_GROUP_NAMES_NEXT_IMAGE},
                                            {"Ctrl+PgUp", ID_GROUP_NAMES_PREVIOUS_IMAGE},
                                            {"Ctrl+Shift+Right", ID_NAMES_MOVE_ROW_DOWN},
                                            {"Ctrl+Shift+Up", ID_NAMES_MOVE_NAME_UP}});
    return Resource{std::move(menu), std::move(keys)};
}

std::map<unsigned int, Resource> BuiltInResources()
{
    // Runs while the static map in Registry() is being initialised. The builders called from here
    // must therefore not use Registry() or the load functions, because entering that
    // initialisation again is undefined behaviour. They share data through SharedFileMenu and
    // SharedAccelerators, which are statics of their own.
    std::map<unsigned int, Resource> resources;
    // An empty table is stored for a menu that has no keys of its own; LoadAcceleratorResource
    // then answers null, just as it does for an unknown id. A resource that is built above but not
    // entered in this map cannot be found by any caller.
    resources[IDR_MODE_MENU] = Resource{ModeMenu(), {}};
    resources[IDR_HELP_MENU] = Resource{HelpMenu(), {}};
    resources[IDR_DETAILS] = DetailsResource();
    resources[IDR_GROUP_IMAGES] = ImagesResource();
    resources[IDR_DESIGN] = DesignResource();
    resources[IDR_GROUP_NAMES] = NamesResource();
    resources[IDR_CHROMA_KEY_MENU] = Resource{ChromaKeyMenu(), {}};
    resources[IDR_GROUP_FORM] = FormResource();
    return resources;
}

// Built on the first call and not at program start, so it does not depend on the order in which
// the statics of different source files are initialised. The map is returned for writing because
// registrations change it; the load functions take it as const.
std::map<unsigned int, Resource>& Registry()
{
    static std::map<unsigned int, Resource> registry = BuiltInResources();
    return registry;
}

} // namespace

// Remembers which id was replaced and what stood there. An empty optional means that the id was
// unknown before, which differs from a Resource with an empty menu: the first makes the destructor
// erase the entry, the second makes it put the empty one back.
struct MenuResourceRegistration::Saved {
    unsigned int id;
    std::optional<Resource> previous;
};

// Replaces the whole resource, menu and keys together. Passing an empty accelerator table
// therefore takes away the keys the id had before, until the registration ends.
MenuResourceRegistration::MenuResourceRegistration(unsigned int id, MenuResource menu, AcceleratorTable accelerators)
    : m_saved(std::make_unique<Saved>(Saved{id, std::nullopt}))
{
    auto& registry = Registry();
    // The earlier resource has to be moved out before insert_or_assign overwrites it. Between the
    // two steps the map holds an emptied entry, which is why nothing may read the registry in
    // between.
    if (const auto it = registry.find(id); it != registry.end())
        m_saved->previous = std::move(it->second);
    registry.insert_or_assign(id, Resource{std::move(menu), std::move(accelerators)});
}

// Registrations of the same id have to end in the reverse order of their making. Say the built-in
// menu is A, a first registration puts in B and a second puts in C: the second saved B and the
// first saved A, so ending the second and then the first gives B and then A. In the other order A
// would come back first and then be replaced by B, which would stay.
MenuResourceRegistration::~MenuResourceRegistration()
{
    auto& registry = Registry();
    // The saved resource is moved back, as this object has no further use for it. Without one the
    // entry is erased, and pointers that the load functions gave out for this id are no longer
    // valid.
    if (m_saved->previous)
        registry.insert_or_assign(m_saved->id, std::move(*m_saved->previous));
    else
        registry.erase(m_saved->id);
}

// Returns a pointer into the registry, not a copy, so the caller must not delete it, and what it
// points to changes when a registration for the id begins or ends. Null means an unknown id; a
// known id with an empty menu gives a pointer to an empty list, which is why
// AppendMenuFromResource tests for both.
const MenuResource* LoadMenuResource(unsigned int id)
{
    const auto& registry = Registry();
    const auto it = registry.find(id);
    return it == registry.end() ? nullptr : &it->second.menu;
}

// Differs from LoadMenuResource in that an empty table also gives null, so a caller that gets a
// pointer has at least one key to install. For IDR_HELP_MENU, for example, the menu is found but
// the result here is null.
const AcceleratorTable* LoadAcceleratorResource(unsigned int id)
{
    const auto& registry = Registry();
    const auto it = registry.find(id);
    // The end test comes first in the ||, so the iterator is not dereferenced for an unknown id.
    return it == registry.end() || it->second.accelerators.empty() ? nullptr : &it->second.accelerators;
}

// Made once, on the first call, and kept until the program ends. The Details, Images, Form pages
// and Names modes each copy it into their own menu, so an item added here appears in all four, but
// not in the designer, which has its own file menu.
const MenuItemDef& SharedFileMenu()
{
    // The groups are laid out so that commands can be taken out by id and the rest tidied. If the
    // "Recent files" item is removed, the separators around it become neighbours and TidyMenu
    // drops one of them; if both items of "SQL job" are removed, TidyMenu drops the submenu left
    // empty. The keys shown are bound in SharedAccelerators and not here.
    static const MenuItemDef menu = Popup(
        "&File", {
                     Item(ID_FILE_NEW, "&New\tCtrl+N"),
                     Item(ID_FILE_OPEN, "&Open ...\tCtrl+O"),
                     Popup("QZH file", {Item(ID_FILE_NEW_QZH, "&New QZH file"), Item(ID_FILE_OPEN_QZH, "&Open QZH file ...")}),
                     Popup("SQL job", {Item(ID_FILE_NEW_SQL, "&New SQL job"), Item(ID_FILE_OPEN_SQL, "&Open SQL job ...")}),
                     Item(ID_FILE_CLOSE, "Close"),
                     Item(ID_FILE_CLOSE_COMPACT, "Close && Compact"),
                     Item(ID_FILE_DELETE, "&Delete ..."),
                     Item(ID_FILE_MERGE, "&Merge ..."),
                     Popup("Merge", {Item(ID_FILE_MERGE_QZH, "&QZH file ..."), Item(ID_FILE_MERGE_SQL, "&SQL job ...")}),
                     Item(ID_FILE_IMPORT_TEXT, "&Import text file ...\tCtrl+T"),
                     Item(ID_FILE_IMPORT_QZH, "Import &QZH file ..."),
                     Item(ID_EXPORT_IMAGES, "&Export images ...\tShift+Ctrl+E"),
                     Item(ID_LOOKUP_SUBJECT, "Su&bject ...\tAlt+Shift+S"),
                     Item(ID_LOOKUP_IMAGE, "Ima&ge ...\tAlt+Shift+I"),
                     Separator(),
                     Item(ID_FILE_MRU_FILE1, "Recent files"),
                     Separator(),
                     Item(ID_FILE_SAVE, "&Save\tCtrl+S"),
                     Item(ID_FILE_SAVE_AS, "Save &as ..."),
                     Separator(),
                     Item(ID_FILE_PRINT_SETUP, "Print set&up"),
                     Item(ID_FILE_PRINT, "&Print\tCtrl+P"),
                     Separator(),
                     Item(ID_FILE_NOTES, "Notes &..."),
                     Item(ID_FILE_PROPERTIES, "P&roperties ..."),
                     Item(ID_FILE_IMAGE_PREVIEWS, "Image previews ..."),
                     Item(ID_ASPECT_RATIO_GUIDES, "Aspe&ct ratio guides ..."),
                     Item(ID_OPTIONS, "Options ..."),
                     Item(ID_COLOR_MANAGEMENT, "Color management ..."),
                     Item(ID_TEMPLATE_REPORT, "&Template report ..."),
                     Item(ID_WORKSPACES, "&Workspaces ..."),
                     Separator(),
                     Item(ID_APP_EXIT, "E&xit"),
                 });
    return menu;
}

// The keys that hold in every mode unless the mode's own table takes them: the job's file
// commands, the lookups, image export, text import and the six mode keys. The modes get copies
// through WithSharedKeys, so the designer's change of ids does not show up here.
const AcceleratorTable& SharedAccelerators()
{
    // The lambda is called on the spot, which lets the table be filled in a loop and still be
    // const.
    static const AcceleratorTable table = [] {
        AcceleratorTable keys;
        // std::pair deduces const char* for each key text whatever its length, so the entries have
        // one type and can stand in a braced list. The function keys match those shown in
        // ModeMenu, for example F5 for the Images mode and Shift+F4 for the Orders mode.
        // Ctrl+Shift+E is the one entry here that a built-in mode claims for itself, in the
        // designer.
        for (const auto& [key, id] : {std::pair{"Ctrl+N", ID_FILE_NEW}, std::pair{"Ctrl+O", ID_FILE_OPEN},
                                      std::pair{"Ctrl+P", ID_FILE_PRINT}, std::pair{"Ctrl+S", ID_FILE_SAVE},
                                      std::pair{"Alt+Shift+S", ID_LOOKUP_SUBJECT},
                                      std::pair{"Alt+Shift+I", ID_LOOKUP_IMAGE},
                                      std::pair{"Ctrl+Shift+E", ID_EXPORT_IMAGES},
                                      std::pair{"Ctrl+T", ID_FILE_IMPORT_TEXT},
                                      std::pair{"F10", ID_MODE_DESIGN}, std::pair{"F4", ID_MODE_DETAILS},
                                      std::pair{"Shift+F4", ID_MODE_ORDERS}, std::pair{"F5", ID_MODE_IMAGES},
                                      std::pair{"F6", ID_MODE_NAMES}, std::pair{"F7", ID_MODE_FORM}})
            keys.push_back({QKeySequence::fromString(QString::fromLatin1(key), QKeySequence::PortableText), id});
        return keys;
    }();
    return table;
}
