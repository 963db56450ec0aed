/*
 * Holds the cases for shifting matches in a compact text notation, with the helpers to run them
 * and to write the outcome in the same notation. ParseSequence turns a text such as A:S1(L) B:-
 * into matches, and WriteSequence turns matches back into text. The two RunShift overloads apply
 * the same operation either to a sequence or to a back end, so one table can serve both.
 * MatchEventLog writes the events it receives as short words that can be compared with a case's
 * expected events.
 */
#include "document/images/matchshiftcases.h"

#include "document/images/matchevents.h"
#include "document/images/matchshift.h"
#include "document/thedocumentimpl.h"

#include <cstddef>
#include <stdexcept>

namespace {

using Op = ShiftOperation;

// The prefix picks the kind, and the whole token, prefix included, becomes the object's id:
// folder2 is a folder with the id folder2. That lets WriteTarget give the token back from the id
// alone. An unknown token throws, so a slip in a case does not pass as an unmatched target.
MatchTarget ParseTarget(const QString& token)
{
    if (token == u'-')
        return MatchTarget();
    // The size check refuses a lone quote, which would count as both the opening and the closing
    // one. For 'smile', 7 characters, the 5 from index 1 on are taken.
    if (token.startsWith(u'\'') && token.endsWith(u'\'') && token.size() >= 2)
        return MatchTarget::FreeText(token.mid(1, token.size() - 2));
    if (token.startsWith(QLatin1String("folder")))
        return MatchTarget::Folder(token);
    if (token.startsWith(QLatin1String("family")))
        return MatchTarget::Family(token);
    if (token.startsWith(u'S'))
        return MatchTarget::Subject(token);
    throw std::invalid_argument("unknown target " + token.toStdString());
}

// The reverse of ParseTarget. Kinds other than unmatched and free text need no branch of their
// own, because their id already is the token.
QString WriteTarget(const MatchTarget& target)
{
    switch (target.Kind) {
    case MatchRecord::kUnmatched:
        return QStringLiteral("-");
    case MatchRecord::kMiscellaneous:
        return u'\'' + target.Text + u'\'';
    default:
        return target.ObjectID;
    }
}

// L always comes before P and no flags give no brackets, so a case must write its expected
// sequence the same way: (LP), not (PL) or ().
QString WriteFlags(std::uint32_t flags)
{
    QString text;
    if (flags & MatchRecord::IsLocked)
        text += u'L';
    if (flags & MatchRecord::IsPrimary)
        text += u'P';
    return text.isEmpty() ? text : u'(' + text + u')';
}

} // namespace

// Each row gives a name, the sequence before, the operation, the match it is called at, its
// result, the sequence after and the events. An empty place means the end of the sequence. X is a
// match the shift has made: Added:X@B was put before B, Added:X@ at the end. Refused shifts and
// the Can operations leave the sequence as it was and give no events.
const std::vector<ShiftCase>& ShiftCases()
{
    // Down from A in the first case, S1 goes to B and S2 to C; C was unmatched, so the run ends
    // there and D keeps S4. A locked match that has a target stops the run, and a new match before
    // it takes the target left over, but an unmatched one takes a target even when locked. Flags
    // stay with their match while the targets move. Up works on the matches before the given one,
    // so at D it changes C, B and A.
    static const std::vector<ShiftCase> cases = {
        {"DownAtFirstStopsAtUnmatched", "A:S1 B:S2 C:- D:S4", Op::ShiftMatchesDown, "A", true,
         "A:- B:S1 C:S2 D:S4", "Moving Changed:A Changed:B Changed:C Moved"},
        {"DownBeforeLockedMakesMatch", "A:S1 B:S2(L) C:-", Op::ShiftMatchesDown, "A", true,
         "A:- X:S1 B:S2(L) C:-", "Moving Changed:A Added:X@B Moved"},
        {"DownPastLastMakesMatchAtEnd", "A:S1 B:S2", Op::ShiftMatchesDown, "A", true, "A:- B:S1 X:S2",
         "Moving Changed:A Changed:B Added:X@ Moved"},
        {"DownIntoUnmatchedLocked", "A:S1 B:-(L)", Op::ShiftMatchesDown, "A", true, "A:- B:S1(L)",
         "Moving Changed:A Changed:B Moved"},
        {"DownMovesEveryKind", "A:'smile' B:family4 C:folder2 D:-", Op::ShiftMatchesDown, "A", true,
         "A:- B:'smile' C:family4 D:folder2", "Moving Changed:A Changed:B Changed:C Changed:D Moved"},
        {"DownKeepsFlags", "A:S1(P) B:S2(P) C:-", Op::ShiftMatchesDown, "A", true, "A:-(P) B:S1(P) C:S2",
         "Moving Changed:A Changed:B Changed:C Moved"},
        {"DownAtUnmatchedStoresIt", "A:S1 B:- C:S3", Op::ShiftMatchesDown, "B", true, "A:S1 B:- C:S3",
         "Moving Changed:B Moved"},
        {"DownAtLockedRefused", "A:S1(L) B:S2", Op::ShiftMatchesDown, "A", false, "A:S1(L) B:S2", ""},
        {"DownAtEmptyIdRefused", "A:S1 B:S2", Op::ShiftMatchesDown, "", false, "A:S1 B:S2", ""},
        {"UpBeforeLastStopsAtUnmatched", "A:- B:S1 C:S2 D:S3", Op::ShiftMatchesUp, "D", true,
         "A:S1 B:S2 C:- D:S3", "Moving Changed:C Changed:B Changed:A Moved"},
        {"UpPastFirstMakesMatchAtFront", "A:S1 B:S2 C:-", Op::ShiftMatchesUp, "C", true, "X:S1 A:S2 B:- C:-",
         "Moving Changed:B Changed:A Added:X@A Moved"},
        {"UpAfterLockedMakesMatch", "A:S1(L) B:S2 C:S3 D:-", Op::ShiftMatchesUp, "D", true,
         "A:S1(L) X:S2 B:S3 C:- D:-", "Moving Changed:C Changed:B Added:X@B Moved"},
        {"UpAtEmptyIdMovesLastRun", "A:- B:S1 C:S2", Op::ShiftMatchesUp, "", true, "A:S1 B:S2 C:-",
         "Moving Changed:C Changed:B Changed:A Moved"},
        {"UpAfterLockedRefused", "A:S1(L) B:S2", Op::ShiftMatchesUp, "B", false, "A:S1(L) B:S2", ""},
        {"UpAtFirstRefused", "A:S1 B:S2", Op::ShiftMatchesUp, "A", false, "A:S1 B:S2", ""},
        {"RunUpFromRunEnd", "A:- B:S1 C:S2 D:-", Op::ShiftMatchRunUp, "B", true, "A:S1 B:S2 C:- D:-",
         "Moving Changed:C Changed:B Changed:A Moved"},
        {"RunUpToEnd", "A:- B:S1 C:S2", Op::ShiftMatchRunUp, "B", true, "A:S1 B:S2 C:-",
         "Moving Changed:C Changed:B Changed:A Moved"},
        {"RunDownFromRunStart", "A:S1 B:S2 C:-", Op::ShiftMatchRunDown, "C", true, "A:- B:S1 C:S2",
         "Moving Changed:A Changed:B Changed:C Moved"},
        {"RunDownStopsAfterLocked", "A:S1(L) B:S2 C:-", Op::ShiftMatchRunDown, "C", true, "A:S1(L) B:- C:S2",
         "Moving Changed:B Changed:C Moved"},
        {"RunDownWithoutRunBefore", "A:- B:-", Op::ShiftMatchRunDown, "B", true, "A:- B:-",
         "Moving Changed:B Moved"},
        {"CanDownAtLocked", "A:S1(L) B:S2", Op::CanShiftMatchesDown, "A", false, "A:S1(L) B:S2", ""},
        {"CanDownAtUnlocked", "A:S1 B:S2(L)", Op::CanShiftMatchesDown, "A", true, "A:S1 B:S2(L)", ""},
        {"CanDownAtEnd", "A:S1", Op::CanShiftMatchesDown, "", false, "A:S1", ""},
        {"CanUpAtFirst", "A:- B:S2", Op::CanShiftMatchesUp, "A", false, "A:- B:S2", ""},
        {"CanUpAfterLocked", "A:S1(L) B:S2", Op::CanShiftMatchesUp, "B", false, "A:S1(L) B:S2", ""},
        {"CanUpAtEnd", "A:S1", Op::CanShiftMatchesUp, "", true, "A:S1", ""},
        {"CanRunUpFromRunToEnd", "A:S1 B:S2", Op::CanShiftMatchRunUp, "A", true, "A:S1 B:S2", ""},
        {"CanRunUpAtLockedFirst", "A:S1(L) B:-", Op::CanShiftMatchRunUp, "A", false, "A:S1(L) B:-", ""},
        {"CanRunDownToLocked", "A:S1(L) B:S2", Op::CanShiftMatchRunDown, "B", true, "A:S1(L) B:S2", ""},
        {"CanRunDownAtEmptySequence", "", Op::CanShiftMatchRunDown, "", false, "", ""},
        {"CanRunDownAtEnd", "A:S1 B:S2", Op::CanShiftMatchRunDown, "", true, "A:S1 B:S2", ""},
    };
    return cases;
}

// Items are split at blanks, so a free text in a case must not contain one. An empty text gives an
// empty sequence, which one case uses.
std::vector<WrittenMatch> ParseSequence(const char* text)
{
    std::vector<WrittenMatch> matches;
    for (const QString& item : QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype colon = item.indexOf(u':');
        // Catches both a missing colon (-1) and an empty name (0).
        if (colon <= 0)
            throw std::invalid_argument("no name in " + item.toStdString());
        WrittenMatch written;
        written.name = item.left(colon);
        QString token = item.mid(colon + 1);
        if (token.endsWith(u')')) {
            const qsizetype open = token.lastIndexOf(u'(');
            // Takes what lies between the brackets: for -(L) the size is 4 and open is 1, which
            // leaves 4 - 1 - 2 = 1 character, L. Letters other than L and P are ignored.
            const QString flags = token.mid(open + 1, token.size() - open - 2);
            written.flags = (flags.contains(u'L') ? MatchRecord::IsLocked : 0)
                | (flags.contains(u'P') ? MatchRecord::IsPrimary : 0);
            // Has to come before ParseTarget, which would otherwise take S2(L) as a subject with
            // the brackets in its id.
            token.truncate(open);
        }
        written.target = ParseTarget(token);
        matches.push_back(written);
    }
    return matches;
}

QString WriteSequence(const std::vector<WrittenMatch>& matches)
{
    QStringList items;
    for (const WrittenMatch& written : matches)
        items << written.name + u':' + WriteTarget(written.target) + WriteFlags(written.flags);
    return items.join(u' ');
}

namespace {

// Each operation as the shared algorithm and as the back-end interface offer it, in the
// order of ShiftOperation.
struct ShiftFunctions {
    // Gets no id, unlike the back end's function, so the sequence must already stand at the place
    // of the shift when it is passed in.
    bool (*onSequence)(MatchSequence&);
    bool (CTheDocumentImpl::*onBackEnd)(const CObjectID&);
};

// The value of the operation is the index into the table, so rows and enumerators must keep the
// same order. A row in the wrong place would still compile and run another operation; a new
// enumerator needs its row at the same position.
const ShiftFunctions& FunctionsOf(ShiftOperation operation)
{
    static const ShiftFunctions functions[] = {
        {matchshift::CanShiftMatchesUp, &CTheDocumentImpl::CanShiftMatchesUp},
        {matchshift::CanShiftMatchRunUp, &CTheDocumentImpl::CanShiftMatchRunUp},
        {matchshift::CanShiftMatchesDown, &CTheDocumentImpl::CanShiftMatchesDown},
        {matchshift::CanShiftMatchRunDown, &CTheDocumentImpl::CanShiftMatchRunDown},
        {matchshift::ShiftMatchesUp, &CTheDocumentImpl::ShiftMatchesUp},
        {matchshift::ShiftMatchRunUp, &CTheDocumentImpl::ShiftMatchRunUp},
        {matchshift::ShiftMatchesDown, &CTheDocumentImpl::ShiftMatchesDown},
        {matchshift::ShiftMatchRunDown, &CTheDocumentImpl::ShiftMatchRunDown},
    };
    return functions[static_cast<std::size_t>(operation)];
}

} // namespace

bool RunShift(MatchSequence& sequence, ShiftOperation operation)
{
    return FunctionsOf(operation).onSequence(sequence);
}

bool RunShift(CTheDocumentImpl& backEnd, ShiftOperation operation, const CObjectID& at)
{
    // The brackets around the member access are needed, because a call binds more tightly than the
    // .* operator.
    return (backEnd.*FunctionsOf(operation).onBackEnd)(at);
}

// The first cast that fits decides the line. Events of other types leave no line, and the result
// is true in either case.
bool MatchEventLog::OnEvent(EventSource*, Event& event)
{
    // An empty BeforeID means the match was added at the end, which leaves nothing after the @
    // sign.
    if (auto* added = dynamic_cast<MatchAddedEvent*>(&event))
        lines << QStringLiteral("Added:") + NameOf(added->MatchID) + u'@'
                + (added->BeforeID.isEmpty() ? QString() : NameOf(added->BeforeID));
    else if (auto* changed = dynamic_cast<MatchChangedEvent*>(&event))
        lines << QStringLiteral("Changed:") + NameOf(changed->MatchID);
    else if (auto* matched = dynamic_cast<MatchedWithEvent*>(&event))
        lines << QStringLiteral("MatchedWith:") + NameOf(matched->MatchID);
    else if (auto* unmatching = dynamic_cast<UnmatchingWithEvent*>(&event))
        lines << QStringLiteral("Unmatching:") + NameOf(unmatching->MatchID);
    else if (auto* removed = dynamic_cast<MatchRemovedEvent*>(&event))
        lines << QStringLiteral("Removed:") + NameOf(removed->MatchID);
    else if (dynamic_cast<MatchMovingEvent*>(&event))
        lines << QStringLiteral("Moving");
    else if (dynamic_cast<MatchMovedEvent*>(&event))
        lines << QStringLiteral("Moved");
    return true;
}

QString MatchEventLog::NameOf(const CObjectID& id) const
{
    // An id not entered in names is written as X, the name the cases use for a match made by the
    // shift. Two such matches could not be told apart in the log.
    const auto found = names.find(id);
    return found == names.end() ? QStringLiteral("X") : found->second;
}
