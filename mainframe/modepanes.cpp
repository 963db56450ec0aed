/*
 * Keeps a fixed table of the modes that have a pane and a map of factories that can be replaced at
 * run time. CreateModePane checks the table first, then the map, and falls back to a pane showing
 * the mode's name. Registrations form a chain, each one holding the factory it displaced, so they
 * must end in the reverse order of their making.
 */
#include "mainframe/modepanes.h"

#include "mainframe/menuresources.h"

#include <QLabel>

#include <map>
#include <utility>

namespace {

struct ModeInfo {
    int mode;
    unsigned int menuId;
    const char* name;
};

constexpr ModeInfo kModes[] = {
    {kModeDetails, IDR_DETAILS, "Details"},          {kModeImages, IDR_GROUP_IMAGES, "Images"},
    {kModeNames, IDR_GROUP_NAMES, "Names"},          {kModeForm, IDR_GROUP_FORM, "Form pages"},
    {kModeDesign, IDR_DESIGN, "Template designer"},
};

const ModeInfo* FindMode(int mode)
{
    for (const ModeInfo& info : kModes) {
        if (info.mode == mode)
            return &info;
    }
    return nullptr;
}

// The map is created on first use, so a registration made during static initialisation already
// finds it constructed.
std::map<int, ModePaneFactory>& Factories()
{
    static std::map<int, ModePaneFactory> factories;
    return factories;
}

} // namespace

QString ModeName(int mode)
{
    const ModeInfo* info = FindMode(mode);
    return info ? QString::fromLatin1(info->name) : QString();
}

unsigned int ModeMenuId(int mode)
{
    const ModeInfo* info = FindMode(mode);
    return info ? info->menuId : 0;
}

ModePaneRegistration::ModePaneRegistration(int mode, ModePaneFactory create)
    : m_mode(mode)
{
    // operator[] adds an empty factory for a mode not yet registered, so the first registration
    // keeps an empty m_previous.
    ModePaneFactory& slot = Factories()[mode];
    m_previous = std::exchange(slot, std::move(create));
}

ModePaneRegistration::~ModePaneRegistration()
{
    // An empty m_previous means nothing was registered before, so the entry is erased rather than
    // left behind without a factory.
    auto& factories = Factories();
    if (m_previous)
        factories[m_mode] = std::move(m_previous);
    else
        factories.erase(m_mode);
}

std::unique_ptr<CChildFrame> CreateModePane(int mode, CTheDocument* document)
{
    // The table decides before the map does: mode 2 gives null even if a factory was registered
    // for it.
    if (!FindMode(mode))
        return nullptr;
    const auto& factories = Factories();
    // An entry holding an empty factory counts as none; calling it would throw
    // std::bad_function_call.
    if (const auto it = factories.find(mode); it != factories.end() && it->second)
        return it->second(document);
    return std::make_unique<CEmptyModePane>(mode);
}

CEmptyModePane::CEmptyModePane(int mode)
    : m_mode(mode)
{
    auto* name = new QLabel(ModeName(mode), this);
    name->setAlignment(Qt::AlignCenter);
    setCentralWidget(name);
}

unsigned int CEmptyModePane::GetMenuId() const
{
    return ModeMenuId(m_mode);
}
