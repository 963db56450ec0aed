/*
 * Builds small ICC profiles in memory and stands in for the message boxes and global settings
 * while a test runs. The two classes work by scope: the constructor takes the present state and
 * the destructor puts it back, so nested objects must end in reverse order.
 */
#include "colormanagementtesting.h"

#include "../testprofiles.h"

#include "resources/stringtable.h"

namespace colortest {

QByteArray ProfileBytes(const char* description, cmsProfileClassSignature deviceClass,
                        cmsColorSpaceSignature dataSpace, const char* rights)
{
    return rendertest::SrgbProfileBytes([&](cmsHPROFILE profile) {
        cmsSetDeviceClass(profile, deviceClass);
        cmsSetColorSpace(profile, dataSpace);
        rendertest::PutText(profile, cmsSigProfileDescriptionTag, description);
        rendertest::PutText(profile, cmsSigCopyrightTag, rights);
    });
}

RecordedMessages::RecordedMessages()
    : m_previous(SetMessagePresenter([this](const UserMessage& message) {
        shown.emplace_back(message.text, message.icon);
        // Yes wins whenever it is offered, even beside other buttons.
        return message.buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    }))
{
}

RecordedMessages::~RecordedMessages()
{
    SetMessagePresenter(m_previous);
}

KeptSettings::KeptSettings()
    : m_colour(GetColorManagementSettings())
    , m_kind(GetPrintSettings().outputKind)
    , m_printer(GetPrintSettings().printer)
    , m_jobFile(GetPrintSettings().profileJobFile)
    , m_bitmap(GetPrintSettings().profileBitmap)
    , m_pdf(GetPrintSettings().profilePdf)
{
}

KeptSettings::~KeptSettings()
{
    GetColorManagementSettings() = m_colour;
    // Just these five print fields are restored; a test changing another must add it here.
    CPrintSettings& print = GetPrintSettings();
    print.outputKind = m_kind;
    print.printer = m_printer;
    print.profileJobFile = m_jobFile;
    print.profileBitmap = m_bitmap;
    print.profilePdf = m_pdf;
}

QString Text(unsigned id)
{
    return LoadStringResource(id);
}

} // namespace colortest
