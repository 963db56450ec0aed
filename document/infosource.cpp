#include "document/infosource.h"

#include "designengine/designelement.h"

CInfoSource::~CInfoSource() = default;

bool CInfoSource::GetFieldText(const void*, const QString* scope, const QString& key, std::int32_t flags,
                               oleauto::Variant& result, std::int32_t mode)
{
    return GetField(scope, key, flags, result, mode);
}

ComPtr<IDesignElement> CInfoSource::GetPage(std::int32_t, const QString&, const PropertyMap&)
{
    return {};
}
