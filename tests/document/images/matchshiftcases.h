#pragma once

#include "document/images/matchtarget.h"
#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

class CTheDocumentImpl;
class MatchSequence;

// The shifts of matches along a sequence as cases any back end can run. A sequence is
// written as names with targets: "A:S1 B:S2(L) C:- D:family4", where "-" is unmatched,
// "S..." a subject, "folder..." a folder, "family..." a family and "'...'" a free text (the
// token is the object id), and "(L)", "(P)" or "(LP)" add the lock and the primary flag. A
// match the shift makes reads "X". Events are written "Moving Changed:A Added:X@B Moved",
// "Added:X@" being a match added at the end.

// RunShift keeps its table of functions in this order.
enum class ShiftOperation {
    CanShiftMatchesUp,
    CanShiftMatchRunUp,
    CanShiftMatchesDown,
    CanShiftMatchRunDown,
    ShiftMatchesUp,
    ShiftMatchRunUp,
    ShiftMatchesDown,
    ShiftMatchRunDown,
};

struct ShiftCase {
    const char* name;
    const char* before;
    ShiftOperation operation;
    const char* at; // a name; empty for the empty id
    bool result;
    const char* after;
    const char* events;
};

const std::vector<ShiftCase>& ShiftCases();

struct WrittenMatch {
    QString name;
    MatchTarget target;
    std::uint32_t flags = 0;
};

std::vector<WrittenMatch> ParseSequence(const char* text);
QString WriteSequence(const std::vector<WrittenMatch>& matches);

bool RunShift(MatchSequence& sequence, ShiftOperation operation);
bool RunShift(CTheDocumentImpl& backEnd, ShiftOperation operation, const CObjectID& at);

// Writes the match events it receives ("Changed:A", "MatchedWith:A", "Unmatching:A",
// "Removed:A", "Added:A@B", "Moving", "Moved"); ids it has no name for read "X". Other events
// are left out.
class MatchEventLog : public EventSink {
public:
    bool OnEvent(EventSource* source, Event& event) override;
    QString Text() const { return lines.join(u' '); }

    std::map<CObjectID, QString> names;
    QStringList lines;

private:
    QString NameOf(const CObjectID& id) const;
};
