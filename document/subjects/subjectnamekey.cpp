/*
 * Joins a subject's last, first and middle name into one text for comparing.
 */
#include "document/subjects/subjectnamekey.h"

#include "document/details/detailnames.h"

QString MakeSubjectNameKey(const DetailFields& fields, const DetailValues& values)
{
    QString key = GetLastName(fields, values) + u'\t' + GetFirstName(fields, values) + u'\t'
                  + GetMiddleName(fields, values);
    // The tabs survive the removal and keep the parts apart: "de la Cruz", "Anne-Marie" and no
    // middle name give "delaCruz", tab, "AnneMarie", tab. Case is left as it is.
    key.remove(u' ').remove(u'.').remove(u'-');
    return key;
}
