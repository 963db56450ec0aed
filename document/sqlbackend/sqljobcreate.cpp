/*
 * Turns the loosely typed parameters of a new job into checked values and builds the path of its
 * auxiliary file. ReadSqlNewJobValues converts what the caller gave, generates the missing keys
 * and refuses an unsuitable auxiliary name by throwing. The path functions then replace the tokens
 * in the folder and append the name and extension.
 */
#include "document/sqlbackend/sqljobcreate.h"

#include "document/documentruntime.h"
#include "document/sql/auxiliarystore.h"
#include "document/sqlbackend/jobtokens.h"
#include "foundation/archive/base64.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/pathtext.h"
#include "foundation/files/randomnumbers.h"
#include "oleauto/bstr.h"

#include <algorithm>

namespace {

// Ignores case, and the first of several matching entries wins. The pointer leads into the
// caller's parameters, so it is valid only as long as they are.
const oleauto::Variant* FindParameter(const NewJobParameters& parameters, const char* key)
{
    const auto found = std::find_if(parameters.begin(), parameters.end(), [key](const auto& entry) {
        return entry.first.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
    });
    return found == parameters.end() ? nullptr : &found->second;
}

// Converts a copy, so the caller's value keeps its type. A text "12" asked for as VT_I4 becomes
// the number 12; a value that cannot be converted raises an error naming the key.
oleauto::Variant Converted(const oleauto::Variant& value, VARTYPE type, const char* key)
{
    oleauto::Variant converted(value);
    const HRESULT hr = converted.ChangeType(type);
    if (FAILED(hr))
        throw CMyException(hr, QStringLiteral("Invalid new job parameter: ") + QLatin1String(key));
    return converted;
}

void ReadText(const NewJobParameters& parameters, const char* key, QString& text)
{
    // A missing parameter leaves the text as it was, so the default survives. The converted
    // temporary owns the string and lives until the end of the statement, after the text has been
    // copied.
    if (const oleauto::Variant* value = FindParameter(parameters, key))
        text = oleauto::ToQString(Converted(*value, VT_BSTR, key).get().bstrVal);
}

void ReadId(const NewJobParameters& parameters, const char* key, std::int32_t& id)
{
    if (const oleauto::Variant* value = FindParameter(parameters, key))
        id = Converted(*value, VT_I4, key).get().lVal;
}

} // namespace

SqlNewJobValues ReadSqlNewJobValues(const NewJobParameters& parameters)
{
    SqlNewJobValues values;
    ReadText(parameters, "FileKey", values.FileKey);
    ReadText(parameters, "GlobalID", values.GlobalId);
    ReadId(parameters, "Season", values.SeasonId);
    ReadId(parameters, "Workspace", values.WorkspaceId);
    ReadId(parameters, "Account", values.AccountId);
    ReadId(parameters, "Offer", values.OfferId);
    ReadId(parameters, "SubSample", values.SubSampleId);
    ReadText(parameters, "AuxiliaryName", values.AuxiliaryName);
    ReadText(parameters, "AuxiliaryPath", values.AuxiliaryFolder);
    if (const oleauto::Variant* value = FindParameter(parameters, "Active"))
        values.Active = Converted(*value, VT_BOOL, "Active").get().boolVal != VARIANT_FALSE;
    // Presence decides, not content: a key given as empty text is kept, and only a missing one is
    // generated.
    if (!FindParameter(parameters, "FileKey"))
        values.FileKey = MakeRandomCode();
    if (!FindParameter(parameters, "GlobalID"))
        values.GlobalId = MakeGlobalJobId();
    // The name goes into a path and into the job row; one that could name another folder's
    // file is refused before anything is written.
    if (values.AuxiliaryName != MakeSafePathElement(values.AuxiliaryName))
        throw CMyException(E_INVALIDARG, QStringLiteral("Invalid auxiliary file name: ") + values.AuxiliaryName);
    return values;
}

QString MakeGlobalJobId()
{
    // The GUID's 16 bytes take 22 characters in this encoding, against 36 in the usual hyphenated
    // form.
    return QString::fromStdString(EncodeDigest(NewRandomGuid()));
}

QString MakeAuxiliaryFilePath(const QString& folder, const QString& auxiliaryName,
    const std::function<QString(const QString& folder)>& substituteJobTokens)
{
    // The backslash is added after the substitution, since a token may change how the folder ends.
    // A folder "D:\Jobs" and the name "Team" give "D:\Jobs\Team" plus the extension. Tokens are
    // replaced in the folder only, not in the name.
    return AddTrailingBackslash(substituteJobTokens(folder)) + auxiliaryName + AuxiliaryFileExtension();
}

QString MakeNewJobAuxiliaryFilePath(const QString& folder, const QString& auxiliaryName, const QString& jobName)
{
    // Made safe before the substitution, so the job's name enters the folder path as a single
    // element.
    const QString safeJobName = MakeSafePathElement(jobName);
    return MakeAuxiliaryFilePath(folder, auxiliaryName, [&safeJobName](const QString& path) {
        // The inner callback answers with empty text whatever it is asked. Capturing the name by
        // reference is fine, because the function runs before MakeAuxiliaryFilePath returns and is
        // not kept.
        return SubstituteJobTokens(path, safeJobName, [](const QString&) { return QString(); }).second;
    });
}
