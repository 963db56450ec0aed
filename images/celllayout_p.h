#pragma once

#include "document/images/aspectratios.h"
#include "document/images/imagecropscale.h"
#include "imaging/frame.h"
#include "imaging/interfaces.h"

#include <QRect>
#include <QSize>

// Where one image lies in its cell, as the drawing, the faces and the crop overlays share it.
struct CellLayout {
    qyvImage::IImage* bitmap = nullptr;
    QSize size;          // the bitmap's pixels
    QSize display;       // the aspect the thumbnail is framed in
    QRect frame;         // the thumbnail's frame in the picture area
    QRect image;         // the image covering the frame, before the crop
    QRect mapped;        // the image as the crop shows it
    QRect background;    // the background covering the frame
    qyvImage::TQyvFrame displayFrame;
    qyvImage::TQyvFrame imageFrame; // moved and scaled by the crop
    ImageCropScale crop;
    const AspectRatioSet* ratios = nullptr; // of the image's type
};
