#pragma once

#include <QString>

#include <cstdint>

class Archive;

// One unsharp-mask record, shared by image import, image export and printing so that they
// sharpen alike. Each keeps its own copy, both in the registry (a "Sharpen" subsection of its
// settings) and inside its archived settings.
struct SharpenValues {
    bool on = false;
    std::int16_t kernel = 3; // 3, 5 or 7
    std::int16_t strength = 50;

    bool operator==(const SharpenValues&) const = default;

    // The record: '*', the schema word 0x0100, on (a byte), kernel and strength (u16 each).
    // Another marker or version raises Archive::BadSchema, a short record
    // Archive::EndOfFile. A stored kernel is taken as it stands.
    void Read(Archive& archive);
    void Write(Archive& archive) const;

    // "On", "Kernel" and "Strength" of the profile section; missing values read as the
    // defaults, and a kernel other than 3, 5 or 7 as 3.
    void Load(const QString& section);
    void Save(const QString& section) const;
};

// The sharpen values of a settings group, kept in the subsection "Sharpen" of its section.
void LoadSharpenValues(const QString& section, SharpenValues& values);
void SaveSharpenValues(const QString& section, const SharpenValues& values);
