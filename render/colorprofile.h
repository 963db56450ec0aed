#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QFile;

// A colour profile file the colour engine can open, and the four texts that name it to the
// user. A profile stored in a job is copied into a temporary file of its own ("ICM" prefix,
// readable by the user only), which lives as long as the profile does. Failures throw
// CMyException with a system error as the HRESULT.
class ColorProfile {
public:
    // Where a profile's bytes go.
    class ProfileStream {
    public:
        // Throws when the bytes cannot be kept.
        virtual void write(const char* data, std::uint32_t size) = 0;

    protected:
        ~ProfileStream() = default;
    };

    // Where a profile's bytes come from: writes the whole profile into the sink, throwing on
    // failure.
    class ProfileReader {
    public:
        virtual void stream(ProfileStream& sink) = 0;

    protected:
        ~ProfileReader() = default;
    };

    // A profile file by its path or its name in the colour folders. A relative text is looked
    // for in the colour folders (the user's when none holds it) and stays the profile's name; a
    // full path in the user's colour folder is named by its path there. An invalid text throws
    // ERROR_INVALID_NAME. No file is opened.
    explicit ColorProfile(const QString& text);
    // A temporary copy of the reader's profile; a failed copy leaves no file behind.
    explicit ColorProfile(ProfileReader& reader);
    ~ColorProfile();
    ColorProfile(const ColorProfile&) = delete;
    ColorProfile& operator=(const ColorProfile&) = delete;

    const QString& GetPath() const { return m_path; }
    const QString& GetName() const { return m_name; }

    // The texts of "desc", "dmnd", "dmdd" and "cprt" in this order, read on the first call and
    // kept. A file that cannot be opened throws ERROR_FILE_NOT_FOUND, one that is no readable
    // profile ERROR_PROFILE_NOT_FOUND.
    const std::array<QString, 4>& GetDescriptions();

private:
    QString m_path;
    QString m_name;
    // Holds a temporary copy, which goes with the profile.
    std::unique_ptr<QFile> m_copy;
    std::optional<std::array<QString, 4>> m_descriptions;
};
