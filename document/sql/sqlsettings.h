#pragma once

#include <QString>

#include <cstdint>

// The values of the SQL connection and of the SQL job dialog, kept in the profile section
// "Settings" with the options. User-interface thread only.
struct SqlConnectionSettings {
    QString Host;
    QString Username;
    // The remembered password, and whether it is to be remembered.
    QString Password;
    bool RememberPassword = false;
    QString DbName = QStringLiteral("vellacord");
    // The season, workspace and account the job dialog opened with last; 0 for none.
    std::int32_t LastOpenSeason = 0;
    std::int32_t LastOpenWorkspace = 0;
    std::int32_t LastOpenAccount = 0;
};

SqlConnectionSettings& GetSqlConnectionSettings();

// "SQL\Password" of the section. The password is stored protected for the current user
// (dpapi); a value that is still plain text is taken as the password, and the next save
// stores it protected. A value that cannot be unprotected gives no password. The password is
// remembered when one was read.
void LoadSqlPassword(const QString& section);
// Stores the password protected when it is to be remembered and not empty; otherwise, and
// when it cannot be protected, the value is deleted: it is never written as plain text.
void SaveSqlPassword(const QString& section);
