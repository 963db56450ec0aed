#include "document/images/faces.h"

Faces::TemplateIndex::~TemplateIndex() = default;

Faces::~Faces() = default;

Faces::Batch::~Batch() = default;

namespace {

class OneByOne final : public Faces::Batch {
public:
    OneByOne(Faces& engine, const QList<QImage>& images, const MinFaceSize& rule)
        : m_engine(engine), m_images(images), m_rule(rule)
    {
    }
    QList<Face> next() override { return m_engine.process(m_images.at(m_next++), m_rule); }

private:
    Faces& m_engine;
    const QList<QImage> m_images;
    const MinFaceSize m_rule;
    int m_next = 0;
};

} // namespace

std::unique_ptr<Faces::Batch> Faces::processAhead(const QList<QImage>& images, const MinFaceSize& rule)
{
    return std::make_unique<OneByOne>(*this, images, rule);
}
