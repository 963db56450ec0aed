/*
 * Describes the person, family or folder an order item is meant for by a few texts, and derives
 * from them a hashed key and a readable label. Each kind passes its own fields to KeyOf and
 * LabelOf, which skip empty texts, and IsValid rests on GetFieldTexts. An identification with no
 * text set has an empty key, as does the None kind. Names, prefixes and field order all enter the
 * hash, so changing one of them changes the keys.
 */
#include "orders/orderitemidentify.h"

#include "foundation/archive/base64.h"
#include "foundation/archive/md5.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// One text of an identification with the name it is hashed under, or with its display form.
struct Field {
    const char* word;
    // A reference, not a copy: a Field is good only while the identification it was built from is
    // alive, which holds for the lists made within a call.
    const QString& text;
};

bool AnySet(const QStringList& texts)
{
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return true;
    }
    return false;
}

// The digest of the kind's prefix with its terminating zero, then of each set text behind its
// name and a colon, the text as UTF-16LE: every text is hashed behind its own name, so that
// "ab" + "c" and "a" + "bc" give different keys.
QString KeyOf(const char* prefix, std::initializer_list<Field> hashOrder)
{
    MD5Context context;
    // The terminating zero marks where the prefix ends and the first field name begins.
    context.Update(prefix, std::strlen(prefix) + 1);
    for (const Field& field : hashOrder) {
        // An unset field adds nothing, not even its name, so a null and an empty string give the
        // same key.
        if (field.text.isEmpty())
            continue;
        context.Update(field.word, std::strlen(field.word));
        context.Update(":", 1);
        // The size counts UTF-16 units and the digest wants bytes. A lastname of "Li" adds the
        // nine bytes of "lastname:" and then 2 * 2 = 4 bytes: 4C 00 69 00.
        context.Update(field.text.utf16(), static_cast<std::size_t>(field.text.size()) * sizeof(char16_t));
    }
    std::array<std::uint8_t, 16> digest{};
    context.Final(digest);
    return QString::fromStdString(EncodeDigest(digest));
}

// Joins the set texts in their display forms with single spaces. Lastname "Berg", firstname "Anna"
// and id "7" give "Berg, Anna (7)"; without the firstname the result is "Berg, (7)".
QString LabelOf(std::initializer_list<Field> fieldOrder)
{
    QString label;
    for (const Field& field : fieldOrder) {
        if (field.text.isEmpty())
            continue;
        if (!label.isEmpty())
            label += u' ';
        // The format is searched, never the text, so a "%1" inside the text stays as it is.
        label += QString::fromLatin1(field.word).replace(QLatin1String("%1"), field.text);
    }
    return label;
}

// The prefix keeps the kinds apart: a family and a folder with the same name and id still get
// different keys. Keys are also written to archives with the objects found for them, so a changed
// prefix would no longer match stored entries.
constexpr char kSubjectPrefix[] = "orderitem-subject/";
constexpr char kFamilyPrefix[] = "orderitem-family/";
constexpr char kFolderPrefix[] = "orderitem-folder/";

} // namespace

// --- Subject -----------------------------------------------------------------------------

COrderItemIdentifiySubject::COrderItemIdentifiySubject(QString lastname, QString firstname, QString id,
                                                       QString folder, QString extra)
    : Lastname(std::move(lastname))
    , Firstname(std::move(firstname))
    , ID(std::move(id))
    , Folder(std::move(folder))
    , Extra(std::move(extra))
{
}

std::int32_t COrderItemIdentifiySubject::GetKind() const
{
    return CObjectRef::kSubject;
}

// One set text of any kind is enough, even the extra text alone.
bool COrderItemIdentifiySubject::IsValid() const
{
    return AnySet(GetFieldTexts());
}

// The empty key stands for "nothing to identify"; without the test, all empty subjects would share
// the digest of the bare prefix.
QString COrderItemIdentifiySubject::GetKey() const
{
    if (!IsValid())
        return QString();
    return KeyOf(kSubjectPrefix, {{"lastname", Lastname},
                                  {"firstname", Firstname},
                                  {"id", ID},
                                  {"folder", Folder},
                                  {"extra", Extra}});
}

QString COrderItemIdentifiySubject::GetLabel() const
{
    return LabelOf({{"%1,", Lastname},
                    {"%1", Firstname},
                    {"(%1)", ID},
                    {"[%1]", Folder},
                    {"{%1}", Extra}});
}

// Makes a full copy of the same concrete class, owned by the caller, so it can be held through the
// base type and outlive the original.
std::unique_ptr<COrderItemIdentifiyObject> COrderItemIdentifiySubject::Clone() const
{
    return std::make_unique<COrderItemIdentifiySubject>(*this);
}

// A field added to the class must be listed here too, or an identification with only that text set
// would count as invalid and get no key.
QStringList COrderItemIdentifiySubject::GetFieldTexts() const
{
    return {Lastname, Firstname, ID, Folder, Extra};
}

// --- Family ------------------------------------------------------------------------------

COrderItemIdentifiyFamily::COrderItemIdentifiyFamily(QString name, QString members, QString id, QString folder,
                                                     QString extra)
    : Name(std::move(name))
    , Members(std::move(members))
    , ID(std::move(id))
    , Folder(std::move(folder))
    , Extra(std::move(extra))
{
}

std::int32_t COrderItemIdentifiyFamily::GetKind() const
{
    return CObjectRef::kFamily;
}

bool COrderItemIdentifiyFamily::IsValid() const
{
    return AnySet(GetFieldTexts());
}

// The names hashed here are "name" and "members" where a subject has "lastname" and "firstname";
// the other three are shared, and the prefix tells the kinds apart.
QString COrderItemIdentifiyFamily::GetKey() const
{
    if (!IsValid())
        return QString();
    return KeyOf(kFamilyPrefix, {{"name", Name},
                                 {"members", Members},
                                 {"id", ID},
                                 {"folder", Folder},
                                 {"extra", Extra}});
}

// The dash belongs to the members' form, so it appears only when members are set: "Berg - Tom"
// with them, plain "Berg" without.
QString COrderItemIdentifiyFamily::GetLabel() const
{
    return LabelOf({{"%1", Name},
                    {"- %1", Members},
                    {"(%1)", ID},
                    {"[%1]", Folder},
                    {"{%1}", Extra}});
}

std::unique_ptr<COrderItemIdentifiyObject> COrderItemIdentifiyFamily::Clone() const
{
    return std::make_unique<COrderItemIdentifiyFamily>(*this);
}

QStringList COrderItemIdentifiyFamily::GetFieldTexts() const
{
    return {Name, Members, ID, Folder, Extra};
}

// --- Folder ------------------------------------------------------------------------------

COrderItemIdentifiyFolder::COrderItemIdentifiyFolder(QString name, QString id, QString folder, QString extra)
    : Name(std::move(name))
    , ID(std::move(id))
    , Folder(std::move(folder))
    , Extra(std::move(extra))
{
}

std::int32_t COrderItemIdentifiyFolder::GetKind() const
{
    return CObjectRef::kFolder;
}

bool COrderItemIdentifiyFolder::IsValid() const
{
    return AnySet(GetFieldTexts());
}

// The extra text is hashed before the folder here, unlike in the other kinds and in the label. The
// order is part of the key and must stay as it is for existing keys to match.
QString COrderItemIdentifiyFolder::GetKey() const
{
    if (!IsValid())
        return QString();
    return KeyOf(kFolderPrefix, {{"name", Name}, {"id", ID}, {"extra", Extra}, {"folder", Folder}});
}

QString COrderItemIdentifiyFolder::GetLabel() const
{
    // The label has its own order, independent of the hash: name "Team A", id "12" and folder "2B"
    // give "Team A, (12) [2B]".
    return LabelOf({{"%1,", Name}, {"(%1)", ID}, {"[%1]", Folder}, {"{%1}", Extra}});
}

std::unique_ptr<COrderItemIdentifiyObject> COrderItemIdentifiyFolder::Clone() const
{
    return std::make_unique<COrderItemIdentifiyFolder>(*this);
}

QStringList COrderItemIdentifiyFolder::GetFieldTexts() const
{
    return {Name, ID, Folder, Extra};
}

// --- None --------------------------------------------------------------------------------

const COrderItemIdentifiyNone& COrderItemIdentifiyNone::Instance()
{
    // Built on the first call and shared from then on; the language makes this initialisation run
    // once even with several threads.
    static const COrderItemIdentifiyNone none;
    return none;
}

std::int32_t COrderItemIdentifiyNone::GetKind() const
{
    return CObjectRef::kNone;
}

// None has no texts, so it is never valid, and its key and label are empty like those of an
// unfilled identification.
bool COrderItemIdentifiyNone::IsValid() const
{
    return false;
}

QString COrderItemIdentifiyNone::GetKey() const
{
    return QString();
}

QString COrderItemIdentifiyNone::GetLabel() const
{
    return QString();
}

// Gives a new object and not the shared instance, because the caller owns and will delete what it
// receives.
std::unique_ptr<COrderItemIdentifiyObject> COrderItemIdentifiyNone::Clone() const
{
    return std::make_unique<COrderItemIdentifiyNone>(*this);
}

QStringList COrderItemIdentifiyNone::GetFieldTexts() const
{
    return {};
}
