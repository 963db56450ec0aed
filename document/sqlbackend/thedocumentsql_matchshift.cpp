// Shifting matches along the individual images of an SQL job: the shared shifts walk the
// positions of the individual images' list. The records they change stay in the cache until
// the shift has ended, are then announced in the order they changed, and reach the database
// at the next idle tick, so that moving many targets costs no statement per match.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imagecolorsettings.h"
#include "document/images/matchevents.h"
#include "document/images/matchsequence.h"
#include "document/images/matchshift.h"
#include "document/images/matchtarget.h"
#include "document/images/newimagedata.h"

#include <stdexcept>
#include <vector>

namespace {

constexpr std::int32_t kIndividualSet = -2;

} // namespace

class CTheDocumentSQL::SqlMatchSequence final : public MatchSequence {
public:
    SqlMatchSequence(CTheDocumentSQL& backEnd, std::int32_t position)
        : m_backEnd(backEnd)
        , m_position(position)
    {
    }

    bool AtEnd() const override { return m_position >= Count(); }
    bool AtFirst() const override { return m_position == 0; }
    void StepForward() override { ++m_position; }
    void StepBack() override { --m_position; }

    MatchRecord Read() override { return m_backEnd.GetMatchRecord(Current()); }

    void StoreTarget(const MatchTarget& target) override
    {
        const CObjectID image = Current();
        MatchRecord record = m_backEnd.GetMatchRecord(image);
        match::SetTarget(record, target);
        m_backEnd.SetMatchRecord(image, record);
        m_changed.push_back(image);
    }

    void MakeMatchBefore(const MatchTarget& target) override
    {
        // The new blank image is announced by its own image events, not by a match event.
        const CObjectID image = m_backEnd.InsertImage(
            kIndividualSet, AtEnd() ? -1 : m_position, NewImageData(), 0, ImageColorSettings());
        m_backEnd.SetMatchRecord(image, match::NewRecord(image, target));
        // The cursor stays on the match it was on, one place later now.
        ++m_position;
    }

    void FireMatchEvent(Event& event) override { m_backEnd.FireEvent(event); }

    void BeginMoving() override { m_backEnd.m_deferMatchWrites = true; }

    void EndMoving() override
    {
        m_backEnd.m_deferMatchWrites = false;
        for (const CObjectID& image : m_changed) {
            MatchChangedEvent changed(image);
            m_backEnd.FireEvent(changed);
        }
        m_backEnd.ScheduleIdleWork();
    }

    // What moved before an error is announced and scheduled for writing first, then the
    // error reaches the caller.
    ErrorPolicy MovingErrors() const override { return ErrorPolicy::PassOn; }

private:
    std::int32_t Count() const
    {
        return static_cast<std::int32_t>(m_backEnd.GetImageIdList(kIndividualSet).Ids.size());
    }
    CObjectID Current() const
    {
        return m_backEnd.GetImageIdList(kIndividualSet).Ids.at(static_cast<std::size_t>(m_position));
    }

    CTheDocumentSQL& m_backEnd;
    std::int32_t m_position;
    std::vector<CObjectID> m_changed;
};

std::int32_t CTheDocumentSQL::MatchPosition(const CObjectID& match)
{
    const SqlImageIdList& individual = GetImageIdList(kIndividualSet);
    if (match.isEmpty())
        return static_cast<std::int32_t>(individual.Ids.size());
    const auto found = individual.IndexOf.find(match);
    return found == individual.IndexOf.end() ? -1 : found->second;
}

bool CTheDocumentSQL::RunMatchShift(const CObjectID& match, bool (*shift)(MatchSequence&))
{
    const std::int32_t position = MatchPosition(match);
    if (position < 0)
        throw std::out_of_range("the match is not an individual image");
    SqlMatchSequence sequence(*this, position);
    return shift(sequence);
}

bool CTheDocumentSQL::CanShiftMatchesUp(const CObjectID& match)
{
    return RunMatchShift(match, &matchshift::CanShiftMatchesUp);
}

bool CTheDocumentSQL::CanShiftMatchRunUp(const CObjectID& match)
{
    return RunMatchShift(match, &matchshift::CanShiftMatchRunUp);
}

bool CTheDocumentSQL::CanShiftMatchesDown(const CObjectID& match)
{
    return MatchPosition(match) >= 0 && RunMatchShift(match, &matchshift::CanShiftMatchesDown);
}

bool CTheDocumentSQL::CanShiftMatchRunDown(const CObjectID& match)
{
    return RunMatchShift(match, &matchshift::CanShiftMatchRunDown);
}

bool CTheDocumentSQL::ShiftMatchesUp(const CObjectID& match)
{
    return RunMatchShift(match, &matchshift::ShiftMatchesUp);
}

bool CTheDocumentSQL::ShiftMatchRunUp(const CObjectID& match)
{
    return RunMatchShift(match, &matchshift::ShiftMatchRunUp);
}

bool CTheDocumentSQL::ShiftMatchesDown(const CObjectID& match)
{
    return MatchPosition(match) >= 0 && RunMatchShift(match, &matchshift::ShiftMatchesDown);
}

bool CTheDocumentSQL::ShiftMatchRunDown(const CObjectID& match)
{
    return RunMatchShift(match, &matchshift::ShiftMatchRunDown);
}
