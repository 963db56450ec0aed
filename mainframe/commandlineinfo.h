#pragma once

#include <QString>
#include <QStringList>

class CTavikApp;

// The command line, read parameter by parameter: a parameter that begins with "-" or "/" is
// a flag, handed on without that character; any other is a job to open (a job-file path or
// an "SQL:" job name). On this system a path may begin with "/" too: a "/" parameter that
// names an existing file, or holds a further "/", is a path, not a flag.
class CCommandLineInfo {
public:
    virtual ~CCommandLineInfo() = default;
    // The first parameter that is not a flag becomes the file name; the flags of a start by
    // another program or for printing ask for no splash; other flags are passed over.
    virtual void ParseParam(const QString& param, bool isFlag, bool isLast);

    QString m_strFileName;
    bool m_bShowSplash = true;
};

// The second pass: every flag is raised as a CmdLineParamEvent on the application's event
// source, after the events already waiting were handled, so that the main window and its
// panes see it in their final state.
class CCmdLineParamInfo : public CCommandLineInfo {
public:
    explicit CCmdLineParamInfo(CTavikApp& app);
    void ParseParam(const QString& param, bool isFlag, bool isLast) override;

private:
    CTavikApp& m_app;
};

bool IsCommandLineFlag(const QString& argument);

// Hands every argument (the program's name not among them) to the info, in order.
void ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info);
