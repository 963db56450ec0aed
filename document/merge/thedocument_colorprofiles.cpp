// The colour settings of another job taken over when one job's contents are copied into another
// (a new job made from a file, the export into a job file).

#include "document/thedocument.h"

#include "document/merge/mergelog.h"
#include "document/merge/transfercarriers.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <QStringList>

namespace {

QString SetName(std::int32_t imageSet)
{
    return imageSet == -2 ? QStringLiteral("individual images") : QStringLiteral("group images");
}

} // namespace

void CTheDocument::_CopyColorProfiles(CTheDocument* other)
{
    // Each set on its own: a job whose group profile cannot be had still gets the individual
    // one, and the user learns which set came over without its colours.
    QStringList failures;
    for (const std::int32_t imageSet : {-2, -1}) {
        try {
            CopyColorSettingsOfSet(*other, *this, imageSet);
        } catch (const std::exception& error) {
            qCWarning(lcMerge) << "The colour settings of the" << SetName(imageSet)
                               << "were not carried over:" << FormatExceptionText(error);
            failures.append(SetName(imageSet) + QStringLiteral(": ") + FormatExceptionText(error));
        }
    }
    if (!failures.isEmpty())
        ShowExceptionMessage(CMyException(
            E_FAIL, QStringLiteral("The colour settings of these images were not carried over into the job:\n%1")
                        .arg(failures.join(u'\n'))));
}
