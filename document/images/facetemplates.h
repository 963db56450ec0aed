#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

// The stored form of a face recognition template: the MD5 digest of the plain template, then
// the template enciphered with CTextCipher under a key derived from that digest. This is an
// obfuscation, not protection: the key comes from the stored bytes themselves, so anyone who
// has the program can read a template back. It keeps templates from being read or compared
// casually in job files and databases, which carry them between installations, so the form
// is fixed. Only the document enciphers and deciphers; the back ends store what they get.

struct FaceTemplate {
    std::int32_t type = 0;
    QByteArray value;
};

// The cipher key of a digest: its bytes shifted into a 64-bit value, each widened as a signed
// byte, so that only the last eight bytes count.
std::uint64_t DeriveFaceTemplateKey(const std::array<std::uint8_t, 16>& digest);

// The stored form of a plain template; the type stays.
FaceTemplate EncodeFaceTemplate(const FaceTemplate& plain);
// The plain form of a stored template: type 0 and no template for a value too short to hold
// a digest; the type with an empty template when the cipher rejects the rest.
FaceTemplate DecodeFaceTemplate(const FaceTemplate& stored);
