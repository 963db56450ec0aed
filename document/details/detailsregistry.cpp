#include "document/details/detailsregistry.h"

#include "document/details/detailsfields.h"
#include "document/details/detailstags.h"
#include "document/details/documentdetailslog.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/capturedexception.h"
#include "registry/profile.h"

#include <QByteArray>

#include <exception>

namespace {

template <class Member, class Reader>
bool ReadMember(const QString& section, const QString& valueName, Member& member, Reader read)
{
    QByteArray bytes;
    if (!GetProfileBinary(section, valueName, bytes) || bytes.isEmpty())
        return false;
    try {
        ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
        read(archive, member);
        return true;
    } catch (const std::exception&) {
        qCWarning(lcDocumentDetails).noquote()
            << "The setting" << section + u'\\' + valueName << "could not be read:" << DescribeCurrentException();
        return false;
    }
}

template <class Member, class Writer>
bool WriteMember(const QString& section, const QString& valueName, const Member& member, Writer write)
{
    ArchiveMemory archive;
    bool written = true;
    try {
        write(archive, member);
    } catch (const std::exception&) {
        qCWarning(lcDocumentDetails).noquote()
            << "The setting" << section + u'\\' + valueName << "could not be written whole:" << DescribeCurrentException();
        written = false;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
    if (!WriteProfileBinary(section, valueName, bytes)) {
        qCWarning(lcDocumentDetails).noquote() << "The setting" << section + u'\\' + valueName << "could not be stored.";
        return false;
    }
    return written;
}

} // namespace

bool ReadDetailFieldsFromRegistry(const QString& section, const QString& valueName, DetailFields& fields)
{
    return ReadMember(section, valueName, fields, &ReadDetailFields);
}

bool ReadDetailTagCodesFromRegistry(const QString& section, const QString& valueName, DetailTagCodes& codes)
{
    return ReadMember(section, valueName, codes, &ReadDetailTagCodes);
}

bool WriteDetailFieldsToRegistry(const QString& section, const QString& valueName, const DetailFields& fields)
{
    return WriteMember(section, valueName, fields, &WriteDetailFields);
}

bool WriteDetailTagCodesToRegistry(const QString& section, const QString& valueName, const DetailTagCodes& codes)
{
    return WriteMember(section, valueName, codes, &WriteDetailTagCodes);
}
