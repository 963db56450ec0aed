/*
 * Classifies each argument as a flag or a file name and hands it to a ParseParam, a flag without
 * its leading sign. One version keeps the first file name, the other turns flags into events.
 */
#include "shell/frame/commandlineinfo.h"

#include "shell/frame/appevents.h"
#include "shell/frame/tavikapp.h"

#include <QFileInfo>

void CCommandLineInfo::ParseParam(const QString& param, bool isFlag, bool)
{
    if (!isFlag && m_strFileName.isEmpty())
        m_strFileName = param;
}

CCmdLineParamInfo::CCmdLineParamInfo(CTavikApp& app)
    : m_app(app)
{
}

void CCmdLineParamInfo::ParseParam(const QString& param, bool isFlag, bool)
{
    if (!isFlag)
        return;
    m_app.PumpMessage();
    CmdLineParamEvent event(param);
    m_app.FireEvent(event);
}

bool IsCommandLineFlag(const QString& argument)
{
    if (argument.startsWith(u'-'))
        return true;
    if (!argument.startsWith(u'/'))
        return false;
    // "/x" is a flag, while "/home/job" is a path by its second slash, and "/job" is one when such
    // a file exists.
    return argument.indexOf(u'/', 1) < 0 && !QFileInfo::exists(argument);
}

void ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool isFlag = IsCommandLineFlag(argument);
        info.ParseParam(isFlag ? argument.mid(1) : argument, isFlag, i + 1 == arguments.size());
    }
}
