#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The values of a PDF file (ISO 32000-1, section 7.3) as the writer serialises them. Every
// line end the writer makes is CR LF.
namespace pdf {

// The number of an indirect object (its generation is 0 throughout). Number 0 heads the list
// of free entries, so no object the writer writes ever has it.
using ObjectRef = std::uint32_t;

class Value;

// A dictionary that writes its entries in the order their keys were first set, so that a
// file comes out the same on every run; setting a key again keeps its place.
class Dictionary {
public:
    struct Entry;

    Dictionary() = default;
    // A non-empty type name becomes the first entry, Type.
    explicit Dictionary(const std::string& type);

    // The entry's value, made null at the end when the key is new.
    Value& operator[](const std::string& key);
    std::size_t size() const { return m_entries.size(); }

    // level 0 writes one line; a positive level one entry per line, indented by level tabs.
    void Write(std::ostream& out, int level) const;

private:
    std::vector<Entry> m_entries;
    std::map<std::string, std::size_t> m_index;
};

// A name without its leading slash.
struct Name {
    std::string text;
};

// A reference to an indirect object.
struct Reference {
    ObjectRef number = 0;
};

// A byte string, written in hexadecimal.
struct ByteString {
    std::vector<std::uint8_t> bytes;
};

using Array = std::vector<Value>;

class Value {
public:
    using Payload = std::variant<std::monostate, bool, std::int32_t, double, ByteString, Array, Dictionary, Name,
                                 Reference>;

    Value() = default;
    Value(bool value)
        : m_payload(value)
    {
    }
    Value(std::int32_t value)
        : m_payload(value)
    {
    }
    Value(double value)
        : m_payload(value)
    {
    }
    Value(ByteString value)
        : m_payload(std::move(value))
    {
    }
    Value(Array value)
        : m_payload(std::move(value))
    {
    }
    Value(Dictionary value)
        : m_payload(std::move(value))
    {
    }
    Value(Name value)
        : m_payload(std::move(value))
    {
    }
    Value(Reference value)
        : m_payload(value)
    {
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_payload); }

    // Reals go out in the stream's own number format; level matters only for dictionaries.
    void Write(std::ostream& out, int level) const;

private:
    Payload m_payload;
};

struct Dictionary::Entry {
    std::string key;
    Value value;
};

// The writer's line end.
inline constexpr const char* kEol = "\r\n";

} // namespace pdf
