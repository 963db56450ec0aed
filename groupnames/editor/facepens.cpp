#include "groupnames/editor/facepens.h"

#include "groupnames/models/groupnameface.h"
#include "groups/grouppens.h"

const QPen& NoFacePen()
{
    static const QPen pen = MakePen(Qt::white, 5);
    return pen;
}

const QPen& RecognizedFacePen()
{
    static const QPen pen = MakePen(Qt::green, 5);
    return pen;
}

const QPen& MatchedFacePen()
{
    static const QPen pen = MakePen(Qt::blue, 5);
    return pen;
}

const QPen& IgnoredFacePen()
{
    static const QPen pen = MakePen(Qt::lightGray, 5);
    return pen;
}

const QPen& RowLinePen()
{
    static const QPen pen = MakePen(Qt::white, 5);
    return pen;
}

const QPen& DragLinePen()
{
    static const QPen pen = MakePen(Qt::white, 20);
    return pen;
}

const QPen& statusPen(int status)
{
    switch (status) {
    case GroupNameFace::StatusRecognized: return RecognizedFacePen();
    case GroupNameFace::StatusMatched: return MatchedFacePen();
    case GroupNameFace::StatusIgnored: return IgnoredFacePen();
    default: return NoFacePen();
    }
}
