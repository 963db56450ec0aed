/*
 * Answers the face engine's calls from lists and tables the test fills, so results never depend on
 * a real detector. The calls that matter to a run pass through note first, which logs them and
 * lets the test's hook throw before any result or count changes. An index refers back to its
 * engine, which must outlive it.
 */
#include "scriptedfaces.h"

#include <QImage>
#include <QProgressDialog>

ScriptedFaces::Index::Index(ScriptedFaces& engine)
    : engine(engine)
{
}

void ScriptedFaces::Index::add(const QString& label, const QByteArray&)
{
    engine.note("add");
    labels << label;
    engine.added << label;
}

void ScriptedFaces::note(const char* call)
{
    calls << QStringLiteral("%1: %2").arg(QString::fromLatin1(call), progress ? progress->labelText() : QString());
    if (before)
        before(call);
}

QString ScriptedFaces::name()
{
    return QStringLiteral("scripted");
}

std::int32_t ScriptedFaces::templateType()
{
    return 1;
}

QRect ScriptedFaces::detectFace(const QImage&, const MinFaceSize&)
{
    return {};
}

QList<QRect> ScriptedFaces::detectFaceRects(const QImage&, const MinFaceSize&)
{
    return {};
}

QList<Face> ScriptedFaces::process(const QImage& image, const MinFaceSize& rule)
{
    rules << QStringLiteral("%1 %2").arg(rule.kind).arg(rule.size);
    // The group photo is the only picture of 30-pixel rules.
    if (rule.size == 30.0) {
        note("detect");
        return detected;
    }
    note("crop");
    // A centre colour missing from the table gives an empty list, so the crop has no face.
    return inCrop.value(image.pixel(image.width() / 2, image.height() / 2));
}

double ScriptedFaces::verify(const QByteArray&, const QByteArray&)
{
    return 0.0;
}

QSharedPointer<Faces::TemplateIndex> ScriptedFaces::createIndex()
{
    note("index");
    ++indexesMade;
    return QSharedPointer<TemplateIndex>(new Index(*this));
}

FaceMatch ScriptedFaces::search(TemplateIndex* index, const QByteArray& faceTemplate, std::uint32_t)
{
    note("search");
    FaceMatch best;
    for (const QString& label : static_cast<Index*>(index)->labels) {
        const double score = scores.value(faceTemplate).value(label);
        // A missing score counts as 0.0. On a tie the label added first stays: 0.7, 0.9, 0.9 gives
        // the second.
        if (score > best.score)
            best = {label, score};
    }
    return best;
}
