#pragma once

#include "designengine/elementbase_p.h"
#include "designengine/textcontent_p.h"
#include "designengine/textelements.h"
#include "imaging/units.h"

namespace designEngine {

// What both text kinds answer alike: their content with its formats and labels, and the
// size extent and scale factor their sizes are measured by. Each call overrides the one of
// that name in whichever of the kind's interfaces declares it.
template <class... Kind>
class TextElementBase : public ElementBase<Kind...> {
public:
    HRESULT GetLength(std::int32_t* length) override { return this->Answer(length, std::int32_t(m_content.Length())); }
    HRESULT GetInsertionFormat(qyvImage::TextCharFormat* format) override
    {
        return m_content.GetInsertionFormat(format);
    }
    // The insertion format is what new text takes next, not a change of the element.
    HRESULT SetInsertionFormat(const qyvImage::TextCharFormat& format) override
    {
        if (this->ReadOnly())
            return E_ACCESSDENIED;
        m_content.SetInsertionFormat(format);
        return S_OK;
    }
    HRESULT GetText(std::int32_t start, std::int32_t count, BSTR* text) override
    {
        return m_content.GetText(start, count, text);
    }
    HRESULT GetCharFormat(std::int32_t start, std::int32_t count, qyvImage::TextCharFormat* format) override
    {
        return m_content.GetCharFormat(start, count, format);
    }
    HRESULT SetCharFormat(std::int32_t start, std::int32_t count, const qyvImage::TextCharFormat& format) override
    {
        return this->ChangeWhenDone([&] { return m_content.SetCharFormat(start, count, format); });
    }
    HRESULT EnumFormatRuns(std::int32_t start, std::int32_t count, std::int32_t last, IEnumTextRanges** runs) override
    {
        return m_content.EnumFormatRuns(start, count, last, runs);
    }
    HRESULT EnumLabelNames(std::int32_t start, std::int32_t count, IEnumLabelNames** names) override
    {
        return m_content.EnumLabelNames(start, count, names);
    }
    HRESULT EnumLabelRanges(std::int32_t start, std::int32_t count, const char16_t* name,
                            IEnumTextRanges** ranges) override
    {
        return m_content.EnumLabelRanges(start, count, name, ranges);
    }
    HRESULT SetLabel(std::int32_t start, std::int32_t count, const char16_t* name) override
    {
        return this->ChangeWhenDone([&] { return m_content.SetLabel(start, count, name); });
    }

    HRESULT GetSizeExtent(PageExtent* extent) override { return this->Answer(extent, m_sizeExtent); }
    HRESULT SetSizeExtent(const PageExtent& extent) override
    {
        if (!ValidSizeExtent(extent))
            return E_INVALIDARG;
        return this->Change([&] { m_sizeExtent = extent; });
    }
    HRESULT GetScaleFactor(double* factor) override { return this->Answer(factor, m_scale); }
    HRESULT SetScaleFactor(double factor) override
    {
        if (!ValidScaleFactor(factor))
            return E_INVALIDARG;
        return this->Change([&] { m_scale = factor; });
    }

protected:
    TextElementBase() = default;
    ~TextElementBase() override = default;

    // The shared part of the stored data: the content, the size extent, the scale factor.
    void WriteText(RecordWriter& writer) const
    {
        m_content.Write(writer);
        writer.Put(m_sizeExtent);
        writer.Put(m_scale);
    }
    struct StoredText {
        TextContent content;
        PageExtent sizeExtent;
        double scale = 1.0;
    };
    // False for bytes that hold no valid shared part.
    static bool ReadText(RecordReader& reader, StoredText* text)
    {
        if (!text->content.Read(reader))
            return false;
        text->sizeExtent = reader.Get<PageExtent>();
        text->scale = reader.Get<double>();
        return !reader.Failed() && ValidSizeExtent(text->sizeExtent) && ValidScaleFactor(text->scale);
    }
    void TakeText(const StoredText& text)
    {
        m_content = text.content;
        m_sizeExtent = text.sizeExtent;
        m_scale = text.scale;
    }

    TextContent m_content;
    PageExtent m_sizeExtent{qyvImage::kUnitRelative, 1.0, 1.0, 0.0};
    double m_scale = 1.0;
};

} // namespace designEngine
