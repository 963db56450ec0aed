#include "document/details/detailsfields.h"

#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::uint16_t kSchema = 0x0100;
constexpr char kSourceName[] = "detailsfields";

[[noreturn]] void ThrowInvalidArg(int line)
{
    throw CMyException(E_INVALIDARG, "E_INVALIDARG", kSourceName, line);
}

void CheckSchema(Archive& archive)
{
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(__FILE__, __LINE__);
}

bool SameDefinition(const DetailFieldDef& left, const DetailFieldDef& right)
{
    return left.Scope == right.Scope && left.Id == right.Id && left.Name == right.Name
        && left.Type == right.Type && left.FirstText == right.FirstText
        && left.SecondText == right.SecondText && left.Special == right.Special;
}

template <typename Map, typename Key>
const DetailFieldDef* Find(const Map& index, const Key& key)
{
    const auto it = index.find(key);
    return it != index.end() ? it->second : nullptr;
}

// The definition of the key; a key without one throws.
template <typename Map, typename Key>
const DetailFieldDef& Require(const Map& index, const Key& key, int line)
{
    const DetailFieldDef* definition = Find(index, key);
    if (!definition)
        ThrowInvalidArg(line);
    return *definition;
}

} // namespace

// The definitions own their records at fixed addresses so that the three indexes can point
// at them. The id index keeps the first definition added under each id, which is not always
// the first one in the sequence after removals, so a copy carries the indexes over instead of
// rebuilding them from the sequence.
struct DetailFields::Data {
    Data() = default;
    Data(const Data& other);
    Data& operator=(const Data&) = delete;

    // Erases the index entries that point at the definition. Only those: the id index may
    // name another definition with the same id.
    void Unindex(const DetailFieldDef& definition);

    std::vector<std::unique_ptr<DetailFieldDef>> definitions;
    std::map<CObjectID, const DetailFieldDef*> byId;
    std::map<QString, const DetailFieldDef*> byName;
    std::map<std::uint32_t, const DetailFieldDef*> bySpecial;
};

DetailFields::Data::Data(const Data& other)
{
    std::unordered_map<const DetailFieldDef*, const DetailFieldDef*> copyOf;
    definitions.reserve(other.definitions.size());
    for (const auto& definition : other.definitions) {
        definitions.push_back(std::make_unique<DetailFieldDef>(*definition));
        copyOf.emplace(definition.get(), definitions.back().get());
    }
    const auto carryOver = [&copyOf](const auto& from, auto& to) {
        for (const auto& [key, definition] : from)
            to.emplace_hint(to.end(), key, copyOf.at(definition));
    };
    carryOver(other.byId, byId);
    carryOver(other.byName, byName);
    carryOver(other.bySpecial, bySpecial);
}

static_assert(sizeof(DetailFields) == sizeof(void*), "a list is passed around as one pointer");

void DetailFields::Data::Unindex(const DetailFieldDef& definition)
{
    const auto eraseIfOwn = [&definition](auto& index, const auto& key) {
        const auto it = index.find(key);
        if (it != index.end() && it->second == &definition)
            index.erase(it);
    };
    eraseIfOwn(byId, definition.Id);
    eraseIfOwn(byName, definition.Name.toUpper());
    if (definition.Special != DetailSpecialNone)
        eraseIfOwn(bySpecial, definition.Special);
}

DetailFields::DetailFields() = default;
DetailFields::DetailFields(const DetailFields& other) noexcept = default;
DetailFields& DetailFields::operator=(const DetailFields& other) noexcept = default;
DetailFields::~DetailFields() = default;

int DetailFields::GetCount() const
{
    return static_cast<int>(m_data->definitions.size());
}

const DetailFieldDef& DetailFields::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("invalid vector<T> subscript");
    return *m_data->definitions[static_cast<std::size_t>(index)];
}

bool DetailFields::ContainsId(const CObjectID& id) const
{
    return m_data->byId.contains(id);
}

bool DetailFields::ContainsName(const QString& name) const
{
    return m_data->byName.contains(name.toUpper());
}

bool DetailFields::ContainsSpecial(std::uint32_t special) const
{
    return m_data->bySpecial.contains(special);
}

const DetailFieldDef& DetailFields::GetById(const CObjectID& id) const
{
    return Require(m_data->byId, id, __LINE__);
}

const DetailFieldDef& DetailFields::GetByName(const QString& name) const
{
    return Require(m_data->byName, name.toUpper(), __LINE__);
}

const DetailFieldDef& DetailFields::GetBySpecial(std::uint32_t special) const
{
    return Require(m_data->bySpecial, special, __LINE__);
}

void DetailFields::Add(const DetailFieldDef& definition)
{
    const QString upperName = definition.Name.toUpper();
    if (m_data->byName.contains(upperName))
        ThrowInvalidArg(__LINE__);
    if (definition.Special != DetailSpecialNone && m_data->bySpecial.contains(definition.Special))
        ThrowInvalidArg(__LINE__);

    Detach();
    Data& data = *m_data;
    data.definitions.push_back(std::make_unique<DetailFieldDef>(definition));
    const DetailFieldDef* const stored = data.definitions.back().get();
    try {
        data.byId.try_emplace(stored->Id, stored);
        data.byName.emplace(upperName, stored);
        if (stored->Special != DetailSpecialNone)
            data.bySpecial.emplace(stored->Special, stored);
    } catch (...) {
        // Out of memory half-way: a failed addition leaves the list as it was.
        data.Unindex(*stored);
        data.definitions.pop_back();
        throw;
    }
}

DetailFields DetailFields::WithField(const DetailFieldDef& definition) const
{
    DetailFields result(*this);
    if (!ContainsName(definition.Name)
        && (definition.Special == DetailSpecialNone || !ContainsSpecial(definition.Special)))
        result.Add(definition);
    return result;
}

DetailFields& DetailFields::Merge(const DetailFields& other)
{
    // Holding a share keeps the other list's definitions alive and unchanged while this one
    // changes, which also covers merging a list into itself.
    const DetailFields source(other);
    for (const auto& definition : source.m_data->definitions) {
        if (const DetailFieldDef* sameId = Find(m_data->byId, definition->Id))
            RemoveDefinition(sameId);
        if (const DetailFieldDef* sameName = Find(m_data->byName, definition->Name.toUpper()))
            RemoveDefinition(sameName);
        Add(*definition);
    }
    return *this;
}

void DetailFields::RemoveById(const CObjectID& id)
{
    RemoveDefinition(&Require(m_data->byId, id, __LINE__));
}

void DetailFields::RemoveDefinition(const DetailFieldDef* definition)
{
    // The definition is found again in the private body: detaching may have copied it.
    const auto position = std::find_if(m_data->definitions.begin(), m_data->definitions.end(),
                                       [definition](const auto& d) { return d.get() == definition; });
    const std::size_t offset = static_cast<std::size_t>(position - m_data->definitions.begin());
    Detach();
    Data& data = *m_data;
    const auto owned = data.definitions.begin() + static_cast<std::ptrdiff_t>(offset);
    data.Unindex(**owned);
    data.definitions.erase(owned);
}

void DetailFields::Clear()
{
    *this = DetailFields();
}

void DetailFields::Detach()
{
    m_data.Detach();
}

bool DetailFields::operator==(const DetailFields& other) const
{
    if (m_data.SharesBodyWith(other.m_data))
        return true;
    return std::equal(m_data->definitions.begin(), m_data->definitions.end(),
                      other.m_data->definitions.begin(), other.m_data->definitions.end(),
                      [](const auto& left, const auto& right) { return SameDefinition(*left, *right); });
}

Archive& ReadDetailFields(Archive& archive, DetailFields& fields)
{
    CheckSchema(archive);
    fields.Clear();
    std::uint32_t count = 0;
    archive.Read32(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        CheckSchema(archive);
        DetailFieldDef definition;
        definition.Scope = DetailScopeJob;
        CObjectID::Read(archive, definition.Id);
        archive.ReadString(definition.Name);
        archive.Read32(definition.Type);
        archive.ReadString(definition.FirstText);
        archive.ReadString(definition.SecondText);
        archive.Read32(definition.Special);
        // A name or a special kind defined twice is damage: the list cannot hold it.
        if (fields.ContainsName(definition.Name)
            || (definition.Special != DetailSpecialNone && fields.ContainsSpecial(definition.Special)))
            throw Archive::Exception("Bad record", __FILE__, __LINE__);
        fields.Add(definition);
    }
    return archive;
}

DetailFieldDef GetFieldDefOrDefault(const DetailFields& owner, const CObjectID& id)
{
    if (owner.ContainsId(id))
        return owner.GetById(id);
    DetailFieldDef missing;
    missing.Scope = DetailScopeJob;
    return missing;
}

Archive& WriteDetailFields(Archive& archive, const DetailFields& fields)
{
    archive.WriteWord(kSchema);
    archive.Write32(static_cast<std::uint32_t>(fields.GetCount()));
    for (int i = 0; i < fields.GetCount(); ++i) {
        const DetailFieldDef& definition = fields.GetAt(i);
        archive.WriteWord(kSchema);
        CObjectID::Write(archive, definition.Id);
        archive.WriteString(definition.Name);
        archive.Write32(definition.Type);
        archive.WriteString(definition.FirstText);
        archive.WriteString(definition.SecondText);
        archive.Write32(definition.Special);
    }
    return archive;
}
