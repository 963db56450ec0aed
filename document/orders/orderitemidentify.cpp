/*
 * Turns the texts by which an order names a recipient into a repeatable key and a readable label.
 * One base class does both for the three kinds made of texts, driven by a table per kind; the
 * derived classes supply the table, the kind number and a copy of their own type. The tables are
 * function-local statics because objects and their copies hold a reference to them, which must
 * stay good for as long as the objects live. A text's position in the constructor's list is its
 * index into the table's names and formats.
 */
#include "document/orders/orderitemidentify.h"

#include "foundation/archive/base64.h"
#include "foundation/archive/md5.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

// --- Kinds made of texts ---------------------------------------------------------------------

COrderItemIdentifiyTexts::COrderItemIdentifiyTexts(const KindSpec& spec, QStringList texts)
    : m_spec(spec)
    , m_texts(std::move(texts))
{
}

bool COrderItemIdentifiyTexts::IsValid() const
{
    // Texts of blanks count as set, and a single set text of whatever field is enough: a family
    // with members but no name is valid.
    return std::any_of(m_texts.cbegin(), m_texts.cend(), [](const QString& text) { return !text.isEmpty(); });
}

// The digest of the kind's prefix with its terminating zero, then of each set text behind its
// name and a colon, the text as UTF-16LE: every text is hashed behind its own name, so that
// "ab" + "c" and "a" + "bc" give different keys.
QString COrderItemIdentifiyTexts::GetKey() const
{
    // Without this test, all text-less recipients of one kind would share the digest of the bare
    // prefix and be taken for the same one.
    if (!IsValid())
        return QString();
    MD5Context context;
    // The prefix differs by kind, so a folder and a family both named "3B" get different keys.
    // Changing a prefix, a name or the hashing order changes the keys, and choices remembered
    // under the old ones are no longer found.
    context.Update(m_spec.keyPrefix, std::strlen(m_spec.keyPrefix) + 1);
    for (const int field : m_spec.hashOrder) {
        const QString& text = m_texts.at(field);
        // An empty text leaves out its name too: a subject with the id "7" alone is hashed as
        // prefix, zero, "id", ":" and "7".
        if (text.isEmpty())
            continue;
        context.Update(m_spec.keyNames[field], std::strlen(m_spec.keyNames[field]));
        context.Update(":", 1);
        // The size counts UTF-16 units, the digest wants bytes: "Anna" gives 4 units and 8 bytes.
        context.Update(text.utf16(), static_cast<std::size_t>(text.size()) * sizeof(char16_t));
    }
    std::array<std::uint8_t, 16> digest{};
    context.Final(digest);
    return QString::fromStdString(EncodeDigest(digest));
}

QString COrderItemIdentifiyTexts::GetLabel() const
{
    // For lastname "Smith", firstname "Anna" and folder "3B" the pieces are "Smith,", "Anna" and
    // "[3B]", joined to "Smith, Anna [3B]".
    QString label;
    for (int field = 0; field < m_texts.size(); ++field) {
        if (m_texts.at(field).isEmpty())
            continue;
        if (!label.isEmpty())
            label += u' ';
        // The format is searched, never the text, so a "%1" inside the text stays as it is.
        label += QString::fromLatin1(m_spec.labelFormats[field]).replace(QLatin1String("%1"), m_texts.at(field));
    }
    return label;
}

QStringList COrderItemIdentifiyTexts::GetFieldTexts() const
{
    return m_texts;
}

// --- The three kinds -------------------------------------------------------------------------

namespace {

// A text added to the constructor needs an entry in all three lists: the label looks up a format
// for each set text, and a text absent from the hashing order would not count in the key.
const COrderItemIdentifiyTexts::KindSpec& SubjectSpec()
{
    static const COrderItemIdentifiyTexts::KindSpec spec{"orderitem-subject/",
                                                         {"lastname", "firstname", "id", "folder", "extra"},
                                                         {"%1,", "%1", "(%1)", "[%1]", "{%1}"},
                                                         {0, 1, 2, 3, 4}};
    return spec;
}

const COrderItemIdentifiyTexts::KindSpec& FamilySpec()
{
    static const COrderItemIdentifiyTexts::KindSpec spec{"orderitem-family/",
                                                         {"name", "members", "id", "folder", "extra"},
                                                         {"%1", "- %1", "(%1)", "[%1]", "{%1}"},
                                                         {0, 1, 2, 3, 4}};
    return spec;
}

const COrderItemIdentifiyTexts::KindSpec& FolderSpec()
{
    static const COrderItemIdentifiyTexts::KindSpec spec{
        "orderitem-folder/", {"name", "id", "folder", "extra"}, {"%1,", "(%1)", "[%1]", "{%1}"}, {0, 1, 3, 2}};
    return spec;
}

} // namespace

COrderItemIdentifiySubject::COrderItemIdentifiySubject(QString lastname, QString firstname, QString id,
                                                       QString folder, QString extra)
    : COrderItemIdentifiyTexts(SubjectSpec(), {lastname, firstname, id, folder, extra})
{
}

std::int32_t COrderItemIdentifiySubject::GetKind() const
{
    return CObjectRef::kSubject;
}

std::unique_ptr<COrderItemIdentifiyObject> COrderItemIdentifiySubject::Clone() const
{
    // Copying the concrete type keeps the kind; the copy refers to the same table.
    return std::make_unique<COrderItemIdentifiySubject>(*this);
}

COrderItemIdentifiyFamily::COrderItemIdentifiyFamily(QString name, QString members, QString id, QString folder,
                                                     QString extra)
    : COrderItemIdentifiyTexts(FamilySpec(), {name, members, id, folder, extra})
{
}

std::int32_t COrderItemIdentifiyFamily::GetKind() const
{
    return CObjectRef::kFamily;
}

std::unique_ptr<COrderItemIdentifiyObject> COrderItemIdentifiyFamily::Clone() const
{
    return std::make_unique<COrderItemIdentifiyFamily>(*this);
}

COrderItemIdentifiyFolder::COrderItemIdentifiyFolder(QString name, QString id, QString folder, QString extra)
    : COrderItemIdentifiyTexts(FolderSpec(), {name, id, folder, extra})
{
}

std::int32_t COrderItemIdentifiyFolder::GetKind() const
{
    return CObjectRef::kFolder;
}

std::unique_ptr<COrderItemIdentifiyObject> COrderItemIdentifiyFolder::Clone() const
{
    return std::make_unique<COrderItemIdentifiyFolder>(*this);
}

// --- None ------------------------------------------------------------------------------------

const COrderItemIdentifiyNone& COrderItemIdentifiyNone::Instance()
{
    // Made on the first call and alive until the program ends, so callers may keep the reference.
    static const COrderItemIdentifiyNone none;
    return none;
}

std::int32_t COrderItemIdentifiyNone::GetKind() const
{
    return CObjectRef::kNone;
}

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

std::unique_ptr<COrderItemIdentifiyObject> COrderItemIdentifiyNone::Clone() const
{
    return std::make_unique<COrderItemIdentifiyNone>(*this);
}

QStringList COrderItemIdentifiyNone::GetFieldTexts() const
{
    return {};
}
