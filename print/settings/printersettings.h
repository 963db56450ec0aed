#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One chosen printer: its queue name, its settings block and the colour profile to print
// with. The settings block is kept as the bytes the program stores, so that a copy duplicates
// them exactly and a block that cannot be read stays for the user to replace.
class PrinterSettings {
public:
    PrinterSettings() = default;
    explicit PrinterSettings(const QString& printerName);

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // The stored settings block; none when the printer takes its queue's defaults.
    const std::optional<QByteArray>& GetDevMode() const { return m_devMode; }
    void SetDevMode(std::optional<QByteArray> devMode) { m_devMode = std::move(devMode); }

    // Within section, the values prefix + "Name", "DevMode" (binary, empty for none) and
    // "ICMProfile", which an empty profile deletes so that an older one does not come back.
    void Load(const QString& section, const QString& prefix);
    bool Save(const QString& section, const QString& prefix) const;

    // The chosen profile; empty for the driver's own.
    const QString& GetChosenProfileName() const { return m_icmProfile; }
    void SetProfileName(const QString& profile) { m_icmProfile = profile; }
    void ClearProfileName() { m_icmProfile.clear(); }

    // Whether the queue's driver writes files: its name holds "(Z)", in capitals.
    bool IsZDriver() const;

    friend bool operator==(const PrinterSettings&, const PrinterSettings&) = default;

private:
    QString m_name;
    std::optional<QByteArray> m_devMode;
    QString m_icmProfile;
};

// Whether a driver name marks a driver that writes files.
bool IsZDriverName(const QString& driverName);
