#pragma once

#include "foundation/graphics/iccprofile.h"

#include <QFile>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// A profile file as a byte source of the profile walker.
class iccFileReader : public qyv::iccReader {
public:
    // Closes any earlier file; false, with the error kept, when the file cannot be opened.
    bool Open(const QString& path);
    // Copies only into a buffer it is given (IccNeedBuffer otherwise); a failed seek or read
    // is IccReadError, as is a short read, which keeps a read-past-end error.
    int Read(std::uint32_t offset, void** data, std::uint32_t size) override;
    QFileDevice::FileError LastError() const { return m_error; }
    const QString& LastErrorText() const { return m_errorText; }

private:
    QFile m_file;
    QFileDevice::FileError m_error = QFileDevice::NoError;
    QString m_errorText;
};

// Collects the four texts that name a profile to the user: its description ("desc"), its
// device's maker ("dmnd") and model ("dmdd") and its rights notice ("cprt"), and stops the walk
// once all four were read. It takes the signatures as numbers (IccHostByteOrder). Optional filters (lists of ICC signatures) refuse a profile whose
// device class or data colour space is not among them.
class iccReadDesc : public qyv::iccReadFn {
public:
    iccReadDesc(std::vector<std::uint32_t> deviceClasses = {}, std::vector<std::uint32_t> dataSpaces = {});

    int Header(const std::uint8_t* header) override;
    int Tag(std::uint32_t signature, const std::uint8_t* data, std::uint32_t size) override;

    // In the order desc, dmnd, dmdd, cprt; empty for a tag the profile lacks or that does not
    // decode.
    const std::array<QString, 4>& Texts() const { return m_texts; }

private:
    std::array<bool, 4> m_seen {};
    std::array<QString, 4> m_texts;
    std::vector<std::uint32_t> m_deviceClasses;
    std::vector<std::uint32_t> m_dataSpaces;
};
