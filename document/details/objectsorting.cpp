/*
 * Turns the keys of a sort order into field ids or tokens, and supplies the comparisons that a
 * sort of subjects or families puts together. Keys are resolved once, before any pair is compared,
 * so that the comparisons work with ids and types instead of looking names up again. Text
 * comparisons and collation keys go through one collator per thread, which is what makes the two
 * agree. Comparisons on images and folders first settle whether both sides exist and only then
 * read their data.
 */
#include "document/details/objectsorting.h"

#include "document/details/detailorder.h"
#include "document/details/detailsfields.h"
#include "document/thedocument.h"

#include <QLocale>

#include <initializer_list>

namespace {

bool IsSortToken(const QString& name)
{
    for (const char* token : {"{label}", "{image:tag}", "{image:no}", "{height}", "{relative-height}", "{sort}"}) {
        if (name == QLatin1String(token))
            return true;
    }
    return false;
}

ResolvedSortKey FieldKey(const DetailFields& fields, const QString& name)
{
    ResolvedSortKey key;
    if (fields.ContainsName(name)) {
        const DetailFieldDef& field = fields.GetByName(name);
        key.FieldId = field.Id;
        key.FieldType = field.Type;
    }
    return key;
}

} // namespace

ResolvedSortKeys ResolveSortKeys(const CObjectsSort& order, const DetailFields& ownFields,
                                 const DetailFields& folderFields)
{
    ResolvedSortKeys keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The result stays parallel to order.Keys, since CompareByKeys pairs the two by index; an
        // unresolved key therefore keeps its default entry instead of being dropped.
        const CObjectsSort::Key& key = order.Keys[i];
        if (key.Kind == kSortKeyOwnField) {
            keys[i] = FieldKey(ownFields, key.Name);
            // A real field wins over a token of the same name. A name that is neither leaves both
            // FieldId and Token empty, which ObjectComparer takes as a comparison by name key.
            if (keys[i].FieldId.isEmpty() && IsSortToken(key.Name))
                keys[i].Token = key.Name;
        } else if (key.Kind == kSortKeyFolderField) {
            keys[i] = FieldKey(folderFields, key.Name);
        }
    }
    return keys;
}

ObjectsComparison::~ObjectsComparison() = default;

namespace {

// Sorting collates many pairs: one collator serves them while the user's locale stays.
QCollator& NoCaseCollator()
{
    thread_local QLocale locale;
    thread_local QCollator collator = [] {
        QCollator made{QLocale()};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    // The default locale can change while the program runs, so each call checks it. Collation keys
    // made before such a change do not compare properly with later ones, so they must not be kept
    // beyond one sort.
    if (QLocale() != locale) {
        locale = QLocale();
        collator.setLocale(locale);
    }
    return collator;
}

} // namespace

int CollateNoCase(const QString& a, const QString& b)
{
    return NoCaseCollator().compare(a, b);
}

QCollatorSortKey CollationKey(const QString& text)
{
    return NoCaseCollator().sortKey(text);
}

int CompareCounting(bool aCounts, bool bCounts)
{
    if (aCounts == bCounts)
        return 0;
    // With a counting and b not, the result is -1 and a comes first. CompareByKeys negates it for
    // a descending key, which then puts the objects that do not count in front.
    return aCounts ? -1 : 1;
}

int CompareMissingIds(const CObjectID& a, const CObjectID& b)
{
    if (a < b)
        return -1;
    return QString::compare(a, b) > 0 ? 1 : 0;
}

int ComparePrimaryImages(CTheDocument& document, const CObjectID& imageA, const CObjectID& imageB,
                         const QString& token)
{
    const bool aCounts = !imageA.isEmpty() && document.ImageExists(imageA);
    const bool bCounts = !imageB.isEmpty() && document.ImageExists(imageB);
    if (!aCounts || !bCounts)
        return CompareCounting(aCounts, bCounts);
    if (token == QLatin1String("{image:tag}"))
        return CollateNoCase(document.GetImageName(imageA, false), document.GetImageName(imageB, false));
    // Compares instead of subtracting, so that numbers far apart cannot overflow and fractions are
    // not cut to 0.
    const auto smallerFirst = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    if (token == QLatin1String("{image:no}"))
        return smallerFirst(document.GetImageNumber(imageA), document.GetImageNumber(imageB));
    if (token == QLatin1String("{relative-height}"))
        return smallerFirst(document.GetImageMarks(imageA).Head.Value, document.GetImageMarks(imageB).Head.Value);
    return 0;
}

int CompareHomeFolders(CTheDocument& document, const CObjectID& folderA, const CObjectID& folderB,
                       const ResolvedSortKey& key, FolderOrder order)
{
    const bool aCounts = !folderA.isEmpty() && document.FolderExists(folderA);
    const bool bCounts = !folderB.isEmpty() && document.FolderExists(folderB);
    if (!aCounts || !bCounts)
        return CompareCounting(aCounts, bCounts);
    // The order parameter matters only when the key resolved to no folder field.
    if (!key.FieldId.isEmpty())
        return CompareDetailValues(document.GetFolderDetailValue(folderA, key.FieldId),
                                   document.GetFolderDetailValue(folderB, key.FieldId), key.FieldType);
    if (order == FolderOrder::ByName)
        return CollateNoCase(document.GetFolderName(folderA), document.GetFolderName(folderB));
    return CollateNoCase(document.GetFolderSortKey(folderA, false), document.GetFolderSortKey(folderB, false));
}
