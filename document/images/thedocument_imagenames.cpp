// The name an image is shown by in lists, questions and order texts.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/detailstext.h"
#include "document/details/detailsvalues.h"
#include "document/details/fieldtemplate.h"
#include "document/details/imageinfosource.h"

QString CTheDocument::GetImageDisplayName(const CObjectID& image)
{
    if (!m_impl)
        return QString();
    // A job that names its images by a format of its own gets the format's text; the others
    // see the image's values one after the other.
    if (const QString format = TagCodeText(GetImageTagCodes(), kTagCodeName); !format.isEmpty()) {
        CImageInfoSource source(this, image);
        return ExpandFieldTemplate(source, format);
    }
    return ExpandDetailsText(kDefaultDetailsLabel, GetImageDetailFields(), GetImageDetails(image));
}
