#pragma once

#include "registry/settingsfolder.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Points the program's settings at a fresh temporary folder for the life of the object, so
// that no test reads or writes the user's own settings; the variable's earlier state comes
// back afterwards.
class TemporarySettingsFolder {
public:
    TemporarySettingsFolder()
        : m_hadPrevious(qEnvironmentVariableIsSet(registry::kSettingsFolderVariable))
        , m_previous(qgetenv(registry::kSettingsFolderVariable))
    {
        qputenv(registry::kSettingsFolderVariable, QFile::encodeName(m_folder.path()));
    }

    ~TemporarySettingsFolder()
    {
        if (m_hadPrevious)
            qputenv(registry::kSettingsFolderVariable, m_previous);
        else
            qunsetenv(registry::kSettingsFolderVariable);
    }

    TemporarySettingsFolder(const TemporarySettingsFolder&) = delete;
    TemporarySettingsFolder& operator=(const TemporarySettingsFolder&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    bool m_hadPrevious;
    QByteArray m_previous;
};
