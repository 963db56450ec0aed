#pragma once

#include "com/multiinterfaceobject.h"
#include "document/images/bmpdumpplugin.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

class CInfoSource;

// The texts a printer plug-in reads from the job: numbered values the back end sets at the
// job's start and at every page, and field templates the plug-in registers, which are filled
// against the page now printing. One object answers both of its interfaces with the same
// pointer. User-interface thread only; the count may be taken on any thread.
class CBmpDumpInfoSource final : public MultiInterfaceObject<IBmpDumpInfoSource2> {
public:
    // The numbers the back end fills; no other number ever has a value.
    static constexpr std::int32_t kJobKey = 0;
    static constexpr std::int32_t kJobTitle = 1;
    static constexpr std::int32_t kProductKey = 8;
    static constexpr std::int32_t kProductCode = 9;
    static constexpr std::int32_t kProductName = 10;

    // A new source with one reference, the creator's.
    CBmpDumpInfoSource() = default;

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    HRESULT GetValue(std::int32_t number, BSTR* value) override;
    HRESULT AddField(BSTR fieldTemplate) override;
    HRESULT GetFieldValue(BSTR fieldTemplate, BSTR* value) override;

    void SetValue(std::int32_t number, const QString& text);
    // Fills every registered template against the source; a field it does not answer gives
    // nothing, so a source that answers none leaves each template without its codes.
    void RefreshNamedFields(CInfoSource& source);
    // Forgets the numbered values and empties the templates' values; the templates stay.
    void Clear();

private:
    ~CBmpDumpInfoSource() override = default;

    std::map<std::int32_t, QString> m_values;
    // Templates compare case-sensitively: a plug-in's template is taken exactly as written.
    std::map<QString, QString> m_fields;
};

// The text of a field of source in scope (null for none), asked as a page's texts are asked;
// nullopt when the source does not know the field.
std::optional<QString> GetInfoSourceText(CInfoSource& source, const QString* scope, const QString& name);
