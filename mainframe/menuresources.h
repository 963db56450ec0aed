#pragma once

#include <QKeySequence>
#include <QString>

#include <memory>
#include <vector>

// The program's menus and accelerator tables, found by resource number as the frames load
// them. The shell holds the menus it owns itself (the Mode and Help menus, the File menu
// every mode's menu bar opens with) and, for each mode, a menu bar and table of the keys
// every mode shares; the subsystem that builds a mode's pane registers that mode's full
// resources in their place.

// One item of a menu: a command (id and text), a popup (text and items) or a separator
// (neither). Texts keep the key name after a tab ("&Details\tF4").
struct MenuItemDef {
    unsigned int id = 0;
    QString text;
    std::vector<MenuItemDef> items;

    bool IsSeparator() const { return id == 0 && text.isEmpty(); }
    bool IsPopup() const { return id == 0 && !text.isEmpty(); }
};

// A menu resource: its popups, left to right.
using MenuResource = std::vector<MenuItemDef>;

struct AcceleratorEntry {
    QKeySequence key;
    unsigned int id;
};
using AcceleratorTable = std::vector<AcceleratorEntry>;

// Resource numbers of the menus and tables.
enum MenuResourceId : unsigned int {
    IDR_MODE_MENU = 501,
    IDR_HELP_MENU = 502,
    IDR_DETAILS = 510,
    IDR_GROUP_IMAGES = 511,
    IDR_DESIGN = 512,
    IDR_GROUP_NAMES = 596,
    IDR_GROUP_FORM = 601,
    IDR_CHROMA_KEY_MENU = 776,
};

// The menu and the accelerator table of the number; null when the program has none.
const MenuResource* LoadMenuResource(unsigned int id);
const AcceleratorTable* LoadAcceleratorResource(unsigned int id);

// Puts a menu and a table under the number for as long as the object lives; what was there
// before is in force again when it ends. Registrations of one number end in the reverse
// order of their making. User-interface thread only.
class MenuResourceRegistration {
public:
    MenuResourceRegistration(unsigned int id, MenuResource menu, AcceleratorTable accelerators);
    ~MenuResourceRegistration();
    MenuResourceRegistration(const MenuResourceRegistration&) = delete;
    MenuResourceRegistration& operator=(const MenuResourceRegistration&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};

// The File popup of every mode's menu bar.
const MenuItemDef& SharedFileMenu();
// The keys of every mode's accelerator table: the mode keys and the job's file keys.
const AcceleratorTable& SharedAccelerators();
