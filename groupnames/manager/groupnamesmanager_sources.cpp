#include "groupnames/manager/groupnamesmanager.h"

#include "document/thedocument.h"

#include <algorithm>
#include <vector>

GroupNamesManager::DescriptionSource::DescriptionSource(CTheDocument* document)
    : document(document)
{
}

QString GroupNamesManager::DescriptionSource::description(const QString& key)
{
    return document->GetSubjectName(document->FindSubjectByKey(key));
}

GroupNamesManager::ImagesSource::ImagesSource(CTheDocument* document)
    : document(document)
{
}

QList<QPair<QByteArray, QImage>> GroupNamesManager::ImagesSource::images(const QString& key)
{
    const auto found = profiles.constFind(key);
    if (found != profiles.constEnd())
        return *found;
    const CObjectID subject = document->FindSubjectByKey(key);
    const std::vector<CObjectID> images = document->GetSubjectMatchedImages(subject);
    std::vector<std::pair<bool, CObjectID>> ranked;
    for (const CObjectID& image : images)
        ranked.emplace_back(document->IsPrimaryImage(document->GetImageMatchEntry(image)), image);
    // The primary portrait first, the others in id order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first;
        return a.second < b.second;
    });
    QList<QPair<QByteArray, QImage>> entries;
    for (const auto& [primary, image] : ranked) {
        const QList<Face> faces = document->GetImageFaces(image);
        // A picture of several people cannot say which of them the subject is.
        if (faces.size() == 1)
            entries.append({faces.front().templateValue, QImage()});
    }
    // A subject without a usable portrait is asked again next time: one may have come since.
    if (!entries.isEmpty())
        profiles.insert(key, entries);
    return entries;
}
