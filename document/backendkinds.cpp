/*
 * Maps document kinds to back-end classes and factories in one process-wide registry. Registration
 * objects put entries in and, when destroyed, restore what they displaced. CreateBackEnd goes from
 * a kind to a new object; KindOfBackEnd goes from an object's class back to its kind.
 */
#include "document/backendkinds.h"

#include "document/thedocumentimpl.h"

#include <map>
#include <optional>
#include <typeinfo>
#include <utility>

namespace {

struct BackEndType {
    std::type_index type;
    BackEndFactory create;
};

std::map<DocumentKind, BackEndType>& Registry()
{
    // Built on the first call, so a registration made during static initialisation finds it ready.
    static std::map<DocumentKind, BackEndType> registry;
    return registry;
}

} // namespace

struct BackEndRegistration::Saved {
    DocumentKind kind;
    std::optional<BackEndType> previous;
};

BackEndRegistration::BackEndRegistration(DocumentKind kind, std::type_index type, BackEndFactory create)
    : m_saved(std::make_unique<Saved>(Saved{kind, std::nullopt}))
{
    auto& registry = Registry();
    if (const auto it = registry.find(kind); it != registry.end())
        m_saved->previous = std::move(it->second);
    registry.insert_or_assign(kind, BackEndType{type, std::move(create)});
}

BackEndRegistration::~BackEndRegistration()
{
    auto& registry = Registry();
    // This relies on the reverse order of ending: with A registered, then B, ending A first would
    // erase B's entry, and ending B would then put A's back.
    if (m_saved->previous)
        registry.insert_or_assign(m_saved->kind, std::move(*m_saved->previous));
    else
        registry.erase(m_saved->kind);
}

DocumentKind DefaultKindOfJobTypes(std::int32_t jobTypes)
{
    switch (jobTypes) {
    case 0:
    case 2:
        return kSqlBackEnd;
    case 1:
    case 3:
        return kJobFileBackEnd;
    default:
        return kNoBackEnd;
    }
}

std::shared_ptr<CTheDocumentImpl> CreateBackEnd(DocumentKind kind, CTheDocument& document)
{
    const auto& registry = Registry();
    const auto it = registry.find(kind);
    if (it == registry.end() || !it->second.create)
        return nullptr;
    return it->second.create(document);
}

DocumentKind KindOfBackEnd(const CTheDocumentImpl* backEnd)
{
    if (!backEnd)
        return kNoBackEnd;
    // Dereferencing yields the object's dynamic class, so an object of a class derived from a
    // registered one matches no entry.
    const std::type_index type(typeid(*backEnd));
    for (const auto& [kind, entry] : Registry()) {
        if (entry.type == type)
            return kind;
    }
    return kNoBackEnd;
}
