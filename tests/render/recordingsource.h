#pragma once

#include "designengine/designelement.h"
#include "document/infosource.h"
#include "oleauto/variantvalue.h"
#include "storage/comptr.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace rendertest {

// An info source of the tests' own: it answers the fields it was given and keeps every
// request it was asked, with the context a design element's binder handed along.
class RecordingSource final : public CInfoSource {
public:
    struct Request {
        std::optional<QString> scope;
        QString key;
        std::int32_t flags = 0;
        std::int32_t mode = 0;
        // The element's properties, for requests that carried them.
        std::optional<PropertyMap> context;
    };

    // name is "key" or "scope:key"; names compare without regard to case.
    void Set(const QString& name, oleauto::Variant value);

    bool GetFieldText(const void* context, const QString* scope, const QString& key, std::int32_t flags,
                      oleauto::Variant& result, std::int32_t mode) override;
    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                  std::int32_t mode) override;
    ComPtr<IDesignElement> GetPage(std::int32_t kind, const QString& name, const PropertyMap& properties) override;

    std::vector<Request> requests;
    // The pages asked for: kind and name.
    std::vector<std::pair<std::int32_t, QString>> pageRequests;

private:
    bool Answer(const QString* scope, const QString& key, oleauto::Variant& result) const;

    QMap<QString, oleauto::Variant> m_fields;
};

// A picture element as a source hands it out: a one-colour bitmap element with the identity.
ComPtr<IDesignElement> Picture(const ElementIdentity& identity);

// The value a source gives for a picture.
oleauto::Variant PictureValue(IDesignElement* picture);

// The MD5 digest of the bytes.
ElementIdentity Digest(const QByteArray& bytes);
QByteArray BytesOf(const ElementIdentity& identity);

} // namespace rendertest
