#include "document/objectmodel/halvendrix.h"

#include "document/objectmodel/databasemanager.h"
#include "document/thedocument.h"
#include "document/objectmodel/objectmodellog.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <algorithm>
#include <array>

// Folders, subjects, families and images take their names and keys from the document's
// operations of their kind for the id, asked anew each time, so that a rename shows at once.

namespace {

// A widget may hold an object after its entity left the job; the back end then refuses the id
// with E_INVALIDARG. The object answers that with an empty text, so that the refusal never
// runs into the Qt code that asked (a property read or a slot). Any other failure is real and
// goes on to the caller.
template <class Read>
QString TextOrEmpty(const DatabaseObject& object, Read read)
{
    try {
        return read(*object.GetDatabaseManager()->GetDocument());
    } catch (const CMyException& error) {
        if (error.GetHResult() != E_INVALIDARG)
            throw;
        qCDebug(lcObjectModel) << "object" << object.GetType() << object.GetId() << "is gone:" << error.what();
        return QString();
    }
}

// The tag selector of an image's name: the name without the file's extension.
constexpr bool kImageTag = false;

using DocumentText = QString (*)(CTheDocument& document, const CObjectID& id);

struct KindTexts {
    std::int32_t type;
    DocumentText name;
    DocumentText key;
};

constexpr std::array kKindTexts = {
    KindTexts{Halvendrix::Folder::Type,
              [](CTheDocument& document, const CObjectID& id) { return document.GetFolderDisplayName(id); },
              [](CTheDocument& document, const CObjectID& id) { return document.GetFolderKey(id); }},
    KindTexts{Halvendrix::Subject::Type,
              [](CTheDocument& document, const CObjectID& id) { return document.GetSubjectName(id); },
              [](CTheDocument& document, const CObjectID& id) { return document.GetSubjectKey(id); }},
    KindTexts{Halvendrix::Family::Type,
              [](CTheDocument& document, const CObjectID& id) { return document.GetFamilyDisplayName(id); },
              [](CTheDocument& document, const CObjectID& id) { return document.GetFamilyKey(id); }},
    KindTexts{Halvendrix::Image::Type,
              [](CTheDocument& document, const CObjectID& id) { return document.GetImageName(id, kImageTag); },
              [](CTheDocument& document, const CObjectID& id) { return document.GetImageKey(id); }},
};

constexpr const KindTexts& TextsOf(std::int32_t type)
{
    return *std::find_if(kKindTexts.begin(), kKindTexts.end(), [type](const KindTexts& k) { return k.type == type; });
}

} // namespace

namespace Halvendrix {

Job::Job(DatabaseManager* manager)
    : ObjectWithDetails(manager)
{
}

std::int32_t Job::GetType() const
{
    return Type;
}

QString Job::GetId() const
{
    return QString();
}

QString Job::GetKey() const
{
    return QString();
}

template <class Base, std::int32_t KindType>
QString Entity<Base, KindType>::GetName() const
{
    return TextOrEmpty(*this, [this](CTheDocument& document) { return TextsOf(Type).name(document, m_id); });
}

template <class Base, std::int32_t KindType>
QString Entity<Base, KindType>::GetKey() const
{
    return TextOrEmpty(*this, [this](CTheDocument& document) { return TextsOf(Type).key(document, m_id); });
}

template class Entity<ObjectWithOrders, Folder::Type>;
template class Entity<ObjectWithOrders, Subject::Type>;
template class Entity<ObjectWithOrders, Family::Type>;
template class Entity<ObjectWithDetails, Image::Type>;

} // namespace Halvendrix
