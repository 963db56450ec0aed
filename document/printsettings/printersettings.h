#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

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

    // The result of DocumentProperties: the settings were taken, or left as they were.
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    // Asks the queue for settings: with prompt the user changes the current ones (or the
    // queue's defaults where there are none, or they are refused) in the print dialog,
    // without it the current ones are taken as the queue reads them. IDOK replaces the block;
    // IDCANCEL (a cancelled dialog, an unknown queue) keeps it.
    int DocumentProperties(QWidget* parent, bool prompt);
    // The settings as the queue reads the current ones, its defaults where there are none.
    bool LoadDefaultDevMode(QWidget* parent);
    // The user's change of the settings in the print dialog.
    bool EditDevMode(QWidget* parent);

    // The chosen profile; empty for the driver's own.
    const QString& GetChosenProfileName() const { return m_icmProfile; }
    // The profile to print with: the chosen one, else the one the queue's driver names (as the
    // colour folders name it); empty without a printer or where the driver names none.
    QString GetProfileName() const;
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
