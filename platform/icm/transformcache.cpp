#include "icm/transformcache.h"

#include "icm/profile.h"

#include <QByteArray>

#include <map>
#include <mutex>
#include <tuple>

namespace icm {
namespace {

using Key = std::tuple<QByteArray, QByteArray, QByteArray, Intent, Intent>;

// A handful of sources and devices are in use at a time; a full cache starts again rather
// than growing with every profile a long session has seen.
constexpr std::size_t kMostTransforms = 32;

} // namespace

std::shared_ptr<const Transform> DrawingTransform(const Profile& source, const Profile& target, const Profile* proof,
    Intent intent, Intent proofIntent)
{
    static std::mutex lock;
    static std::map<Key, std::shared_ptr<const Transform>> transforms;
    Key key {source.Bytes(), target.Bytes(), proof ? proof->Bytes() : QByteArray(), intent,
        proof ? proofIntent : Intent::Perceptual};
    const std::lock_guard<std::mutex> guard(lock);
    if (const auto found = transforms.find(key); found != transforms.end())
        return found->second;
    std::shared_ptr<const Transform> made = Transform::CreateForDrawing(source, target, proof, intent, proofIntent);
    if (!made)
        return nullptr;
    if (transforms.size() >= kMostTransforms)
        transforms.clear();
    transforms.emplace(std::move(key), made);
    return made;
}

} // namespace icm
