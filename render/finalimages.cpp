/*
 * Shares one state per document through a registry of weak pointers keyed by the document's
 * address. ForDocument finds or makes the state, and the destructor takes its expired entry out
 * again. A mode scope holds the state, puts one default mode in place of all its modes and
 * restores the saved ones at the end. The registry's lock guards the map of states, not the modes
 * inside a state.
 */
#include "render/finalimages.h"

#include <mutex>
#include <shared_mutex>
#include <utility>

namespace {

// The states by document. The registry never holds a state alive: the pages and scopes do.
struct Registry {
    std::shared_mutex lock;
    std::map<std::uintptr_t, std::weak_ptr<FinalImages>> states;
};

Registry& States()
{
    static Registry registry;
    return registry;
}

} // namespace

std::shared_ptr<FinalImages> FinalImages::ForDocument(const void* document)
{
    const auto key = reinterpret_cast<std::uintptr_t>(document);
    Registry& registry = States();
    {
        // A shared lock is enough to find a live state, so such lookups do not wait for one
        // another.
        const std::shared_lock<std::shared_mutex> reading(registry.lock);
        const auto found = registry.states.find(key);
        if (found != registry.states.end()) {
            if (std::shared_ptr<FinalImages> state = found->second.lock())
                return state;
        }
    }
    const std::unique_lock<std::shared_mutex> writing(registry.lock);
    // Searched again, because another thread may have registered a state between the two locks.
    const auto found = registry.states.find(key);
    if (found != registry.states.end()) {
        if (std::shared_ptr<FinalImages> state = found->second.lock())
            return state;
        // An expired entry has to go first, since emplace does not replace an existing key.
        registry.states.erase(found);
    }
    std::shared_ptr<FinalImages> state(new FinalImages(key));
    registry.states.emplace(key, state);
    return state;
}

FinalImages::FinalImages(std::uintptr_t key)
    : m_key(key)
{
}

FinalImages::~FinalImages()
{
    // A state made for the same document since this one's last holder let go is alive and
    // stays registered; only an entry that has expired is this one's.
    Registry& registry = States();
    const std::unique_lock<std::shared_mutex> writing(registry.lock);
    const auto found = registry.states.find(m_key);
    if (found != registry.states.end() && found->second.expired())
        registry.states.erase(found);
}

// With modes {0: kDrafts, 3: kFullImages}, kind 3 gives kFullImages and kind 5 falls back to
// kDrafts.
std::int32_t FinalImages::ModeFor(std::int32_t matchKind) const
{
    if (const auto own = m_modes.find(matchKind); own != m_modes.end())
        return own->second;
    const auto fallback = m_modes.find(0);
    return fallback != m_modes.end() ? fallback->second : kNoMode;
}

class FinalImageModeScope::Scope {
public:
    // m_saved is read through m_state, so m_state must stay declared before it.
    Scope(const void* document, std::int32_t mode)
        : m_state(FinalImages::ForDocument(document))
        , m_saved(m_state->GetModes())
    {
        // Replaces the whole map, so kinds with an entry of their own also fall back to this mode
        // while the scope lasts.
        m_state->SetModes({{0, mode}});
    }
    ~Scope() { m_state->SetModes(std::move(m_saved)); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    std::shared_ptr<FinalImages> m_state;
    FinalImages::Modes m_saved;
};

FinalImageModeScope::FinalImageModeScope(const void* document, std::int32_t mode)
    : m_scope(std::make_shared<Scope>(document, mode))
{
}
