/*
 * Asks the info source for the content of holder and page area elements and puts the answer in
 * with SetContent. The holder binders accept just an object answer as content and, where it
 * exists, replace the holder's identity by a digest made from the content's identity. Labels and
 * page keys are looked up in the shared caches first, and misses are stored there along with hits.
 * Missing content is still handed to SetContent, as null, and the holder's identity then stays
 * untouched.
 */
#include "render/holderbinding.h"

#include "com/errorinfo.h"
#include "designengine/designelement.h"
#include "designengine/holderelements.h"
#include "designengine/pagearea.h"
#include "document/details/fieldtemplate.h"
#include "oleauto/bstr.h"
#include "render/bindingquery.h"
#include "render/designbindcaches.h"
#include "render/identitydigest.h"
#include "render/renderlog.h"

namespace {

// Needed just for the direct field lookup in BindLabeledHolder; ResolvePictureReference takes the
// switch itself.
std::int32_t LookupFlags(bool withBitmaps)
{
    return withBitmaps ? CInfoSource::kFieldWithBitmaps : 0;
}

// Only an object answer is content, and only as a design element.
ComPtr<IDesignElement> ContentOf(const oleauto::Variant& value)
{
    // VT_DISPATCH may pass too because IDispatch derives from IUnknown, so punkVal reads either
    // pointer. Text, numbers and empty answers give null content.
    if (value.vt() != VT_UNKNOWN && value.vt() != VT_DISPATCH)
        return {};
    return QueryOffered<IDesignElement>(value.get().punkVal, IID_IDesignElement);
}

QString TextOf(const oleauto::Variant& value)
{
    // ChangeType works in place, so it is done on a copy and the caller's value keeps its type. A
    // value with no text form raises a ComError.
    oleauto::Variant text(value);
    if (text.vt() != VT_BSTR)
        ThrowIfComFailed(text.ChangeType(VT_BSTR));
    return oleauto::ToQString(text.get().bstrVal);
}

// The bytes are copied, so the result may outlive identity.
QByteArray IdentityBytes(const ElementIdentity& identity)
{
    return QByteArray(reinterpret_cast<const char*>(identity.data()), qsizetype(identity.size()));
}

} // namespace

CInfoSource::PropertyMap GetElementProperties(IDesignElement* element)
{
    CInfoSource::PropertyMap properties;
    if (!element)
        return properties;
    ComPtr<IEnumPropertyNames> names;
    const HRESULT listed = element->EnumPropertyNames(names.ReleaseAndGetAddressOf());
    // A failed listing is logged, not raised: the element is then bound without properties as
    // context.
    if (FAILED(listed) || !names) {
        qCWarning(lcRender) << "element lists no properties, error" << Qt::hex << std::uint32_t(listed);
        return properties;
    }
    BSTR name = nullptr;
    // The test is for S_OK, not for success in general, since an enumerator ends with S_FALSE,
    // which is a success code too.
    while (names->Next(1, &name, nullptr) == S_OK) {
        const QString text = oleauto::ToQString(name);
        // The name is owned here and freed once its text is copied; the reset keeps a freed
        // pointer from being passed to the next call.
        SysFreeString(name);
        name = nullptr;
        if (text.isEmpty())
            continue;
        oleauto::Variant value;
        const HRESULT read = element->GetProperty(reinterpret_cast<const char16_t*>(text.utf16()), value.Receive());
        // One unreadable property costs just itself; the rest are still collected.
        if (FAILED(read)) {
            qCWarning(lcRender) << "property" << text << "not read, error" << Qt::hex << std::uint32_t(read);
            continue;
        }
        // A name listed twice keeps its last value.
        properties[text] = std::move(value);
    }
    return properties;
}

void BindImageHolder(IImageHolder* holder, CInfoSource* infoSource, bool withBitmaps)
{
    const CInfoSource::PropertyMap properties
        = GetElementProperties(QueryOffered<IDesignElement>(holder, IID_IDesignElement).Get());
    const ComPtr<IDesignElement> content
        = ContentOf(ResolvePictureReference(*infoSource, nullptr, withBitmaps, &properties));
    // Set before the null test, so that a lookup without a result also reaches the holder.
    ThrowIfComFailed(holder->SetContent(content.Get()));
    if (!content)
        return;
    const auto identity = QueryOffered<IElementIdentity>(holder, IID_IElementIdentity);
    if (!identity)
        return;
    ElementIdentity contentIdentity{};
    ThrowIfComFailed(QueryRequired<IElementIdentity>(content.Get(), IID_IElementIdentity)->GetIdentity(&contentIdentity));
    // The closing zero tells a hole's digest from a labeled holder's over the same two
    // identities.
    ReplaceIdentityByDigest(identity.Get(), IdentityBytes(contentIdentity) + QByteArray(1, '\0'));
}

void BindLabeledHolder(DesignBindCaches& caches, ILabeledHolder* holder, CInfoSource* infoSource, bool withBitmaps)
{
    oleauto::Variant labelValue;
    ThrowIfComFailed(holder->GetLabel(labelValue.Receive()));
    const QString label = TextOf(labelValue);

    ComPtr<IDesignElement> content;
    // The cache is keyed by the label as written, before any expansion. A stored null counts as
    // found, so a label that gave nothing is not looked up again.
    const auto cached = caches.labeledHolderContents.find(label);
    if (cached != caches.labeledHolderContents.end()) {
        content = cached->second;
    } else {
        const CInfoSource::PropertyMap properties
            = GetElementProperties(QueryOffered<IDesignElement>(holder, IID_IDesignElement).Get());
        oleauto::Variant value = ResolvePictureReference(*infoSource, &label, withBitmaps, &properties);
        // Only VT_EMPTY leads to the second attempt. Any other answer that is not an object, such
        // as a string, ends as null content without the label being expanded.
        if (value.vt() == VT_EMPTY) {
            // A label may also be a template of field codes that makes the key.
            const QString expanded = ExpandFieldTemplate(*infoSource, label);
            if (!expanded.isEmpty())
                infoSource->GetFieldText(&properties, nullptr, expanded, LookupFlags(withBitmaps), value, 1);
        }
        content = ContentOf(value);
        // Stored before the holder is asked for IImageHolder, so the answer serves later holders
        // even when this element cannot take it.
        caches.labeledHolderContents.emplace(label, content);
    }

    const auto designHolder = QueryOffered<IImageHolder>(holder, IID_IImageHolder);
    if (!designHolder)
        return;
    ThrowIfComFailed(designHolder->SetContent(content.Get()));
    if (!content)
        return;
    const auto identity = QueryRequired<IElementIdentity>(holder, IID_IElementIdentity);
    ElementIdentity contentIdentity{};
    ThrowIfComFailed(content->GetIdentity(&contentIdentity));
    ReplaceIdentityByDigest(identity.Get(), IdentityBytes(contentIdentity));
}

void BindPageArea(DesignBindCaches& caches, IPageArea* area, CInfoSource* infoSource)
{
    oleauto::Variant kindValue;
    ThrowIfComFailed(area->GetPageKind(kindValue.Receive()));
    // lVal below is valid only for VT_I4, so a kind of another type is converted first or raises.
    if (kindValue.vt() != VT_I4)
        ThrowIfComFailed(kindValue.ChangeType(VT_I4));
    oleauto::Variant nameValue;
    ThrowIfComFailed(area->GetPageName(nameValue.Receive()));
    const QString name = TextOf(nameValue);
    const std::int32_t kind = kindValue.get().lVal;

    // The properties are part of the key: two areas of equal kind and name but different
    // properties are asked for separately.
    PageAreaKey key(kind, name, GetElementProperties(QueryOffered<IDesignElement>(area, IID_IDesignElement).Get()));
    ComPtr<IDesignElement> content;
    const auto cached = caches.pageAreaContents.find(key);
    if (cached != caches.pageAreaContents.end()) {
        content = cached->second;
    } else {
        // The name is tried literally first and as a field template only when that gives no page.
        content = infoSource->GetPage(kind, name, key.Properties());
        if (!content) {
            const QString expanded = ExpandFieldTemplate(*infoSource, name);
            if (!expanded.isEmpty())
                content = infoSource->GetPage(kind, expanded, key.Properties());
        }
        // The key holds the unexpanded name. It is moved away here, so the requests that use its
        // properties must come before this line.
        caches.pageAreaContents.emplace(std::move(key), content);
    }

    if (const auto holder = QueryOffered<IImageHolder>(area, IID_IImageHolder))
        ThrowIfComFailed(holder->SetContent(content.Get()));
}
