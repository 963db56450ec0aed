#include "foundation/events/eventbus.h"

#include "foundation/errors/capturedexception.h"
#include "foundation/foundationlog.h"

#include <algorithm>

namespace {

template <typename T>
typename std::vector<T*>::iterator FindFirst(std::vector<T*>& entries, const T* wanted)
{
    return std::find(entries.begin(), entries.end(), wanted);
}

} // namespace

EventSource::~EventSource()
{
    // Counted as a dispatch so that a sink disconnecting from within OnDisconnect empties
    // its entry rather than shifting the ones this loop is walking.
    ++m_depth;
    for (std::size_t i = 0; i < m_sinks.size(); ++i) {
        EventSink* sink = m_sinks[i];
        if (!sink)
            continue;
        sink->RemoveSource(this);
        m_sinks[i] = nullptr;
        ++m_emptyCount;
    }
    --m_depth;
}

void EventSource::Connect(EventSink* sink)
{
    if (!sink)
        return;
    m_sinks.push_back(sink);
    try {
        sink->m_sources.push_back(this);
    } catch (...) {
        m_sinks.pop_back();
        throw;
    }
    sink->OnConnect(this);
}

bool EventSource::Disconnect(EventSink* sink)
{
    if (!sink || FindFirst(m_sinks, sink) == m_sinks.end())
        return false;
    // The sink hears of it while its entry is still in place.
    sink->RemoveSource(this);
    const auto entry = FindFirst(m_sinks, sink);
    if (entry != m_sinks.end())
        DropEntry(entry);
    return true;
}

void EventSource::Fire(Event& event)
{
    ++m_depth;
    // The length is read again on every step: handlers may connect sinks, which are then
    // reached by this same dispatch.
    for (std::size_t i = 0; i < m_sinks.size(); ++i) {
        EventSink* sink = m_sinks[i];
        if (!sink)
            continue;
        try {
            sink->OnEvent(this, event);
        } catch (...) {
            // One failing sink must not keep the others from hearing of the change.
            qCWarning(lcFoundation).noquote() << "An event handler failed:" << DescribeCurrentException();
        }
    }
    if (--m_depth == 0 && m_emptyCount != 0)
        Compact();
}

void EventSource::DropEntry(std::vector<EventSink*>::iterator entry)
{
    if (m_depth > 0) {
        *entry = nullptr;
        ++m_emptyCount;
    } else {
        m_sinks.erase(entry);
    }
}

void EventSource::Compact()
{
    m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), nullptr), m_sinks.end());
    m_emptyCount = 0;
}

EventSink::~EventSink()
{
    // Only the base OnDisconnect is reachable here and it does nothing, so the sources are
    // left without calling it.
    while (!m_sources.empty()) {
        EventSource* source = m_sources.front();
        m_sources.erase(m_sources.begin());
        const auto entry = FindFirst(source->m_sinks, this);
        if (entry != source->m_sinks.end())
            source->DropEntry(entry);
    }
}

void EventSink::OnConnect(EventSource*) {}

void EventSink::OnDisconnect(EventSource*) {}

bool EventSink::OnEvent(EventSource*, Event&)
{
    return false;
}

bool EventSink::RemoveSource(EventSource* source)
{
    if (FindFirst(m_sources, source) == m_sources.end())
        return false;
    OnDisconnect(source);
    const auto own = FindFirst(m_sources, source);
    if (own != m_sources.end())
        m_sources.erase(own);
    return true;
}
