#include "document/images/faces.h"

#include <algorithm>
#include <deque>

Faces::TemplateIndex::~TemplateIndex() = default;

Faces::~Faces() = default;

Faces::Batch::~Batch() = default;

namespace {

class OneByOne final : public Faces::Batch {
public:
    OneByOne(Faces& engine, const MinFaceSize& rule)
        : m_engine(engine), m_rule(rule)
    {
    }
    void add(Faces::PictureMaker maker) override { m_makers.push_back(std::move(maker)); }
    Faces::PictureFaces next() override
    {
        const Faces::PictureMaker maker = std::move(m_makers.front());
        m_makers.pop_front();
        Faces::PictureFaces found;
        found.picture = maker();
        found.faces = m_engine.process(found.picture, m_rule);
        return found;
    }
    bool ready(int) override { return true; }

private:
    Faces& m_engine;
    const MinFaceSize m_rule;
    std::deque<Faces::PictureMaker> m_makers;
};

} // namespace

std::unique_ptr<Faces::Batch> Faces::processPictures(const MinFaceSize& rule, int)
{
    return std::make_unique<OneByOne>(*this, rule);
}

std::unique_ptr<Faces::Batch> Faces::processAhead(const QList<QImage>& images, const MinFaceSize& rule)
{
    // Every image is in memory already: holding them all made costs nothing more.
    std::unique_ptr<Batch> batch = processPictures(rule, std::max(static_cast<int>(images.size()), 1));
    for (const QImage& image : images)
        batch->add([image] { return image; });
    return batch;
}
