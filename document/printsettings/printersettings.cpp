/*
 * Moves one printer's name, settings block and colour profile between memory, the profile store
 * and the print queue. Load finds what Save wrote only with the same section and prefix. Both ways
 * of refreshing the settings block go through DocumentProperties, and the queue is asked for a
 * profile only when none was chosen.
 */
#include "document/printsettings/printersettings.h"

#include "foundation/graphics/colorprofilepath.h"
#include "document/printsettings/printsettingslog.h"
#include "printing/documentproperties.h"
#include "printing/printerqueues.h"
#include "printing/queueprofile.h"
#include "registry/profile.h"
#include "shell/modalrunner.h"

PrinterSettings::PrinterSettings(const QString& printerName)
    : m_name(printerName)
{
}

void PrinterSettings::Load(const QString& section, const QString& prefix)
{
    // Cleared first because the block is set below only when a non-empty value was read; otherwise
    // the earlier printer's block would stay under the new name.
    m_devMode.reset();
    m_name = GetProfileString(section, prefix + QStringLiteral("Name"));
    QByteArray devMode;
    if (GetProfileBinary(section, prefix + QStringLiteral("DevMode"), devMode) && !devMode.isEmpty())
        m_devMode = devMode;
    m_icmProfile = GetProfileString(section, prefix + QStringLiteral("ICMProfile"));
}

bool PrinterSettings::Save(const QString& section, const QString& prefix) const
{
    bool saved = WriteProfileString(section, prefix + QStringLiteral("Name"), m_name);
    // The write stands to the left of && so that it runs even after an earlier one failed. A
    // missing block is written as empty bytes, which Load turns back into none.
    saved = WriteProfileBinary(section, prefix + QStringLiteral("DevMode"), m_devMode.value_or(QByteArray())) && saved;
    const QString profileEntry = prefix + QStringLiteral("ICMProfile");
    if (!m_icmProfile.isEmpty())
        saved = WriteProfileString(section, profileEntry, m_icmProfile) && saved;
    else
        saved = DeleteProfileValue(section, profileEntry) && saved;
    if (!saved)
        qCWarning(lcPrintSettings).noquote() << "The printer settings could not all be written to" << section;
    return saved;
}

int PrinterSettings::DocumentProperties(QWidget* parent, bool prompt)
{
    std::optional<QByteArray> taken = printing::DocumentProperties(parent, m_name, m_devMode, prompt, &RunModal);
    if (!taken)
        return IDCANCEL;
    m_devMode = std::move(taken);
    return IDOK;
}

bool PrinterSettings::LoadDefaultDevMode(QWidget* parent)
{
    return DocumentProperties(parent, false) == IDOK;
}

bool PrinterSettings::EditDevMode(QWidget* parent)
{
    return DocumentProperties(parent, true) == IDOK;
}

QString PrinterSettings::GetProfileName() const
{
    if (!m_icmProfile.isEmpty())
        return m_icmProfile;
    if (m_name.isEmpty())
        return QString();
    QString profile = printing::GetQueueColorProfile(m_name);
    // An empty answer from the queue skips the conversion and is returned as it is, without a
    // warning.
    if (!profile.isEmpty() && !MakeColorProfilePathRelative(profile)) {
        qCWarning(lcPrintSettings).noquote() << "The profile of the queue" << m_name << "is not a path:" << profile;
        return QString();
    }
    return profile;
}

bool PrinterSettings::IsZDriver() const
{
    // The name is tested first, so no driver is looked up without a queue.
    return !m_name.isEmpty() && printing::IsImageFileDriverName(printing::GetDriverName(m_name));
}
