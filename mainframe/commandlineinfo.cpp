/*
 * Sorts command-line arguments into flags and jobs. ParseCommandLine strips the single leading
 * character from a flag and hands each argument, in order, to the info object's virtual
 * ParseParam. The same loop therefore serves the pass that collects the file name and splash
 * choice and the pass that raises events.
 */
#include "mainframe/commandlineinfo.h"

#include "mainframe/tavikapp.h"

#include "document/settings/appevents.h"

#include <QFileInfo>

void CCommandLineInfo::ParseParam(const QString& param, bool isFlag, bool)
{
    if (!isFlag) {
        if (m_strFileName.isEmpty())
            m_strFileName = param;
        return;
    }
    // "Embedding" and "Automation" (any case) start the program for another program, "p" and
    // "pt" (as written) to print a job: no one is there to see a splash.
    const bool forAnotherProgram = param.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0 ||
                                   param.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0;
    const bool forPrinting = param == QLatin1String("p") || param == QLatin1String("pt");
    if (forAnotherProgram || forPrinting)
        m_bShowSplash = false;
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
    // "/p" has no second slash and is a flag unless a file of that name exists; "/home/a" has one
    // at index 5, so it is a path even when no such file is there.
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
