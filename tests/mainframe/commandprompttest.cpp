#include "modemenuwalk.h"

#include "mainframe/menubuilding.h"

#include "resources/bitmapresource.h"
#include "resources/stringtable.h"
#include "shell/childframe.h"
#include "shell/commandtarget.h"
#include "shell/controls/alphatoolbar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <set>

namespace {

// The commands offered without a prompt: no status text and no tool tip is given for them.
const std::set<unsigned int> kWithoutPrompt = {
    // The recent-file entry, which stands for the list of recent jobs.
    57616,
    // The file and settings commands of the File menu.
    32808, 32824, 32825, 32826, 32842, 32843, 34925, 35255, 35422, 57665,
    // The modes and the help.
    33201, 33202, 33203, 33208, 33209, 35212, 34702, 34703, 57664,
    // The Details mode's commands beside the ones with prompts.
    32815, 33507, 34011, 34012, 34013, 34014, 35448, 35449, 35451, 35452,
    // The Images mode: the correction bar's fields, the film scanner, the primary image, face
    // recognition and its lines, the layers from a field, the chroma-key steps, the tool bar's
    // arrangement buttons.
    32800, 32801, 32802, 32803, 32804, 32805, 32806, 32807, 32816, 32817, 33000, 33902, 33032, 33033, 35320,
    35321, 35337, 35338, 35339, 35340, 33012, 33013, 33014, 33015,
    // The Names mode: adding a row, the group images it does not show one by one, the automatic
    // references, the spare tool-bar button.
    33804, 33806, 33807, 33819, 33901,
    // The Form pages mode's version removal.
    33905,
    // The Template designer's file, edit, layout, element, effect and version toggles.
    33605, 33606, 33607, 33608, 33645, 33661, 57632, 33614, 33615, 33616, 33617, 33664, 33665, 33666, 33667, 33668,
    33669, 33670, 33671, 33672, 33673, 33631, 33641, 33642, 33643, 33644, 33609, 33610, 33611, 33612, 33613, 33624,
    33651, 33652, 33653, 33657, 33628, 33629, 33630, 33633, 33636, 34720, 34721, 34722, 34904, 34908, 34912,
};

// What a command offered at the place lacks; empty when its prompt is complete and shown.
QString Missing(const QAction& item, const QString& place)
{
    const unsigned int id = CommandIdOf(&item);
    if (kWithoutPrompt.count(id))
        return {};
    const QString prompt = LoadStringResource(id);
    const QString what = QStringLiteral("%1: %2 \"%3\"").arg(place).arg(id).arg(item.text());
    const QString status = prompt.section(u'\n', 0, 0);
    const QString tip = prompt.section(u'\n', 1);
    if (status.isEmpty() && tip.isEmpty())
        return what + QStringLiteral(" has no prompt");
    if (item.statusTip() != status || (!tip.isEmpty() && item.toolTip() != tip))
        return what + QStringLiteral(" does not show its prompt");
    return {};
}

TEST(CommandPrompts, EveryMenuCommandOfEveryModeShowsItsStatusTextAndToolTip)
{
    QStringList missing;
    for (const ModeMenus& mode : EveryModesMenuBars()) {
        ForEachMenu(*mode.bar, [&](const QString& path, const QMenu& menu) {
            for (const QAction* item : CommandItems(menu)) {
                if (const QString lack = Missing(*item, mode.name + QStringLiteral(": ") + path); !lack.isEmpty())
                    missing.append(lack);
            }
        });
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " commands:\n" << missing.join(u'\n').toStdString();
}

// A pane that makes the tool bars the panes make.
class ToolBarFrame : public CChildFrame {
public:
    CAlphaToolBar* Make(int resource) { return CreateCommandToolBar(resource, QStringLiteral("bar%1").arg(resource)); }
};

TEST(CommandPrompts, EveryButtonOfEveryToolBarShowsItsStatusTextAndToolTip)
{
    const struct {
        const char* name;
        int resource;
    } bars[] = {
        {"Details", IDR_DETAILSTOOLS},           {"Images", IDR_GROUP_IMAGES_TOOLS},
        {"Images view", IDR_IMAGESTOOLS},        {"Names", IDR_GROUP_NAMES_TOOLS},
        {"Form pages", IDR_GROUP_FORM_TOOLS},    {"Designer tools", IDR_DESIGN_TOOLS},
        {"Designer components", IDR_DESIGN_COMPONENTS}, {"Designer files", IDR_DESIGN_MAIN},
        {"Designer versions", IDR_DESIGN_VERSIONS},     {"Designer layout", IDR_DESIGN_LAYOUT},
    };
    QStringList missing;
    for (const auto& bar : bars) {
        ToolBarFrame frame;
        const CAlphaToolBar* made = frame.Make(bar.resource);
        ASSERT_NE(made, nullptr) << bar.name;
        for (const QAction* button : made->actions()) {
            if (button->isSeparator())
                continue;
            if (const QString lack = Missing(*button, QString::fromLatin1(bar.name)); !lack.isEmpty())
                missing.append(lack);
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " buttons:\n" << missing.join(u'\n').toStdString();
}

} // namespace
