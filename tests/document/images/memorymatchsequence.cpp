#include "document/images/memorymatchsequence.h"

#include "document/images/matchevents.h"
#include "foundation/errors/myexception.h"
#include "foundation/events/eventbus.h"

#include <algorithm>
#include <stdexcept>

MemoryMatchSequence::MemoryMatchSequence(std::vector<MatchRecord>& matches, const CObjectID& at, EventSource* events)
    : m_matches(matches)
    , m_at(matches.size())
    , m_events(events)
{
    if (at.isEmpty())
        return;
    const auto found = std::find_if(matches.begin(), matches.end(),
                                    [&at](const MatchRecord& record) { return record.MatchID == at; });
    m_at = static_cast<std::size_t>(found - matches.begin());
}

bool MemoryMatchSequence::AtEnd() const
{
    return m_at == m_matches.size();
}

bool MemoryMatchSequence::AtFirst() const
{
    return m_at == 0;
}

// Stepping out of the list is a fault of the walk, so it fails loudly.
void MemoryMatchSequence::StepForward()
{
    if (AtEnd())
        throw std::logic_error("stepped past the end");
    ++m_at;
}

void MemoryMatchSequence::StepBack()
{
    if (AtFirst())
        throw std::logic_error("stepped before the first match");
    --m_at;
}

MatchRecord MemoryMatchSequence::Read()
{
    return m_matches.at(m_at);
}

void MemoryMatchSequence::StoreTarget(const MatchTarget& target)
{
    if (failAfterStores >= 0 && m_stores >= failAfterStores)
        throw CMyException(E_FAIL, "StoreTarget", __FILE__, __LINE__);
    ++m_stores;
    MatchRecord& record = m_matches.at(m_at);
    match::SetTarget(record, target);
    MatchChangedEvent changed(record.MatchID);
    FireMatchEvent(changed);
}

void MemoryMatchSequence::MakeMatchBefore(const MatchTarget& target)
{
    const CObjectID before = AtEnd() ? CObjectID() : m_matches[m_at].MatchID;
    const CObjectID id = QStringLiteral("X%1").arg(++m_made);
    m_matches.insert(m_matches.begin() + static_cast<std::ptrdiff_t>(m_at), match::NewRecord(id, target));
    MatchAddedEvent added(id, before);
    FireMatchEvent(added);
}

void MemoryMatchSequence::FireMatchEvent(Event& event)
{
    if (m_events)
        m_events->Fire(event);
}

void MemoryMatchSequence::EndMoving()
{
    ++endings;
}
