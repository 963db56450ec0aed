/*
 * Answers field lookups from a table filled by Set, and logs each lookup before trying to answer
 * it, so a lookup that fails is on record too. Both lookup methods end in Answer, which joins
 * scope and key into one lower-cased name. Page requests are logged and then left to the base
 * class. The free functions build picture elements and MD5 identities for tests.
 */
#include "recordingsource.h"

#include "foundation/archive/md5.h"
#include "platform/designengine/designenginetestsupport.h"

#include <QColor>

namespace rendertest {

void RecordingSource::Set(const QString& name, oleauto::Variant value)
{
    m_fields.insert(name.toLower(), std::move(value));
}

bool RecordingSource::GetFieldText(const void* context, const QString* scope, const QString& key, std::int32_t flags,
                                   oleauto::Variant& result, std::int32_t mode)
{
    Request request{scope ? std::optional<QString>(*scope) : std::nullopt, key, flags, mode, std::nullopt};
    // The cast is unchecked, so a non-null context must point at a PropertyMap. The map is copied,
    // so the record outlives the caller's.
    if (context)
        request.context = *static_cast<const PropertyMap*>(context);
    requests.push_back(std::move(request));
    return Answer(scope, key, result);
}

bool RecordingSource::GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                               std::int32_t mode)
{
    requests.push_back({scope ? std::optional<QString>(*scope) : std::nullopt, key, flags, mode, std::nullopt});
    return Answer(scope, key, result);
}

ComPtr<IDesignElement> RecordingSource::GetPage(std::int32_t kind, const QString& name, const PropertyMap& properties)
{
    pageRequests.emplace_back(kind, name);
    return CInfoSource::GetPage(kind, name, properties);
}

bool RecordingSource::Answer(const QString* scope, const QString& key, oleauto::Variant& result) const
{
    // Scope "Data" with key "Name" looks up "data:name"; a null scope gives "name", but an empty
    // one gives ":name", a different entry.
    const QString name = (scope ? *scope + QLatin1Char(':') : QString()) + key;
    const auto found = m_fields.find(name.toLower());
    // A miss returns before result is written.
    if (found == m_fields.end())
        return false;
    result = *found;
    return true;
}

ComPtr<IDesignElement> Picture(const ElementIdentity& identity)
{
    ComPtr<IDesignElement> picture = designenginetest::NewBitmapElement(4, 4, QColor(10, 200, 30));
    EXPECT_EQ(picture->SetIdentity(identity), S_OK);
    return picture;
}

oleauto::Variant PictureValue(IDesignElement* picture)
{
    return oleauto::Variant::FromUnknown(picture);
}

ElementIdentity Digest(const QByteArray& bytes)
{
    ElementIdentity digest{};
    MD5Digest(digest, bytes.constData(), std::size_t(bytes.size()));
    return digest;
}

QByteArray BytesOf(const ElementIdentity& identity)
{
    return QByteArray(reinterpret_cast<const char*>(identity.data()), qsizetype(identity.size()));
}

} // namespace rendertest
