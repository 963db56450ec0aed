#pragma once

#include "document/details/internalerror.h"
#include "foundation/errors/messagepresenter.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

// For one test: a fresh home folder (with or without a Desktop in it) in place of the user's,
// and a recorder in place of the internal error dialog.
class BugReportRecorder {
public:
    struct Shown {
        std::string caption;
        std::string message;
        std::string details;
    };

    BugReportRecorder();
    BugReportRecorder(const BugReportRecorder&) = delete;
    BugReportRecorder& operator=(const BugReportRecorder&) = delete;
    ~BugReportRecorder();

    QString HomeFolder() const { return m_home.path(); }
    QString DesktopFolder() const;
    void MakeDesktop() const;
    // Points the home folder at a folder that does not exist.
    void LoseHome();

    // The bytes of the report file in the folder; empty when there is none.
    QByteArray ReportIn(const QString& folder) const;
    bool HasReportIn(const QString& folder) const;

    std::vector<Shown> shown;

private:
    QTemporaryDir m_home;
    QByteArray m_previousHome;
    bool m_hadHome;
    MessagePresenter m_previousPresenter;
};
