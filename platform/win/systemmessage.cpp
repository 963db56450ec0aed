/*
 * Answers requests for system error texts from a fixed table in the program. A code is first
 * brought to its HRESULT form, then looked up, and what is found may have its numbered inserts
 * filled and its line ends cut. SystemMessageText does the lookup for all the functions here. The
 * wide formatter adds inserts and an error code to it, and the 8-bit formatter converts the wide
 * one's result. Nothing is cached or changed between calls.
 */
#include "win/systemmessage.h"

#include "win/win32error.h"

#include "codepage/codepage.h"

#include <algorithm>
#include <array>

namespace win {
namespace {

// One row of the table. The text is read as Latin-1, so a character outside that set cannot be
// written here as UTF-8.
struct MessageEntry {
    HRESULT code;
    const char* text;
};

// The texts the system's message table holds for the codes this program meets.
constexpr std::array kMessages = {
    MessageEntry{S_OK, "The operation completed successfully."},
    MessageEntry{S_FALSE, "Incorrect function."},
    MessageEntry{E_NOTIMPL, "Not implemented"},
    MessageEntry{E_NOINTERFACE, "No such interface supported"},
    MessageEntry{E_POINTER, "Invalid pointer"},
    MessageEntry{E_ABORT, "Operation aborted"},
    MessageEntry{E_FAIL, "Unspecified error"},
    MessageEntry{E_UNEXPECTED, "Catastrophic failure"},
    // REGDB_E_CLASSNOTREG: an object asked for by a class nobody provides.
    MessageEntry{detail::code(0x80040154), "Class not registered"},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_INVALID_FUNCTION), "Incorrect function."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "The system cannot find the path specified."},
    MessageEntry{E_ACCESSDENIED, "Access is denied."},
    MessageEntry{E_HANDLE, "The handle is invalid."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY),
                 "Not enough memory resources are available to process this command."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_INVALID_DATA), "The data is invalid."},
    MessageEntry{E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), "Reached the end of the file."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_FILE_EXISTS), "The file exists."},
    MessageEntry{E_INVALIDARG, "The parameter is incorrect."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER), "The data area passed to a system call is too small."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
                 "The filename, directory name, or volume label syntax is incorrect."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS), "Cannot create a file when that file already exists."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_MORE_DATA), "More data is available."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_NO_MORE_ITEMS), "No more data is available."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_INVALID_DATATYPE), "The specified datatype is invalid."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_INVALID_PROFILE), "The specified color profile is invalid."},
    MessageEntry{HRESULT_FROM_WIN32(ERROR_PROFILE_NOT_FOUND), "The specified color profile was not found."},
    MessageEntry{DISP_E_TYPEMISMATCH, "Type mismatch."},
    MessageEntry{DISP_E_BADVARTYPE, "Bad variable type."},
    MessageEntry{DISP_E_OVERFLOW, "Out of present range."},
    MessageEntry{DISP_E_BADINDEX, "Invalid index."},
    MessageEntry{DISP_E_ARRAYISLOCKED, "Memory is locked."},
    MessageEntry{DISP_E_DIVBYZERO, "Division by zero."},
    MessageEntry{STG_E_INVALIDFUNCTION, "Unable to perform requested operation."},
    MessageEntry{STG_E_FILENOTFOUND, "%1 could not be found."},
    MessageEntry{STG_E_PATHNOTFOUND, "The path %1 could not be found."},
    MessageEntry{STG_E_TOOMANYOPENFILES, "There are insufficient resources to open another file."},
    MessageEntry{STG_E_ACCESSDENIED, "Access Denied."},
    MessageEntry{STG_E_INVALIDHANDLE, "Attempted an operation on an invalid object."},
    MessageEntry{STG_E_INSUFFICIENTMEMORY, "There is insufficient memory available to complete operation."},
    MessageEntry{STG_E_INVALIDPOINTER, "Invalid pointer error."},
    MessageEntry{STG_E_NOMOREFILES, "There are no more entries to return."},
    MessageEntry{STG_E_DISKISWRITEPROTECTED, "Disk is write-protected."},
    MessageEntry{STG_E_SEEKERROR, "An error occurred during a seek operation."},
    MessageEntry{STG_E_WRITEFAULT, "A disk error occurred during a write operation."},
    MessageEntry{STG_E_READFAULT, "A disk error occurred during a read operation."},
    MessageEntry{STG_E_SHAREVIOLATION, "A share violation has occurred."},
    MessageEntry{STG_E_LOCKVIOLATION, "A lock violation has occurred."},
    MessageEntry{STG_E_FILEALREADYEXISTS, "%1 already exists."},
    MessageEntry{STG_E_INVALIDPARAMETER, "Invalid parameter error."},
    MessageEntry{STG_E_MEDIUMFULL, "There is insufficient disk space to complete operation."},
    MessageEntry{STG_E_ABNORMALAPIEXIT, "An API call exited abnormally."},
    MessageEntry{STG_E_INVALIDHEADER, "The file %1 is not a valid compound file."},
    MessageEntry{STG_E_INVALIDNAME, "The name %1 is not valid."},
    MessageEntry{STG_E_UNKNOWN, "An unexpected error occurred."},
    MessageEntry{STG_E_UNIMPLEMENTEDFUNCTION, "That function is not implemented."},
    MessageEntry{STG_E_INVALIDFLAG, "Invalid flag error."},
    MessageEntry{STG_E_INUSE, "Attempted to use an object that is busy."},
    MessageEntry{STG_E_NOTCURRENT, "The storage has been changed since the last commit."},
    MessageEntry{STG_E_REVERTED, "Attempted to use an object that has ceased to exist."},
    MessageEntry{STG_E_CANTSAVE, "Can't save."},
    MessageEntry{STG_E_OLDFORMAT, "The compound file %1 was produced with an incompatible version of storage."},
    MessageEntry{STG_E_OLDDLL, "The compound file %1 was produced with a newer version of storage."},
    MessageEntry{STG_E_DOCFILECORRUPT, "The docfile has been corrupted."},
    MessageEntry{STG_E_DOCFILETOOLARGE, "The compound file is too large for the current implementation"},
};

// The system's answer when its table has no text for an id.
constexpr DWORD kMessageNotFound = 317;

// Fills "%1".."%99" from the arguments; an insert without an argument is an error, as the
// system refuses to read past the arguments it was given.
bool FillInserts(const QString& pattern, const QStringList& arguments, QString& out)
{
    // The result is built up piece by piece, so after a failure it holds a partly filled text; the
    // caller passes a scratch string for that reason.
    out.clear();
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A percent sign at the very end has nothing to introduce and is copied like any other
        // character.
        if (c != u'%' || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        const QChar next = pattern.at(i + 1);
        // After a percent sign, anything but the digits 1 to 9 stands for itself and the sign is
        // dropped: "%%" gives "%" and "%0" gives "0".
        if (!next.isDigit() || next == u'0') {
            out += next;
            ++i;
            continue;
        }
        // At most two digits belong to an insert: "%12" asks for argument 12, and "%123" is
        // argument 12 followed by the character 3. A text that needs a digit right after a
        // one-digit insert can therefore not be written directly.
        int number = next.digitValue();
        ++i;
        if (i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            number = number * 10 + pattern.at(i + 1).digitValue();
            ++i;
        }
        // Inserts count from 1, and the test above has excluded a leading 0, so the index below
        // cannot be negative. With two arguments "%2" is filled and "%3" fails.
        if (number > arguments.size())
            return false;
        // The argument goes to the output and is not scanned again, so a file name that contains
        // "%1" is kept literally.
        out += arguments.at(number - 1);
    }
    return true;
}

} // namespace

// Code 2 is looked up as 0x80070002 and finds the text for a missing file. Code 1 is left alone
// because it is also S_FALSE, which has a row of its own; 0 and the negative codes are keys
// already.
QString SystemMessageText(HRESULT code)
{
    // Small positive values are Win32 error codes; the table keys them as HRESULTs.
    const HRESULT key = (code > 1) ? HRESULT_FROM_WIN32(static_cast<DWORD>(code)) : code;
    // The search is linear and the first match wins, so a second row for the same value would
    // never be reached.
    const auto it = std::find_if(kMessages.begin(), kMessages.end(),
                                 [key](const MessageEntry& e) { return e.code == key; });
    return it == kMessages.end() ? QString() : QString::fromLatin1(it->text);
}

// For callers that show the text directly and must not show an empty one.
QString SystemMessageTextOrUnknown(HRESULT code)
{
    const QString text = SystemMessageText(code);
    return text.isEmpty() ? QStringLiteral("Unknown error") : text;
}

} // namespace win

// Works on a local copy throughout and assigns the caller's text only at the end, which is what
// keeps it unchanged on failure. A code without a text reports kMessageNotFound, and an insert
// without an argument reports ERROR_INVALID_PARAMETER.
bool FormatSystemMessageW(HRESULT code, const QStringList* arguments, QString& text, DWORD& error)
{
    QString message = win::SystemMessageText(code);
    if (message.isEmpty()) {
        error = win::kMessageNotFound;
        return false;
    }
    // A null pointer skips the filling, while an empty list does not: with an empty list a text
    // that contains "%1" fails.
    if (arguments) {
        QString filled;
        if (!win::FillInserts(message, *arguments, filled)) {
            error = ERROR_INVALID_PARAMETER;
            return false;
        }
        message = filled;
    }
    // Trimmed after the inserts are filled, so line breaks at the end of a last argument go as
    // well.
    while (message.endsWith(u'\r') || message.endsWith(u'\n'))
        message.chop(1);
    text = message;
    error = ERROR_SUCCESS;
    return true;
}

// For callers that need no reason for a failure; the error code is dropped.
bool FormatSystemMessageW(HRESULT code, const QStringList* arguments, QString& text)
{
    DWORD error = ERROR_SUCCESS;
    return FormatSystemMessageW(code, arguments, text, error);
}

// Unlike the wide formatter, this one overwrites the text on failure too. A result that is empty
// after the conversion also counts as failure, so true means there is something to show.
bool FormatSystemMessageA(HRESULT code, std::string& text, const QStringList* arguments)
{
    QString wide;
    const bool found = FormatSystemMessageW(code, arguments, wide);
    text = found ? codepage::ToAnsi(wide) : std::string();
    return found && !text.empty();
}
