// The job file's identification of order items: the subjects an identification may stand
// for, the assignment of an item to an object, and the remembered identifications.

#include "document/jobfile/orders/jobfileidentifyiterator.h"

#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/orders/orderevents.h"
#include "foundation/errors/myexception.h"
#include "foundation/text/datetext.h"

#include <QCollator>

#include <algorithm>
#include <utility>
#include <vector>

// Takes over the finished list of label and id pairs, all of one kind. Next must have answered
// true before GetObject or GetLabel is called.
CTheDocumentQZH::CMyOrderItemIdentifyIterator::CMyOrderItemIdentifyIterator(std::int32_t kind, LabelledIds pairs)
    : m_kind(kind)
    , m_pairs(std::move(pairs))
{
}

// Once past the last pair the position stays there, so that every later call answers false.
bool CTheDocumentQZH::CMyOrderItemIdentifyIterator::Next()
{
    // With two pairs, a call at position 1 moves to 2 and answers false, and further calls leave
    // it at 2.
    if (m_position < m_pairs.size())
        ++m_position;
    return m_position < m_pairs.size();
}

CObjectRef CTheDocumentQZH::CMyOrderItemIdentifyIterator::GetObject() const
{
    // The pairs hold ids as text, so the id is built again from it here.
    return CObjectRef(m_kind, CObjectID(Current().second));
}

QString CTheDocumentQZH::CMyOrderItemIdentifyIterator::GetLabel() const
{
    return Current().first;
}

const QPair<QString, QString>& CTheDocumentQZH::CMyOrderItemIdentifyIterator::Current() const
{
    // Covers both ends, before the first pair and past the last, for GetObject and GetLabel alike.
    if (m_position < 0 || m_position >= m_pairs.size())
        throw CMyException(E_HANDLE, "The identify iterator is not at an object.");
    return m_pairs.at(m_position);
}

// Callers must tell two answers apart: null for folders, families and refused subject
// identifications, and an iterator without objects for the remaining kinds.
std::unique_ptr<COrderItemIdentifyIterator> CTheDocumentQZH::GetIdentifyCandidates(
    const COrderItemIdentifiyObject& identification)
{
    switch (identification.GetKind()) {
    case CObjectRef::kSubject: {
        // The kind alone does not prove the class, so an identification that claims to be a
        // subject but is of another class gives null.
        const auto* subject = dynamic_cast<const COrderItemIdentifiySubject*>(&identification);
        return subject ? GetSubjectCandidates(*subject) : nullptr;
    }
    case CObjectRef::kFolder:
    case CObjectRef::kFamily:
        return nullptr;
    default:
        return std::make_unique<CMyOrderItemIdentifyIterator>(CObjectRef::kNone,
                                                              CMyOrderItemIdentifyIterator::LabelledIds());
    }
}

namespace {

// What one subject shows of itself to an identification.
struct SubjectTexts {
    CObjectID Id;
    QString Lastname;
    QString Firstname;
    QString Unique;
    // Name of the home folder, empty when the subject has none; other memberships are not
    // considered.
    QString Folder;
};

} // namespace

// A text of the identification matches a subject's when the subject's begins with it,
// letters of either case alike under the user's collation. The free text takes no part.
std::unique_ptr<COrderItemIdentifyIterator> CTheDocumentQZH::GetSubjectCandidates(
    const COrderItemIdentifiySubject& identification)
{
    // An invalid identification answers null, whereas a valid one that matches nobody gets an
    // empty iterator.
    if (!identification.IsValid())
        return nullptr;
    QCollator collator(GetUserLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto matches = [&collator](const QString& wanted, const QString& value) {
        // An empty wanted text matches any value. Otherwise the value is cut to the wanted length:
        // "an" finds "Anders", as its first two letters "An" compare equal, while "anna" does not
        // find "An".
        return wanted.isEmpty() || collator.compare(value.left(wanted.size()), wanted) == 0;
    };
    const DetailFields& fields = GetDetailFieldSet().ItemFields;
    std::vector<std::pair<QString, CObjectID>> candidates;
    for (const CObjectID& subject : GetSubjects()) {
        const DetailValues details = GetSubjectDetails(subject);
        const CObjectID home = GetSubjectHomeFolder(subject);
        const SubjectTexts texts{subject, GetLastName(fields, details), GetFirstName(fields, details),
                                 GetUniqueValue(fields, details), home.isEmpty() ? QString() : GetFolderName(home)};
        // All four texts must match, so each one filled in narrows the candidates further.
        if (!matches(identification.Lastname(), texts.Lastname) || !matches(identification.Firstname(), texts.Firstname)
            || !matches(identification.ID(), texts.Unique) || !matches(identification.Folder(), texts.Folder))
            continue;
        // The texts are put in by one arg call, so a "%2" inside a name is not taken for a
        // placeholder. Missing texts leave their punctuation, as in "Last, First () []".
        candidates.emplace_back(
            QStringLiteral("%1, %2 (%3) [%4]").arg(texts.Lastname, texts.Firstname, texts.Unique, texts.Folder),
            subject);
    }
    // Ordered by label, case-sensitive and without the collator, so "Z" comes before "a". Equal
    // labels fall back to the id, which gives the same order on each run.
    std::sort(candidates.begin(), candidates.end(), [](const auto& left, const auto& right) {
        if (const int byLabel = QString::compare(left.first, right.first, Qt::CaseSensitive); byLabel != 0)
            return byLabel < 0;
        return left.second < right.second;
    });
    CMyOrderItemIdentifyIterator::LabelledIds pairs;
    for (const auto& [label, subject] : candidates)
        pairs.append({label, subject});
    return std::make_unique<CMyOrderItemIdentifyIterator>(CObjectRef::kSubject, std::move(pairs));
}

void CTheDocumentQZH::IdentifyOrderItem(const QString& orderItemKey, std::int32_t identificationStatus,
                                        const CObjectRef& object)
{
    // An unknown item is passed over silently: nothing changes and no event is sent.
    if (!m_orders.ContainsItem(orderItemKey))
        return;
    // Worked on as a copy; the orders see the change only at SetItem.
    OrderItem item = m_orders.GetItem(orderItemKey);
    switch (object.Kind) {
    case CObjectRef::kSubject:
        item.TargetType = OrderItem::kTargetSubject;
        // Items refer to their target by its key, not by the id that the object reference carries.
        item.TargetKey = GetSubjectKey(object.Id);
        break;
    case CObjectRef::kFamily:
        item.TargetType = OrderItem::kTargetFamily;
        item.TargetKey = GetFamilyKey(object.Id);
        break;
    case CObjectRef::kFolder:
        item.TargetType = OrderItem::kTargetFolder;
        item.TargetKey = GetFolderKey(object.Id);
        break;
    case CObjectRef::kJob:
        item.TargetType = OrderItem::kTargetJob;
        item.TargetKey = GetJobKey();
        break;
    // Any other kind clears the target, which is how an identification is taken back. The status
    // is still set to what the caller gave.
    default:
        item.TargetType = OrderItem::kTargetNone;
        item.TargetKey.clear();
        break;
    }
    item.IdentificationStatus = identificationStatus;
    // The item moves to its new object in the order-item index, when that is kept.
    const bool indexed = !m_orderItemIndexStale;
    // The order's items leave the index while the old target is still stored and return after
    // SetItem under the new one. A stale index is left alone.
    if (indexed)
        UnindexOrderItems(item.OrderKey);
    m_orders.SetItem(orderItemKey, item);
    if (indexed)
        IndexOrderItems(item.OrderKey);
    m_ordersChanged = true;
    m_modified = true;
    OrderItemIdentifiedEvent identified(item.OrderKey, orderItemKey, identificationStatus, object.Kind, object.Id);
    FireOnDocument(identified);
}

void CTheDocumentQZH::AddIdentifiedLookup(const QString& key, const CObjectRef& object)
{
    // A key already remembered is overwritten, so the last identification wins. No event is sent.
    m_identifiedLookups[key] = object;
    m_ordersChanged = true;
    m_modified = true;
}

IdentifiedLookupMap CTheDocumentQZH::GetIdentifiedLookups()
{
    // Returned by value, so the caller's map does not follow later additions.
    return m_identifiedLookups;
}
