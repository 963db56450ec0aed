#pragma once

#include "imaging/frame.h"
#include "imaging/framemapping.h"

#include <cstddef>
#include <cstdint>

// The records design items are told where to lay themselves out and draw with. They cross
// into the design items by address, so each keeps its byte layout exactly (little-endian,
// 32-bit integers, IEEE doubles).

// The size of an item, a page or the paper.
struct FrameSize {
    std::int32_t unit = qyvImage::kUnitPixels;
    double width = 0.0;
    double height = 0.0;
    double rotation = 0.0;
};

// The device rectangle, the unit frame and the mapping from frame units to device pixels.
struct RenderContext {
    qyvImage::DeviceRect device;
    qyvImage::TQyvFrame unitFrame;
    qyvImage::FrameMapping mapping;
    std::uint8_t reserved[24];
};

// A render context followed by the clip rectangle and a flags word (always 0 from here).
struct DrawContext {
    RenderContext context;
    qyvImage::DeviceRect clip;
    std::uint16_t flags;
    std::uint8_t unused[6];
};

// Where an item goes: most items have one frame, but design items can come back split over
// several (up to eight), and this record must keep its stored layout either way.
struct RenderTarget {
    static constexpr std::int32_t kOneFrame = 1;
    static constexpr std::int32_t kFrameList = 2;
    std::int32_t kind;
    std::uint8_t unused1[4];
    qyvImage::TQyvFrame frame;
    std::int16_t count;
    std::uint8_t unused2[6];
    qyvImage::TQyvFrame frames[8];
};

static_assert(sizeof(qyvImage::TQyvFrame) == 48 && offsetof(qyvImage::TQyvFrame, x) == 8
    && offsetof(qyvImage::TQyvFrame, rotation) == 40);
static_assert(sizeof(FrameSize) == 32 && offsetof(FrameSize, width) == 8 && offsetof(FrameSize, rotation) == 24);
static_assert(sizeof(qyvImage::TQyvSize) == 32 && offsetof(qyvImage::TQyvSize, first) == 8);
static_assert(sizeof(qyvImage::FrameMapping) == 96 && offsetof(qyvImage::FrameMapping, deviceCentre) == 32
    && offsetof(qyvImage::FrameMapping, scale) == 64);
static_assert(sizeof(RenderContext) == 184 && offsetof(RenderContext, unitFrame) == 16
    && offsetof(RenderContext, mapping) == 64 && offsetof(RenderContext, reserved) == 160);
static_assert(sizeof(DrawContext) == 208 && offsetof(DrawContext, clip) == 184 && offsetof(DrawContext, flags) == 200);
static_assert(sizeof(RenderTarget) == 448 && offsetof(RenderTarget, frame) == 8 && offsetof(RenderTarget, count) == 56
    && offsetof(RenderTarget, frames) == 64);

// Writes all 184 bytes: the rectangle, a unit frame of one abstract unit at the origin and a
// mapping of one abstract unit per pixel onto the device origin.
RenderContext& InitRenderContext(RenderContext& context, const qyvImage::DeviceRect& rectangle);

// Maps source onto device. Throws IllegalMappingParameter, leaving the context as it was,
// when either frame is turned.
void MapFrameToFrame(RenderContext& context, const qyvImage::TQyvFrame& source, const qyvImage::TQyvFrame& device);

// The size in device pixels: converted to the mapping's unit first; a quarter or three-quarter
// turn measures the width along the device's y and the height along its x.
FrameSize MapSizeToDevice(const RenderContext& context, const FrameSize& size);

// Where frame lands on the device, in device pixels; y grows downwards as in frame units.
qyvImage::TQyvFrame MapFrameToDevice(const RenderContext& context, const qyvImage::TQyvFrame& frame);
