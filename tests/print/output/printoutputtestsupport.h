/*
 * Gives the print tests a page with settable answers and two scope objects that undo changes to
 * state shared by the process. PlainPage answers the virtual questions of CPage from its public
 * fields, which a test may change at any time before the page is used. PrintSettingsScope copies
 * the settings when it is made and writes them back when it ends, and MessageCapture does the same
 * with the message presenter. Both therefore have to be made before the changes or messages they
 * are to cover, and nested ones have to end in reverse order.
 */
#pragma once

#include "document/infosource.h"
#include "document/orders/objectref.h"
#include "foundation/errors/messagepresenter.h"
#include "document/printsettings/printsettings.h"
#include "render/page.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace printtest {

// A page whose texts a test sets; a field named in pageFields is answered by the page.
class PlainPage : public CPage {
public:
    explicit PlainPage(QString title = {}, CTheDocument* document = nullptr)
        : CPage(document)
        , title(std::move(title))
    {
    }

    QString GetTitle() override { return title; }
    QString GetObjectNumber() override { return objectNumber; }
    QString GetObjectTag() override { return objectTag; }
    QString GetUnique() override { return unique; }
    CObjectRef GetOwner() override { return owner; }
    bool NameWithOwner() override { return nameWithOwner; }
    bool TitleHasOwner() override { return titleHasOwner; }
    // Measures 5 by 7 inches unless failsToMeasure is set, which lets a test see how the caller
    // deals with a page that throws.
    FrameSize GetPageSize() override
    {
        if (failsToMeasure)
            throw std::runtime_error("the page has no size");
        return {qyvImage::kUnitInches, 5.0, 7.0, 0.0};
    }
    ComPtr<IDesignElement> GetRootItem(std::int32_t) override { return {}; }

    // Answers a key only when no scope is given and it equals pageField, in either case of
    // letters: with pageField "Who" both "who" and "WHO" give "from the page". Otherwise result is
    // left as it was.
    bool GetField(const QString* scope, const QString& key, std::int32_t, oleauto::Variant& result,
                  std::int32_t) override
    {
        if (scope || key.compare(pageField, Qt::CaseInsensitive) != 0)
            return false;
        result = oleauto::Variant(QStringLiteral("from the page"));
        return true;
    }

    QString title;
    QString objectNumber;
    QString objectTag;
    QString unique;
    CObjectRef owner;
    bool nameWithOwner = false;
    bool titleHasOwner = false;
    bool failsToMeasure = false;
    QString pageField;
};

// The print settings a test changes, given back as they were when it ends.
class PrintSettingsScope {
public:
    PrintSettingsScope()
        : m_saved(Saved(GetPrintSettings()))
    {
    }
    ~PrintSettingsScope() { Restore(GetPrintSettings(), m_saved); }
    // A copy would write the saved values back a second time, at its own end.
    PrintSettingsScope(const PrintSettingsScope&) = delete;
    PrintSettingsScope& operator=(const PrintSettingsScope&) = delete;

private:
    // Only the settings listed here are given back; a test that changes another one has to restore
    // it itself, as PrinterSettingsScope does with paperChoice.
    struct Values {
        PrintOutputKind outputKind;
        PrinterSettings printer;
        ComClassInfo plugIn;
        bool separatePages;
        std::int32_t toFile;
        QString folderBitmap;
        QString filenamePrefix;
        std::int32_t filenameUse;
        QString filenameSuffix;
        QString filenameExt;
        std::int32_t nextNumber;
        QString backprintText;
        bool printCutter;
        QString folderPrinter;
        QString folderJobFile;
        QString folderPdf;
        bool copiesOne;
        std::int32_t copiesExtra;
        bool useDrafts;
        std::int32_t batchPrint;
        std::int32_t bitmapDpi;
        std::int32_t bitmapFormat;
        std::int32_t bitmapQuality;
        std::int32_t bitmapRotation;
        bool cutMarksOn;
        bool rerenderCopies;
        bool copyFiles;
        bool mirror;
        std::int32_t align;
        QString lutId;
    };

    static Values Saved(const CPrintSettings& s)
    {
        // Fills Values by position, so the order must match the struct. Two neighbours of one
        // type, such as folderJobFile and folderPdf, could be swapped without an error from the
        // compiler. A new setting needs its place in the struct, here and in Restore.
        return {s.outputKind,     s.printer,        s.plugIn,         s.separatePages, s.toFile,
                s.folderBitmap,   s.filenamePrefix, s.filenameUse,    s.filenameSuffix, s.filenameExt,
                s.nextNumber,     s.backprintText,  s.printCutter,   s.folderPrinter,  s.folderJobFile,
                s.folderPdf,      s.copiesOne,      s.copiesExtra,    s.useDrafts,     s.batchPrint,
                s.bitmapDpi,      s.bitmapFormat,   s.bitmapQuality,  s.bitmapRotation, s.cutMarksOn,
                s.rerenderCopies, s.copyFiles,      s.mirror,         s.align,         s.lutId};
    }
    static void Restore(CPrintSettings& s, const Values& v)
    {
        s.outputKind = v.outputKind;
        s.printer = v.printer;
        s.plugIn = v.plugIn;
        s.separatePages = v.separatePages;
        s.toFile = v.toFile;
        s.folderBitmap = v.folderBitmap;
        s.filenamePrefix = v.filenamePrefix;
        s.filenameUse = v.filenameUse;
        s.filenameSuffix = v.filenameSuffix;
        s.filenameExt = v.filenameExt;
        s.nextNumber = v.nextNumber;
        s.backprintText = v.backprintText;
        s.printCutter = v.printCutter;
        s.folderPrinter = v.folderPrinter;
        s.folderJobFile = v.folderJobFile;
        s.folderPdf = v.folderPdf;
        s.copiesOne = v.copiesOne;
        s.copiesExtra = v.copiesExtra;
        s.useDrafts = v.useDrafts;
        s.batchPrint = v.batchPrint;
        s.bitmapDpi = v.bitmapDpi;
        s.bitmapFormat = v.bitmapFormat;
        s.bitmapQuality = v.bitmapQuality;
        s.bitmapRotation = v.bitmapRotation;
        s.cutMarksOn = v.cutMarksOn;
        s.rerenderCopies = v.rerenderCopies;
        s.copyFiles = v.copyFiles;
        s.mirror = v.mirror;
        s.align = v.align;
        s.lutId = v.lutId;
    }

    Values m_saved;
};

// Keeps the texts of the messages shown while it lives, answering each with OK.
class MessageCapture {
public:
    // The presenter holds this, so the object must stay where it is, which is why it cannot be
    // copied. The destructor takes the presenter out before the lists it writes to are destroyed.
    MessageCapture()
        : m_previous(SetMessagePresenter([this](const UserMessage& message) {
            texts.append(message.text);
            icons.append(message.icon);
            return QMessageBox::Ok;
        }))
    {
    }
    ~MessageCapture() { SetMessagePresenter(m_previous); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // Texts and icons are appended together, so the same index in both belongs to one message.
    QStringList texts;
    QList<QMessageBox::Icon> icons;

private:
    // Has to stay declared after the two lists: setting it installs the presenter, and by then the
    // lists it appends to must exist.
    MessagePresenter m_previous;
};

} // namespace printtest
