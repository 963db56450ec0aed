#include "foundation/objectmodel/halvendrix.h"

#include "document/thedocument.h"
#include "foundation/objectmodel/databasemanager.h"

#include <algorithm>
#include <array>

// Folders, subjects, families and images take their names and keys from the document's
// operations of their kind for the id, asked anew each time, so that a rename shows at once.

namespace {

CTheDocument& DocumentOf(const DatabaseUser& object)
{
    return *object.GetDatabaseManager()->GetDocument();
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
    return TextsOf(Type).name(DocumentOf(*this), m_id);
}

template <class Base, std::int32_t KindType>
QString Entity<Base, KindType>::GetKey() const
{
    return TextsOf(Type).key(DocumentOf(*this), m_id);
}

template class Entity<ObjectWithOrders, Folder::Type>;
template class Entity<ObjectWithOrders, Subject::Type>;
template class Entity<ObjectWithOrders, Family::Type>;
template class Entity<ObjectWithDetails, Image::Type>;

} // namespace Halvendrix
