#include "foundation/records/itemrelationships.h"

#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"

#include <cstdint>

namespace {

constexpr std::uint16_t kSchema = 0x0100;

// Keys of the id ordering: "7" and "007" are one folder, as the maps take them.
bool SameKey(const CObjectID& left, const CObjectID& right)
{
    return !(left < right) && !(right < left);
}

} // namespace

void CItemRelationships::SetRelationship(const CObjectID& subject, const CObjectID& folder,
                                         const std::optional<QString>& text)
{
    Texts& texts = m_folders[folder];
    const auto it = texts.find(subject);
    if (it != texts.end()) {
        if (text)
            it->second = *text;
        return;
    }
    Relate(subject, folder, texts, text.value_or(QString()));
}

bool CItemRelationships::IsRelated(const CObjectID& subject, const CObjectID& folder) const
{
    const auto it = m_folders.find(folder);
    return it != m_folders.end() && it->second.count(subject) != 0;
}

const QString& CItemRelationships::GetRelationship(const CObjectID& subject, const CObjectID& folder) const
{
    const auto it = m_folders.find(folder);
    if (it != m_folders.end()) {
        const auto relation = it->second.find(subject);
        if (relation != it->second.end())
            return relation->second;
    }
    throw CMyException(E_INVALIDARG, "E_INVALIDARG", __FILE__, __LINE__);
}

std::vector<CObjectID> CItemRelationships::GetRelated(const CObjectID& folder) const
{
    std::vector<CObjectID> subjects;
    const auto it = m_folders.find(folder);
    if (it != m_folders.end()) {
        for (const auto& [subject, text] : it->second)
            subjects.push_back(subject);
    }
    return subjects;
}

std::vector<CObjectID> CItemRelationships::GetRelatedTo(const CObjectID& subject) const
{
    std::vector<CObjectID> folders;
    auto [it, end] = m_subjects.equal_range(subject);
    for (; it != end; ++it)
        folders.push_back(it->second);
    return folders;
}

void CItemRelationships::Unrelate(const CObjectID& subject, const CObjectID& folder)
{
    const auto it = m_folders.find(folder);
    if (it == m_folders.end() || it->second.erase(subject) == 0)
        return;
    RemoveReverse(subject, folder);
}

void CItemRelationships::RemoveAll(const CObjectID& folder)
{
    const auto it = m_folders.find(folder);
    if (it == m_folders.end())
        return;
    for (const auto& [subject, text] : it->second)
        RemoveReverse(subject, folder);
    m_folders.erase(it);
}

void CItemRelationships::RemoveSubject(const CObjectID& subject)
{
    auto [it, end] = m_subjects.equal_range(subject);
    for (; it != end; ++it) {
        const auto folder = m_folders.find(it->second);
        if (folder != m_folders.end())
            folder->second.erase(subject);
    }
    m_subjects.erase(subject);
}

std::vector<CObjectID> CItemRelationships::Subjects() const
{
    std::vector<CObjectID> subjects;
    subjects.reserve(m_subjects.size());
    for (const auto& [subject, folder] : m_subjects)
        subjects.push_back(subject);
    return subjects;
}

void CItemRelationships::Clear()
{
    m_folders.clear();
    m_subjects.clear();
}

void CItemRelationships::Relate(const CObjectID& subject, const CObjectID& folder, Texts& texts,
                                const QString& text)
{
    texts.emplace(subject, text);
    m_subjects.emplace(subject, folder);
}

void CItemRelationships::RemoveReverse(const CObjectID& subject, const CObjectID& folder)
{
    auto [it, end] = m_subjects.equal_range(subject);
    for (; it != end; ++it) {
        if (SameKey(it->second, folder)) {
            m_subjects.erase(it);
            return;
        }
    }
}

void CItemRelationships::Read(Archive& archive, CItemRelationships& table)
{
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(__FILE__, __LINE__);
    table.Clear();
    std::int32_t folders = 0;
    archive.Read32(folders);
    for (std::int32_t f = 0; f < folders; ++f) {
        CObjectID folder;
        CObjectID::Read(archive, folder);
        Texts& texts = table.m_folders[folder];
        std::int32_t count = 0;
        archive.Read32(count);
        for (std::int32_t r = 0; r < count; ++r) {
            CObjectID subject;
            QString text;
            CObjectID::Read(archive, subject);
            archive.ReadString(text);
            const auto it = texts.find(subject);
            if (it != texts.end())
                it->second = text;
            else
                table.Relate(subject, folder, texts, text);
        }
    }
}

void CItemRelationships::Write(Archive& archive, const CItemRelationships& table)
{
    archive.WriteWord(kSchema);
    archive.Write32(static_cast<std::uint32_t>(table.m_folders.size()));
    for (const auto& [folder, texts] : table.m_folders) {
        CObjectID::Write(archive, folder);
        archive.Write32(static_cast<std::uint32_t>(texts.size()));
        for (const auto& [subject, text] : texts) {
            CObjectID::Write(archive, subject);
            archive.WriteString(text);
        }
    }
}
