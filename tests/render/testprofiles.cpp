/*
 * Builds ICC profiles in memory with Little CMS and hands them back as serialized bytes, so that a
 * test can change the version or the text tags first.
 */
#include "testprofiles.h"

namespace rendertest {

QByteArray TakeProfileBytes(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    // Without a buffer the call only reports the size needed; the second call fills the bytes.
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(static_cast<int>(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

QByteArray SrgbProfileBytes(const std::function<void(cmsHPROFILE)>& edit)
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsSetProfileVersion(profile, 2.1);
    edit(profile);
    return TakeProfileBytes(profile);
}

void PutText(cmsHPROFILE profile, cmsTagSignature tag, const char* text)
{
    if (!text) {
        cmsWriteTag(profile, tag, nullptr);
        return;
    }
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(profile, tag, mlu);
    cmsMLUfree(mlu);
}

} // namespace rendertest
