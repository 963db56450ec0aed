// Comparing and sorting subjects by a CItemsSort.

#include "document/thedocument.h"

#include "document/details/objectcomparer.h"

namespace {

// What the comparison of objects takes of subjects.
struct SubjectKind {
    static constexpr FolderOrder kFolderOrder = FolderOrder::BySortKey;

    // withKey reaches the document as 256 or 0 in the second argument. The {sort} token below asks
    // the same document method with 1 instead, so the two keys must not be taken for one another.
    static QString SortKey(CTheDocument& document, const CObjectID& subject, bool withKey)
    {
        return document.GetSubjectSortKey(subject, withKey ? 256 : 0);
    }
    static QString NameKey(CTheDocument& document, const CObjectID& subject)
    {
        return document.GetSubjectNameKey(subject);
    }
    static oleauto::Variant Value(CTheDocument& document, const CObjectID& subject, const CObjectID& field)
    {
        return document.GetSubjectDetailValue(subject, field);
    }
    static CObjectID HomeFolder(CTheDocument& document, const CObjectID& subject)
    {
        return document.GetSubjectHomeFolder(subject);
    }
    static QString Label(CTheDocument& document, const CObjectID& subject) { return document.GetSubjectLabel(subject); }
    static CObjectID PrimaryImage(CTheDocument& document, const CObjectID& subject)
    {
        return document.GetSubjectPrimaryImage(subject);
    }

    // Answers the tokens that mean something special for subjects. A token that is neither
    // {height} nor {sort} goes on to the comparison of the two primary images. The result is
    // negative, zero or positive, as for any comparison.
    static int CompareToken(ObjectComparer<SubjectKind>& comparer, SortedObject& a, SortedObject& b,
                            const QString& token)
    {
        CTheDocument& document = comparer.Document();
        if (token == QLatin1String("{height}")) {
            // Heights are compared as the numbers their texts convert to: 170 against 95 gives 1,
            // where a comparison of the texts would put "170" first. Comparing instead of
            // subtracting keeps extreme values from overflowing.
            const std::int32_t ha = document.HeightFromText(document.GetSubjectHeight(a.Id));
            const std::int32_t hb = document.HeightFromText(document.GetSubjectHeight(b.Id));
            return ha < hb ? -1 : (hb < ha ? 1 : 0);
        }
        if (token == QLatin1String("{sort}")) {
            // The key is kept in the object's own TokenKey slot, which is why a and b are not
            // const. The spelled-out reference return type avoids copying the key at each
            // comparison.
            const auto sortText = [&](SortedObject& subject) -> const QCollatorSortKey& {
                return comparer.Cached(subject.TokenKey, [&] { return document.GetSubjectSortKey(subject.Id, 1); });
            };
            return sortText(a).compare(sortText(b));
        }
        return comparer.ComparePrimaryImagesOf(a, b, token);
    }
};

} // namespace

std::int32_t CTheDocument::CompareSubjects(const CObjectID& a, const CObjectID& b, const CItemsSort& order,
                                           ObjectsComparison* comparison, bool noTieBreak,
                                           const SubjectSortKeys& keys)
{
    return CompareObjects<SubjectKind>(*this, a, b, order, comparison, noTieBreak, keys);
}

// The sort keys are resolved once, before sorting, from the order and the detail fields of
// subjects and folders. CompareSubjects resolves nothing, so its caller has to pass keys that
// belong to the order it passes.
std::vector<CObjectID> CTheDocument::SortSubjects(const CObjectIDSet& subjects, const CItemsSort& order,
                                                  ObjectsComparison* comparison)
{
    return SortObjects<SubjectKind>(*this, subjects, order, comparison,
                                    ResolveSortKeys(order, GetSubjectDetailFields(), GetFolderDetailFields()));
}
