// Text elements bound against a source of fields of the test's own: the template's field
// codes, format fields and conditional blocks, the formats carried over, and the identity.
#include "platform/designengine/designenginetestsupport.h"

#include "com/errorinfo.h"
#include "com/multiinterfaceobject.h"
#include "designengine/designelement.h"
#include "designengine/textelements.h"
#include "document/infosource.h"
#include "foundation/archive/md5.h"
#include "imaging/designtextformat.h"
#include "oleauto/bstr.h"
#include "oleauto/takebstr.h"
#include "render/formattedtextbinding.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using designenginetest::As;
using designenginetest::Make;
using qyvImage::TextCharFormat;
using qyvImage::TextParaFormat;

const char16_t* Units(const QString& text)
{
    // The pointer leads into the string's own data, so the string has to live and stay unchanged
    // while it is used.
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// Answers the fields it holds (by scope and key, as "scope:key" or "key") and notes every
// question as "scope|key|flags", "-" standing for no scope.
class FieldSource final : public CInfoSource {
public:
    // A test fills this before binding; a key missing here is a field the job does not have.
    std::map<QString, oleauto::Variant> fields;
    std::vector<std::string> asked;

    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                  std::int32_t mode) override
    {
        EXPECT_EQ(mode, 0);
        // Noted before the lookup, so questions without an answer appear in the list too.
        asked.push_back((scope ? scope->toStdString() : std::string("-")) + "|" + key.toStdString() + "|"
                        + std::to_string(flags));
        // A scoped field is stored under one joined key: scope "Subject" and key "Name" are found
        // as "Subject:Name".
        const auto found = fields.find(scope ? *scope + u':' + key : key);
        // Returns with the result untouched; binding takes this as a field without a value.
        if (found == fields.end())
            return false;
        result = found->second;
        return true;
    }
};

ComPtr<IUnknown> PlainText(const QString& text)
{
    // The element classes have to be registered before one can be made.
    designenginetest::RegisterEngines();
    auto element = Make<IDesignText>(CLSID_DesignTextObject, IID_IDesignText);
    EXPECT_EQ(element->SetText(Units(text), std::int32_t(text.size())), S_OK);
    return ComPtr<IUnknown>(element.Get());
}

// Asks the element for its formatted text interface, which the helpers below and the binding work
// with.
ComPtr<IFormattedText> Formatted(IUnknown* element)
{
    return As<IFormattedText>(element, IID_IFormattedText);
}

QString TextOf(IFormattedText* element)
{
    std::int32_t length = 0;
    EXPECT_EQ(element->GetLength(&length), S_OK);
    BSTR text = nullptr;
    EXPECT_EQ(element->GetText(0, length, &text), S_OK);
    return oleauto::TakeBstr(text);
}

TextCharFormat FormatAt(IFormattedText* element, int position)
{
    TextCharFormat format;
    // The full mask asks for all the values the record can hold, so that a test may look at
    // whichever it needs.
    format.mask = 0xFFFFFFFF;
    EXPECT_EQ(element->GetCharFormat(position, 1, &format), S_OK);
    return format;
}

// The mask says which of the values count. With a mask of italic alone, the default colour 0 does
// not paint the range black.
void SetFormat(IUnknown* element, int start, int count, std::uint32_t mask, std::uint32_t effects,
               std::uint32_t colour = 0)
{
    TextCharFormat format;
    format.mask = mask;
    format.effects = effects;
    format.colour = colour;
    EXPECT_EQ(Formatted(element)->SetCharFormat(start, count, format), S_OK);
}

// --- templates and what they become -----------------------------------------------------

struct TemplateCase {
    const char* name;
    const char16_t* text;
    // Pairs of key and value; a scoped key is written with a colon between scope and name.
    std::vector<std::pair<const char16_t*, const char16_t*>> fields;
    const char16_t* expected;
    // The questions in the order expected, repeats included, in the form FieldSource notes them.
    std::vector<std::string> asked;
};

// Lets GoogleTest name the failing case instead of printing its bytes.
void PrintTo(const TemplateCase& c, std::ostream* out)
{
    *out << c.name;
}

class Templates : public testing::TestWithParam<TemplateCase> {};

TEST_P(Templates, TakeTheValuesOfTheirFields)
{
    const TemplateCase& c = GetParam();
    FieldSource source;
    for (const auto& [key, value] : c.fields)
        source.fields[QString::fromUtf16(key)] = oleauto::Variant(QString::fromUtf16(value));
    const auto element = PlainText(QString::fromUtf16(c.text));
    BindFormattedText(Formatted(element.Get()).Get(), &source);
    EXPECT_EQ(TextOf(Formatted(element.Get()).Get()), QString::fromUtf16(c.expected));
    // Comparing the whole list also catches a field that is asked for in a part of a block that
    // was not chosen.
    EXPECT_EQ(source.asked, c.asked);
}

// The last number in a question is its flags: 0 for a plain field, 1 for a quoted or bracketed
// key, 2 after a question mark. A block first asks for its condition, so "{@Nick|Called @Nick|No
// nickname}" asks for Nick twice when answered and once when not. In "{@A|a{@B|b|c}|x}" A has a
// value, which selects "a{@B|b|c}"; B has none, so the inner block gives "c" and the result is
// "ac". The bars of the inner block do not divide the outer one.
INSTANTIATE_TEST_SUITE_P(Fields, Templates,
    testing::Values(
        TemplateCase{"FieldInsertsItsText", u"Dear @First,", {{u"First", u"Ann"}}, u"Dear Ann,", {"-|First|0"}},
        TemplateCase{"DoubledMarksGiveOne", u"a@@b^^c{{d", {}, u"a@b^c{d", {}},
        TemplateCase{"MarkBeforeABreakIsDropped", u"50 @ 3", {}, u"50  3", {}},
        TemplateCase{"ScopeAndKey", u"@Subject:Name!", {{u"Subject:Name", u"Kim"}}, u"Kim!", {"Subject|Name|0"}},
        TemplateCase{"QuotedKeyKeepsItsBlanks", u"[@\"Home Room\"]", {{u"Home Room", u"4B"}}, u"[4B]",
                     {"-|Home Room|1"}},
        TemplateCase{"BracketedKeyUnderAScope", u"@Subject:<Home Room>.", {{u"Subject:Home Room", u"4B"}}, u"4B.",
                     {"Subject|Home Room|1"}},
        TemplateCase{"OptionalField", u"@?First", {{u"First", u"Ann"}}, u"Ann", {"-|First|2"}},
        TemplateCase{"ParenthesesBelongToTheKey", u"@Date(dd.MM.yyyy) x", {{u"Date(dd.MM.yyyy)", u"01.02.2027"}},
                     u"01.02.2027 x", {"-|Date(dd.MM.yyyy)|0"}},
        TemplateCase{"UnclosedParenthesisIsClosed", u"@Date(dd", {}, u"", {"-|Date(dd)|0"}},
        TemplateCase{"TwoParenthesesLeaveOne", u"@Name((", {{u"Name", u"Bo"}}, u"Bo(", {"-|Name|0"}},
        TemplateCase{"UnansweredFieldLeavesNothing", u"Hi @Nobody!", {}, u"Hi !", {"-|Nobody|0"}},
        TemplateCase{"BlockTakesItsThenPart", u"<{@Nick|Called @Nick|No nickname}>", {{u"Nick", u"Al"}},
                     u"<Called Al>", {"-|Nick|0", "-|Nick|0"}},
        TemplateCase{"BlockTakesItsElsePart", u"<{@Nick|Called @Nick|No nickname}>", {}, u"<No nickname>",
                     {"-|Nick|0"}},
        TemplateCase{"BlockWithoutElsePartGivesNothing", u"<{@Nick|Called @Nick}>", {}, u"<>", {"-|Nick|0"}},
        TemplateCase{"NestedBlockIsPassedOverWhole", u"{@A|a{@B|b|c}|x}", {{u"A", u"1"}}, u"ac",
                     {"-|A|0", "-|B|0"}},
        TemplateCase{"BlockWithoutThenPartIsText", u"{abc}", {}, u"{abc}", {}},
        TemplateCase{"FormatFieldInsertsNothing", u"^Style^Bold", {{u"Style", u"//B"}}, u"Bold", {"-|Style|0"}},
        TemplateCase{"OnlyTheFinalMark", u"", {}, u"", {}}),
    [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

// --- formats ----------------------------------------------------------------------------

TEST(FormattedText, InsertedValueTakesTheFormatAtItsMark)
{
    FieldSource source;
    source.fields[QStringLiteral("First")] = oleauto::Variant(QStringLiteral("Ann"));
    const auto element = PlainText(QStringLiteral("Dear @First,"));
    // "Dear " plain, the reference red and italic, the comma plain again.
    SetFormat(element.Get(), 5, 6, qyvImage::kTextCharColour | qyvImage::kTextCharItalic, qyvImage::kTextEffectItalic,
              0x0000FF);
    BindFormattedText(Formatted(element.Get()).Get(), &source);
    const auto text = Formatted(element.Get());
    ASSERT_EQ(TextOf(text.Get()), QStringLiteral("Dear Ann,"));
    for (int position : {5, 6, 7}) {
        EXPECT_EQ(FormatAt(text.Get(), position).colour, 0x0000FFu) << position;
        EXPECT_EQ(FormatAt(text.Get(), position).effects, qyvImage::kTextEffectItalic) << position;
    }
    // The neighbours on both sides, the blank at 4 and the comma at 8, must not pick up the
    // reference's format.
    EXPECT_EQ(FormatAt(text.Get(), 4).colour, 0u);
    EXPECT_EQ(FormatAt(text.Get(), 8).colour, 0u);
    EXPECT_EQ(FormatAt(text.Get(), 8).effects, 0u);
}

// A directive's format covers the text after the field until the template itself changes its
// format, and no further.
TEST(FormattedText, FormatFieldHoldsUpToTheTemplatesNextFormatChange)
{
    FieldSource source;
    source.fields[QStringLiteral("Style")] = oleauto::Variant(QStringLiteral("//B//C:0,128,0"));
    const auto element = PlainText(QStringLiteral("a ^Style^bold then italic"));
    // "^Style^" takes positions 2 to 8, so "italic" starts at 19 in the template. With the field's
    // seven characters gone it starts at 12.
    SetFormat(element.Get(), 19, 6, qyvImage::kTextCharItalic, qyvImage::kTextEffectItalic);
    BindFormattedText(Formatted(element.Get()).Get(), &source);
    const auto text = Formatted(element.Get());
    ASSERT_EQ(TextOf(text.Get()), QStringLiteral("a bold then italic"));
    EXPECT_EQ(FormatAt(text.Get(), 0).effects, 0u);
    // The first and the last character of "bold then ", the stretch the directive covers.
    for (int position : {2, 11}) {
        EXPECT_EQ(FormatAt(text.Get(), position).effects, qyvImage::kTextEffectBold) << position;
        EXPECT_EQ(FormatAt(text.Get(), position).colour, 0x008000u) << position;
    }
    // From here the template's own format counts again, so both the bold and the green are gone.
    EXPECT_EQ(FormatAt(text.Get(), 12).effects, qyvImage::kTextEffectItalic);
    EXPECT_EQ(FormatAt(text.Get(), 12).colour, 0u);
}

TEST(FormattedText, LongFaceIsCutToWhatTheRecordHolds)
{
    const QString face(40, QLatin1Char('F'));
    FieldSource source;
    source.fields[QStringLiteral("Face")] = oleauto::Variant(QStringLiteral("//F:") + face);
    const auto element = PlainText(QStringLiteral("^Face^x"));
    BindFormattedText(Formatted(element.Get()).Get(), &source);
    // Of the 40 letters 31 remain, which leaves one unit for the terminator in a field of 32.
    EXPECT_EQ(FormatAt(Formatted(element.Get()).Get(), 0).Face(), face.left(31));
}

// A null value, as a job database gives for a field never filled in, holds no directive
// rather than failing the conversion to text.
TEST(FormattedText, FieldOfAnotherTypeInsertsNothingAndFormatFieldsConvertIt)
{
    FieldSource source;
    source.fields[QStringLiteral("Count")] = oleauto::Variant(std::int32_t(3));
    source.fields[QStringLiteral("Missing")] = oleauto::Variant();
    source.fields[QStringLiteral("Null")] = oleauto::Variant::Null();
    // The mark that closes one format field is followed at once by the one opening the next; these
    // pairs must not be read as doubled marks that stand for a single one.
    const auto element = PlainText(QStringLiteral("[@Count]^Count^^Missing^^Null^x"));
    BindFormattedText(Formatted(element.Get()).Get(), &source);
    const auto text = Formatted(element.Get());
    // A number inserts no text at "@Count", so "x" stands at 2, right after the brackets.
    ASSERT_EQ(TextOf(text.Get()), QStringLiteral("[]x"));
    // "3" holds no directive but is a bare colour.
    EXPECT_EQ(FormatAt(text.Get(), 2).colour, 3u);
}

// A template whose fields shorten it keeps each paragraph's own alignment: the paragraphs
// are set where the rewritten text stands, not where the template's stood.
TEST(FormattedText, ParagraphsKeepTheirFormatsWhenFieldsShortenTheText)
{
    FieldSource source;
    // The two unanswered fields take 16 characters with them. The second paragraph moves from 25
    // to 9 and the third from 38 to 22.
    const auto element = PlainText(QStringLiteral("@Unknown@Unknown heading\rcentred line\rright"));
    const auto paragraphs = As<IParagraphFormats>(element.Get(), IID_IParagraphFormats);
    TextParaFormat centred;
    // Just the alignment is set; the paragraph's other values stay as they are.
    centred.mask = qyvImage::kTextParaAlignment;
    centred.alignment = 1;
    // Position 26 lies inside the second paragraph and 39 inside the third; one character is
    // enough to set the format of the whole paragraph.
    ASSERT_EQ(paragraphs->SetParaFormat(26, 1, centred), S_OK);
    TextParaFormat right = centred;
    right.alignment = 2;
    ASSERT_EQ(paragraphs->SetParaFormat(39, 1, right), S_OK);
    BindFormattedText(Formatted(element.Get()).Get(), &source);
    ASSERT_EQ(TextOf(Formatted(element.Get()).Get()), QStringLiteral(" heading\rcentred line\rright"));
    const auto alignmentAt = [&](int position) {
        TextParaFormat format;
        // As in FormatAt, the full mask asks for all the values of the record.
        format.mask = 0xFFFFFFFF;
        EXPECT_EQ(paragraphs->GetParaFormat(position, 1, &format), S_OK);
        return format.alignment;
    };
    EXPECT_EQ(alignmentAt(0), 0u);
    // The first character of each later paragraph in the shortened text. Formats applied at the
    // template's positions would miss these places.
    EXPECT_EQ(alignmentAt(9), 1u);
    EXPECT_EQ(alignmentAt(22), 2u);
}

// Binding has to fill in the field here without relying on paragraph formats, which the plain text
// elements of the other tests offer.
TEST(FormattedText, CurvedTextIsBoundWithoutParagraphs)
{
    designenginetest::RegisterEngines();
    const auto curved = Make<IFormattedText>(CLSID_CurvedTextObject, IID_IFormattedText);
    // A length of -1 takes the text up to its terminator.
    ASSERT_EQ(curved->InsertText(u"Hi @First", -1), S_OK);
    FieldSource source;
    source.fields[QStringLiteral("First")] = oleauto::Variant(QStringLiteral("Ann"));
    BindFormattedText(curved.Get(), &source);
    EXPECT_EQ(TextOf(curved.Get()), QStringLiteral("Hi Ann"));
}

// --- what reaches the engine ------------------------------------------------------------

// Passes every call on to a real text element and notes the insertion formats and the
// character formats set, which the element itself does not keep whole.
class NotedText final : public MultiInterfaceObject<IFormattedText, IParagraphFormats> {
public:
    // Gets three interfaces of the same element, so what is done through this object shows on the
    // element itself.
    explicit NotedText(IUnknown* element)
        : m_text(Formatted(element)), m_paragraphs(As<IParagraphFormats>(element, IID_IParagraphFormats)),
          m_identity(As<IElementIdentity>(element, IID_IElementIdentity))
    {
    }

    // One entry for each insertion format set, in order, which shows the format each piece of text
    // was given.
    std::vector<TextCharFormat> insertionFormats;
    // The position and the format of each call to SetCharFormat.
    std::vector<std::pair<int, TextCharFormat>> setFormats;

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // The identity interface is passed on to the real element, so calls on it do not come
        // through here. Other interfaces are refused, which means that binding has to manage with
        // these.
        if (riid == IID_IUnknown || riid == IID_IFormattedText)
            *ppv = static_cast<IFormattedText*>(this);
        else if (riid == IID_IParagraphFormats)
            *ppv = static_cast<IParagraphFormats*>(this);
        else if (riid == IID_IElementIdentity)
            return m_identity->QueryInterface(riid, ppv);
        else
            return E_NOINTERFACE;
        // Counts the reference for this object's own interfaces. The identity branch has already
        // returned, because the element counted that reference itself.
        AddRef();
        return S_OK;
    }
    HRESULT GetLength(std::int32_t* length) override { return m_text->GetLength(length); }
    HRESULT SetInsertionPoint(std::int32_t position) override { return m_text->SetInsertionPoint(position); }
    HRESULT GetInsertionFormat(TextCharFormat* format) override { return m_text->GetInsertionFormat(format); }
    HRESULT SetInsertionFormat(const TextCharFormat& format) override
    {
        // Recorded as the caller gave it, before the element takes over what it keeps.
        insertionFormats.push_back(format);
        return m_text->SetInsertionFormat(format);
    }
    HRESULT InsertText(const char16_t* text, std::int32_t length) override { return m_text->InsertText(text, length); }
    HRESULT DeleteRange(std::int32_t start, std::int32_t count) override { return m_text->DeleteRange(start, count); }
    HRESULT GetText(std::int32_t start, std::int32_t count, BSTR* text) override
    {
        return m_text->GetText(start, count, text);
    }
    HRESULT GetCharFormat(std::int32_t start, std::int32_t count, TextCharFormat* format) override
    {
        return m_text->GetCharFormat(start, count, format);
    }
    HRESULT SetCharFormat(std::int32_t start, std::int32_t count, const TextCharFormat& format) override
    {
        // In the tests that use this class, formats are set on one character at a time: the mark a
        // block leaves.
        EXPECT_EQ(count, 1);
        setFormats.emplace_back(start, format);
        return m_text->SetCharFormat(start, count, format);
    }
    HRESULT EnumFormatRuns(std::int32_t start, std::int32_t count, std::int32_t last, IEnumTextRanges** runs) override
    {
        return m_text->EnumFormatRuns(start, count, last, runs);
    }
    HRESULT GetParaFormat(std::int32_t start, std::int32_t count, TextParaFormat* format) override
    {
        return m_paragraphs->GetParaFormat(start, count, format);
    }
    HRESULT SetParaFormat(std::int32_t start, std::int32_t count, const TextParaFormat& format) override
    {
        return m_paragraphs->SetParaFormat(start, count, format);
    }

private:
    // Private, so that the object ends through its reference count and cannot be put on the stack
    // or deleted directly.
    ~NotedText() override = default;

    ComPtr<IFormattedText> m_text;
    ComPtr<IParagraphFormats> m_paragraphs;
    ComPtr<IElementIdentity> m_identity;
};

ComPtr<NotedText> Noted(IUnknown* element)
{
    ComPtr<NotedText> noted;
    // Attach takes over the reference the new object starts with; assigning the pointer would add
    // a second one and the object would never be released.
    noted.Attach(new NotedText(element));
    return noted;
}

// The code page belongs to the inserted value and not to the template's text, so it must be set
// for the field and be gone again for what follows.
TEST(FormattedText, FieldTextIsInsertedInTheEightBitCodePage)
{
    FieldSource source;
    source.fields[QStringLiteral("First")] = oleauto::Variant(QStringLiteral("Ann"));
    const auto element = PlainText(QStringLiteral("Dear @First,"));
    const ComPtr<NotedText> noted = Noted(element.Get());
    BindFormattedText(noted.Get(), &source);
    // "Dear ", the field, ",".
    ASSERT_EQ(noted->insertionFormats.size(), 3u);
    // The mask is what tells whether a code page is asked for at all; the value of the field alone
    // would say nothing.
    EXPECT_FALSE(noted->insertionFormats[0].mask & qyvImage::kTextCharCodePage);
    EXPECT_TRUE(noted->insertionFormats[1].mask & qyvImage::kTextCharCodePage);
    EXPECT_EQ(noted->insertionFormats[1].codePage, 1252);
    EXPECT_FALSE(noted->insertionFormats[2].mask & qyvImage::kTextCharCodePage);
}

TEST(FormattedText, BlockMarksTheCharacterBeforeIt)
{
    FieldSource source;
    source.fields[QStringLiteral("Nick")] = oleauto::Variant(QStringLiteral("Al"));
    // The first block starts at 3 and the second, once "Al" has replaced the first, at 6. The
    // marks are therefore at 2 and 5; in the template the second block stands at 17.
    const auto element = PlainText(QStringLiteral("Hi {@Nick|@Nick}!{@None|x|y}"));
    const ComPtr<NotedText> noted = Noted(element.Get());
    BindFormattedText(noted.Get(), &source);
    ASSERT_EQ(TextOf(noted.Get()), QStringLiteral("Hi Al!y"));
    // Each block marks the character before the text it began at: the blank, then the "!".
    ASSERT_EQ(noted->setFormats.size(), 2u);
    EXPECT_EQ(noted->setFormats[0].first, 2);
    EXPECT_EQ(noted->setFormats[1].first, 5);
    for (const auto& [position, format] : noted->setFormats) {
        // Both are needed: the mask makes the flags count, and the lowest bit of the flags is the
        // mark itself.
        EXPECT_TRUE(format.mask & qyvImage::kTextCharFlags) << position;
        EXPECT_EQ(format.flags & 1, 1) << position;
    }
}

// --- the identity -----------------------------------------------------------------------

template <class T> void Append(QByteArray& bytes, T value)
{
    // Writes the value lowest byte first whatever the machine's own order, so the expected bytes
    // are the same everywhere.
    char buffer[sizeof(T)];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, int(sizeof(T)));
}

// The bytes the identity is taken over, written field by field: the old identity, the text
// in UTF-16LE, the paragraph records and the character records, each with its count and key.
QByteArray IdentityBytes(const ElementIdentity& old, const QString& text,
                         const std::vector<std::pair<std::int32_t, TextParaFormat>>& paragraphs,
                         const std::vector<std::pair<std::int32_t, TextCharFormat>>& runs)
{
    // The identity goes in as its 16 bytes, without a count before it.
    QByteArray bytes(reinterpret_cast<const char*>(old.data()), int(old.size()));
    for (QChar c : text)
        Append(bytes, c.unicode());
    // The count is written even when it is 0, and each record follows its own key: 4 bytes of key
    // and 16 of format for a paragraph.
    Append(bytes, std::uint32_t(paragraphs.size()));
    for (const auto& [key, format] : paragraphs) {
        Append(bytes, key);
        for (std::uint32_t word : {format.cbSize, format.mask, format.alignment, format.reserved})
            Append(bytes, word);
    }
    Append(bytes, std::uint32_t(runs.size()));
    for (const auto& [key, format] : runs) {
        Append(bytes, key);
        // A character record is 96 bytes. It starts out zeroed, so bytes that no field is written
        // to count as zero in the digest.
        QByteArray record(96, '\0');
        qToLittleEndian(format.cbSize, record.data());
        qToLittleEndian(format.mask, record.data() + 4);
        qToLittleEndian(format.size, record.data() + 8);
        qToLittleEndian(format.effects, record.data() + 16);
        qToLittleEndian(format.colour, record.data() + 20);
        qToLittleEndian(format.codePage, record.data() + 24);
        record[27] = char(format.faceByte);
        qToLittleEndian(format.flags, record.data() + 28);
        qToLittleEndian(format.opacity, record.data() + 30);
        // The whole face field is written, two bytes a unit from offset 32, so what stands after
        // the name's terminator counts as well.
        for (int i = 0; i < qyvImage::kTextFaceCapacity; ++i)
            qToLittleEndian(std::uint16_t(format.face[i]), record.data() + 32 + 2 * i);
        bytes.append(record);
    }
    return bytes;
}

// Gives the digest in the form of an identity, so the two can be compared directly.
ElementIdentity Md5(const QByteArray& bytes)
{
    ElementIdentity digest{};
    MD5Digest(digest, bytes.constData(), std::size_t(bytes.size()));
    return digest;
}

// Builds the expected bytes from what the bound element answers, apart from the code under test,
// and so fixes their layout: a change in order, width or padding gives another digest.
TEST(FormattedText, IdentityIsTheDigestOfTheOldOneAndTheNewContent)
{
    FieldSource source;
    source.fields[QStringLiteral("First")] = oleauto::Variant(QStringLiteral("Ann"));
    const auto element = PlainText(QStringLiteral("Dear\r@First"));
    // Makes "De" bold, so that the text has more than one run to put into the digest.
    SetFormat(element.Get(), 0, 2, qyvImage::kTextCharBold, qyvImage::kTextEffectBold);
    const auto identity = As<IElementIdentity>(element.Get(), IID_IElementIdentity);
    const ElementIdentity old{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Set before binding, because the old identity is the first part of what the digest is taken
    // over.
    ASSERT_EQ(identity->SetIdentity(old), S_OK);
    BindFormattedText(Formatted(element.Get()).Get(), &source);

    const auto text = Formatted(element.Get());
    const auto paragraphs = As<IParagraphFormats>(element.Get(), IID_IParagraphFormats);
    ASSERT_EQ(TextOf(text.Get()), QStringLiteral("Dear\rAnn"));
    const auto paragraphAt = [&](int position) {
        TextParaFormat format;
        // The record goes into the digest with its mask and size, so it has to be asked for in
        // full.
        format.mask = 0xFFFFFFFF;
        EXPECT_EQ(paragraphs->GetParaFormat(position, 1, &format), S_OK);
        // The position doubles as the key written before the record.
        return std::pair(std::int32_t(position), format);
    };
    // Runs: "De" bold, "ar\r" plain, "Ann" plain but marked with the field's code page where
    // the engine keeps it; the engine answers the runs it has.
    std::vector<std::pair<std::int32_t, TextCharFormat>> runs;
    ComPtr<IEnumTextRanges> ranges;
    // "Dear", the break and "Ann" are 8 characters; the ninth is the text's final mark, which has
    // a format too.
    ASSERT_EQ(text->EnumFormatRuns(0, 9, -1, ranges.ReleaseAndGetAddressOf()), S_OK);
    std::int32_t start = 0, count = 0;
    std::uint32_t fetched = 0;
    // Fetches one run at a time and stops at the first answer that brings none; the format at a
    // run's start stands for the whole run.
    while (ranges->Next(1, &start, &count, &fetched) == S_OK && fetched == 1)
        runs.emplace_back(start, FormatAt(text.Get(), start));
    // Guards against an empty or single run list, with which the comparison below would prove
    // little.
    ASSERT_GE(runs.size(), 2u);
    ElementIdentity now{};
    ASSERT_EQ(identity->GetIdentity(&now), S_OK);
    // The paragraphs start at 0 and, after the break at 4, at 5.
    EXPECT_EQ(now, Md5(IdentityBytes(old, TextOf(text.Get()), {paragraphAt(0), paragraphAt(5)}, runs)));
}

TEST(FormattedText, TemplateOfOnlyTheFinalMarkChangesOnlyTheIdentity)
{
    FieldSource source;
    const auto element = PlainText(QString());
    // The element's complete data before binding, to be compared once the identity has been put
    // back.
    const QByteArray before = designenginetest::DataOf(element.Get());
    const auto identity = As<IElementIdentity>(element.Get(), IID_IElementIdentity);
    ElementIdentity old{};
    ASSERT_EQ(identity->GetIdentity(&old), S_OK);
    BindFormattedText(Formatted(element.Get()).Get(), &source);
    ElementIdentity now{};
    ASSERT_EQ(identity->GetIdentity(&now), S_OK);
    // Even without any text the identity moves on, since the digest is taken over the old one and
    // the counts.
    EXPECT_NE(now, old);
    // The element's data with its old identity again is the data it had.
    ASSERT_EQ(identity->SetIdentity(old), S_OK);
    EXPECT_EQ(designenginetest::DataOf(element.Get()), before);
}

TEST(FormattedText, FormatValueWithoutTextIsRaised)
{
    FieldSource source;
    // An object reference, here a null one, cannot be converted to text. Unlike the null value in
    // the test above, which counts as no directive, this reaches the caller as an exception.
    source.fields[QStringLiteral("Picture")] = oleauto::Variant::FromUnknown(nullptr);
    const auto element = PlainText(QStringLiteral("^Picture^x"));
    EXPECT_THROW(BindFormattedText(Formatted(element.Get()).Get(), &source), ComError);
}

TEST(FormattedText, FailingEngineCallIsRaised)
{
    FieldSource source;
    const auto element = PlainText(QStringLiteral("text"));
    const auto read = As<IElementData>(element.Get(), IID_IElementData);
    // A frozen element refuses changes. The template has no fields, so the failure comes from the
    // element and not from the source.
    ASSERT_EQ(read->Freeze(), S_OK);
    // The engine reports failure as a result code; binding has to turn it into an exception
    // instead of going on with a text it could not write.
    EXPECT_THROW(BindFormattedText(Formatted(element.Get()).Get(), &source), ComError);
}

} // namespace
