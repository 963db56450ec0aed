/*
 * Serialises PDF values by visiting the payload variant, with arrays and dictionaries writing
 * their elements recursively. The level passed down decides the layout: 0 keeps everything on one
 * line, and a positive level indents dictionary entries. Dictionaries pair a vector, which fixes
 * the order, with a map that finds a key's place in it.
 */
#include "print/pdf/pdfvalue.h"

namespace pdf {
namespace {

void WriteLineIndent(std::ostream& out, int tabs)
{
    out << kEol;
    for (int i = 0; i < tabs; ++i)
        out << '\t';
}

struct ValueWriter {
    std::ostream& out;
    int level;

    void operator()(std::monostate) const {}
    void operator()(bool value) const { out << (value ? "true" : "false"); }
    void operator()(std::int32_t value) const { out << value; }
    void operator()(double value) const { out << value; }
    void operator()(const ByteString& value) const
    {
        // High half first: the byte 0x4F is written as 4f.
        static constexpr char kDigits[] = "0123456789abcdef";
        out << '<';
        for (const std::uint8_t byte : value.bytes)
            out << kDigits[byte >> 4] << kDigits[byte & 0x0F];
        out << '>';
    }
    void operator()(const Array& value) const
    {
        // Elements always go out at level 0, so a dictionary inside an array stays on one line.
        out << '[';
        for (const Value& element : value) {
            out << ' ';
            element.Write(out, 0);
        }
        out << " ]";
    }
    void operator()(const Dictionary& value) const { value.Write(out, level); }
    void operator()(const Name& value) const { out << '/' << value.text; }
    void operator()(const Reference& value) const { out << value.number << " 0 R"; }
};

} // namespace

Dictionary::Dictionary(const std::string& type)
{
    if (!type.empty())
        (*this)["Type"] = Name{type};
}

Value& Dictionary::operator[](const std::string& key)
{
    // The map stores the position the new entry is about to take, so entries must never be removed
    // or reordered. The returned reference lasts only until another new key is added, which may
    // move the vector's storage.
    const auto [at, inserted] = m_index.try_emplace(key, m_entries.size());
    if (inserted)
        m_entries.push_back({key, Value()});
    return m_entries[at->second].value;
}

void Dictionary::Write(std::ostream& out, int level) const
{
    out << "<<";
    for (const Entry& entry : m_entries) {
        if (level > 0)
            WriteLineIndent(out, level);
        else
            out << ' ';
        out << '/' << entry.key << ' ';
        // Nested dictionaries go one tab deeper, but level 0 stays 0, so one-line output never
        // breaks inside. At level 1 the entries have one tab and the closing brackets none.
        entry.value.Write(out, level > 0 ? level + 1 : 0);
    }
    if (level > 0)
        WriteLineIndent(out, level - 1);
    else
        out << ' ';
    out << ">>";
}

void Value::Write(std::ostream& out, int level) const
{
    std::visit(ValueWriter{out, level}, m_payload);
}

} // namespace pdf
