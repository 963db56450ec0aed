#pragma once

#include "foundation/errors/messagepresenter.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "document/printsettings/printsettings.h"

#include <QByteArray>
#include <QMessageBox>
#include <QString>

#include <lcms2.h>

#include <utility>
#include <vector>

namespace colortest {

// A profile of the class and data colour space given, with a description and a rights
// notice; the header is all the pages look at besides the texts.
QByteArray ProfileBytes(const char* description, cmsProfileClassSignature deviceClass,
                        cmsColorSpaceSignature dataSpace, const char* rights = "Rights of the test");

// Answers every message the program puts (OK, or Yes to a question) and keeps its text and icon.
class RecordedMessages {
public:
    RecordedMessages();
    ~RecordedMessages();
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    // The texts, in order, each with its icon.
    std::vector<std::pair<QString, QMessageBox::Icon>> shown;

private:
    MessagePresenter m_previous;
};

// Puts the colour settings and the print settings back as they were.
class KeptSettings {
public:
    KeptSettings();
    ~KeptSettings();
    KeptSettings(const KeptSettings&) = delete;
    KeptSettings& operator=(const KeptSettings&) = delete;

private:
    ColorManagementSettings m_colour;
    PrintOutputKind m_kind;
    PrinterSettings m_printer;
    QString m_jobFile;
    QString m_bitmap;
    QString m_pdf;
};

// The text of the string table entry.
QString Text(unsigned id);

} // namespace colortest
