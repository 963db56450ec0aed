#include "foundation/text/usernames.h"

#include <QFile>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

QString GetComputerNameString()
{
    return QSysInfo::machineHostName();
}

QString GetUserNameString()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return QString();
    return QFile::decodeName(found->pw_name);
}

QString GetUserAtComputer()
{
    return GetUserNameString() + u'@' + GetComputerNameString();
}
