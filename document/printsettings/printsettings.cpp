/*
 * Keeps the print settings in one shared object, loading them from the profile store and saving
 * them back entry by entry, with the printer, plug-in, tables and sharpening left to helpers. The
 * output kind selects which folder and which colour profile the accessors read or change, through
 * two lookups that return pointers to the members. The printer's and plug-in's profiles are copies
 * of what their owners report, so a new printer or plug-in has to come in through its setter. The
 * cutter is made on demand by the installed factory and dropped by Save.
 */
#include "document/printsettings/printsettings.h"

#include "document/images/pluginsettings.h"
#include "document/printsettings/printsettingslog.h"
#include "com/classidtext.h"
#include "registry/profile.h"

namespace {

const QString kSection = QStringLiteral("Print");
const QString kPrinterSection = QStringLiteral("Print\\Printer");
const QString kCurrentPlugIn = QStringLiteral("Current");
// The value of the section "LUTs" that holds the tables of bitmap printing.
const QString kLutValue = QStringLiteral("Print");

std::int32_t ReadInt(const char* entry, std::int32_t defaultValue)
{
    return GetProfileInt(kSection, QString::fromLatin1(entry), defaultValue);
}

bool ReadBool(const char* entry, bool defaultValue)
{
    // Any stored number but 0 counts as true.
    return ReadInt(entry, defaultValue ? 1 : 0) != 0;
}

QString ReadText(const char* entry, const QString& defaultValue = QString())
{
    return GetProfileString(kSection, QString::fromLatin1(entry), defaultValue);
}

// Writes and deletes collect their failures so that one log line tells of a save that lost
// something.
class Writer {
public:
    void Int(const char* entry, std::int32_t value) { Note(WriteProfileInt(kSection, QString::fromLatin1(entry), value), entry); }
    void Bool(const char* entry, bool value) { Int(entry, value ? 1 : 0); }
    void Text(const char* entry, const QString& value) { Note(WriteProfileString(kSection, QString::fromLatin1(entry), value), entry); }
    void Delete(const char* entry) { Note(DeleteProfileValue(kSection, QString::fromLatin1(entry)), entry); }

private:
    // Logs one line per failed entry and returns normally, so the remaining entries are still
    // written.
    void Note(bool done, const char* entry)
    {
        if (!done)
            qCWarning(lcPrintSettings, "The print setting \"%s\" could not be written", entry);
    }
};

CutterFactory& InstalledCutterFactory()
{
    // Built on first use, so a factory can be installed during static initialisation whatever the
    // order of the source files. Until then it is empty.
    static CutterFactory factory;
    return factory;
}

} // namespace

void SetCutterFactory(CutterFactory factory)
{
    // A cutter already made stays in use; the new factory is asked only after Save has dropped it.
    InstalledCutterFactory() = std::move(factory);
}

CPrintSettings::CPrintSettings()
{
    // Initially full strength; a load without stored values takes the usual 50.
    sharpen.strength = 100;
}

void CPrintSettings::Load()
{
    printer.Load(kPrinterSection, QString());
    CLSID current{};
    // The plug-in is replaced only when the stored text converts to a class id; otherwise the
    // current one stays.
    if (SUCCEEDED(CLSIDFromString(GetProfileString(GetBmpDumpSection(), kCurrentPlugIn), &current)))
        plugIn = ComClassInfo(current);

    // The unsigned cast lets one comparison catch both ends: -1 becomes 4294967295 and, like any
    // number above PdfFile, falls back to Printer.
    const std::uint32_t kind = std::uint32_t(ReadInt("ToScript", 0));
    outputKind = kind > std::uint32_t(PrintOutputKind::PdfFile) ? PrintOutputKind::Printer : PrintOutputKind(kind);

    // The shared entry is the default of the three separate ones, so a store holding only
    // "IcmProfile" gives its value to job file, bitmap and PDF alike.
    const QString oldProfile = ReadText("IcmProfile");
    profileJobFile = ReadText("IcmProfileZQW", oldProfile);
    profileBitmap = ReadText("IcmProfileBitmap", oldProfile);
    profilePdf = ReadText("IcmProfilePDF", oldProfile);

    paperChoice = ReadInt("PickBestSize", 0);
    customSizesOnly = ReadBool("UseCustomSizesOnly", false);
    separatePages = ReadBool("SendSeparatePages", false);
    align = ReadInt("Align", 1);
    cutMarksOn = ReadBool("CutMarksOn", true);
    // Where the member itself is passed as the default, a missing entry leaves its current value;
    // the entries with a fixed default are reset instead.
    bitmapDpi = ReadInt("BitmapDPI", bitmapDpi);
    bitmapFormat = ReadInt("BitmapFormat", bitmapFormat);
    bitmapQuality = ReadInt("BitmapQuality", bitmapQuality);
    // The mask keeps the rotation within 0 to 3: a stored 5 becomes 1, and -1 becomes 3.
    bitmapRotation = ReadInt("BitmapRotate", bitmapRotation) & 3;
    toFile = ReadInt("ToFile", 0);
    // Takes 0 to 2 only; a negative number turns into a large unsigned one and so ends as 0 too.
    if (std::uint32_t(toFile) > 2)
        toFile = 0;
    rerenderCopies = ReadBool("ToFileRerender", rerenderCopies);
    copyFiles = ReadBool("ToFileCopies", copyFiles);
    filenameUse = ReadInt("FilenameUse", 2);
    // Takes 0 to 4; anything else gets the same 2 as a missing entry.
    if (std::uint32_t(filenameUse) > 4)
        filenameUse = 2;

    // The same fallback as for the profiles, here covering the printer's folder as well.
    const QString oldFolder = ReadText("FilenamePath");
    folderPrinter = ReadText("FilenamePathPrinter", oldFolder);
    folderJobFile = ReadText("FilenamePathZQW", oldFolder);
    folderBitmap = ReadText("FilenamePathBitmap", oldFolder);
    folderPdf = ReadText("FilenamePathPDF", oldFolder);

    filenamePrefix = ReadText("FilenamePre");
    filenameSuffix = ReadText("FilenamePost");
    filenameExt = ReadText("FilenameExt", filenameExt);
    nextNumber = ReadInt("FilenameNextNo", 1);
    mirror = ReadBool("Mirror", false);
    backprintText = ReadText("BackprintText", QStringLiteral("@page"));
    lutId = ReadText("LUT");
    luts.LoadFromProfile(kLutValue);
    LoadSharpenValues(kSection, sharpen);

    copiesOne = ReadBool("CopiesOne", true);
    copiesExtra = ReadInt("CopiesExtra", 0);
    printDpi = ReadInt("PrintDPI", -1);
    useDrafts = ReadBool("UseDrafts", false);
    batchPrint = ReadInt("BatchPrint", batchPrint);
    pdfDpi = ReadInt("PDF_DPI", pdfDpi);
    printCutter = ReadBool("PrintCutter", printCutter);

    // These two must come after the printer and the plug-in are loaded above, since they are
    // derived from them and have no entries of their own in this section.
    profilePrinter = printer.GetProfileName();
    profilePlugIn = plugIn.set ? GetPlugInProfileName(plugIn) : QString();
}

void CPrintSettings::Save()
{
    printer.Save(kPrinterSection, QString());
    // Without a plug-in the entry is deleted, so an earlier choice is not left in the store.
    const bool plugInWritten = plugIn.set ? WriteProfileString(GetBmpDumpSection(), kCurrentPlugIn, ClassIdText(plugIn.clsid))
                                          : DeleteProfileValue(GetBmpDumpSection(), kCurrentPlugIn);
    if (!plugInWritten)
        qCWarning(lcPrintSettings, "The chosen printer plug-in could not be written");

    Writer write;
    write.Int("ToScript", std::int32_t(outputKind));
    // Removed because the separate entries below take over; left in place, it could still stand in
    // for one of them in a later Load.
    write.Delete("IcmProfile");
    write.Text("IcmProfileZQW", profileJobFile);
    write.Text("IcmProfileBitmap", profileBitmap);
    write.Text("IcmProfilePDF", profilePdf);

    write.Int("PickBestSize", paperChoice);
    write.Bool("UseCustomSizesOnly", customSizesOnly);
    write.Bool("SendSeparatePages", separatePages);
    write.Int("Align", align);
    write.Bool("CutMarksOn", cutMarksOn);
    write.Int("BitmapDPI", bitmapDpi);
    write.Int("BitmapFormat", bitmapFormat);
    write.Int("BitmapRotate", bitmapRotation);
    write.Int("ToFile", toFile);
    write.Bool("ToFileRerender", rerenderCopies);
    write.Bool("ToFileCopies", copyFiles);
    write.Int("FilenameUse", filenameUse);

    write.Delete("FilenamePath");
    write.Text("FilenamePathPrinter", folderPrinter);
    write.Text("FilenamePathZQW", folderJobFile);
    write.Text("FilenamePathBitmap", folderBitmap);
    write.Text("FilenamePathPDF", folderPdf);

    write.Text("FilenamePre", filenamePrefix);
    write.Text("FilenamePost", filenameSuffix);
    write.Text("FilenameExt", filenameExt);
    write.Int("FilenameNextNo", nextNumber);
    write.Bool("Mirror", mirror);
    write.Text("BackprintText", backprintText);
    write.Text("LUT", lutId);
    luts.SaveToProfile(kLutValue);
    SaveSharpenValues(kSection, sharpen);
    write.Bool("CopiesOne", copiesOne);
    write.Int("CopiesExtra", copiesExtra);
    write.Bool("UseDrafts", useDrafts);
    write.Int("BatchPrint", batchPrint);
    write.Int("PDF_DPI", pdfDpi);
    write.Bool("PrintCutter", printCutter);
    // The next GetCutter makes a new cutter, so a pointer obtained before Save must not be used
    // after it.
    m_cutter.reset();
}

CPrint::CCutter* CPrintSettings::GetCutter()
{
    // A failed attempt is not remembered: the caller gets null, and the next call tries and warns
    // again. The settings keep ownership of the cutter, so callers must not delete it.
    if (!m_cutter) {
        // An empty std::function tests false here; calling it would throw.
        if (const CutterFactory& factory = InstalledCutterFactory())
            m_cutter = factory();
        if (!m_cutter)
            qCWarning(lcPrintSettings, "No cutter can be made");
    }
    return m_cutter.get();
}

// Hands out the member's address so that getter and setter share one mapping. Callers must expect
// null, as a plug-in has no folder.
QString* CPrintSettings::FolderOfKind()
{
    switch (outputKind) {
    case PrintOutputKind::Printer:
        return &folderPrinter;
    case PrintOutputKind::PrintJobFile:
        return &folderJobFile;
    case PrintOutputKind::BitmapFile:
        return &folderBitmap;
    case PrintOutputKind::PdfFile:
        return &folderPdf;
    case PrintOutputKind::PrinterPlugIn:
        break;
    }
    return nullptr;
}

QString* CPrintSettings::ProfileOfKind()
{
    switch (outputKind) {
    case PrintOutputKind::Printer:
        return &profilePrinter;
    case PrintOutputKind::PrintJobFile:
        return &profileJobFile;
    case PrintOutputKind::BitmapFile:
        return &profileBitmap;
    case PrintOutputKind::PrinterPlugIn:
        return &profilePlugIn;
    case PrintOutputKind::PdfFile:
        return &profilePdf;
    }
    return nullptr;
}

QString CPrintSettings::GetFilenamePath() const
{
    // The cast only borrows the non-const lookup; the result is held as a pointer to const, so
    // nothing is changed.
    const QString* folder = const_cast<CPrintSettings*>(this)->FolderOfKind();
    return folder ? *folder : QString();
}

void CPrintSettings::SetFilenamePath(const QString& folder)
{
    // For a plug-in the folder is dropped without notice.
    if (QString* own = FolderOfKind())
        *own = folder;
}

QString CPrintSettings::GetProfileName() const
{
    const QString* profile = const_cast<CPrintSettings*>(this)->ProfileOfKind();
    return profile ? *profile : QString();
}

void CPrintSettings::SetProfileName(const QString& profile)
{
    QString* own = ProfileOfKind();
    if (!own)
        return;
    *own = profile;
    // For the file kinds the member is the only place the profile lives. The printer and the
    // plug-in hold their own, from which Load derives the members again, so the change must reach
    // them too or it would be lost.
    if (outputKind == PrintOutputKind::Printer)
        printer.SetProfileName(profile);
    else if (outputKind == PrintOutputKind::PrinterPlugIn)
        SetPlugInProfileName(plugIn, profile);
}

void CPrintSettings::SetPlugIn(const ComClassInfo& chosen)
{
    plugIn = chosen;
    profilePlugIn = GetPlugInProfileName(plugIn);
}

void CPrintSettings::SetPrinter(const PrinterSettings& chosen)
{
    printer = chosen;
    // When the printer has no chosen profile this holds the one its queue names, so it can be
    // filled although GetChosenProfileName is empty.
    profilePrinter = printer.GetProfileName();
}

CPrintSettings& GetPrintSettings()
{
    // Made at the first call with the constructor's values; the stored ones arrive only when
    // someone calls Load.
    static CPrintSettings settings;
    return settings;
}
