#include "render/rendercontext.h"

#include <cstring>

namespace {

bool IsTurned(double rotation)
{
    // A rotation that is no number counts as turned.
    return !(rotation == 0.0);
}

} // namespace

RenderContext& InitRenderContext(RenderContext& context, const qyvImage::DeviceRect& rectangle)
{
    // The padding between fields goes to the design items too: all of it starts as zero.
    std::memset(static_cast<void*>(&context), 0, sizeof context);
    context.device = rectangle;
    context.unitFrame.unit = qyvImage::kUnitAbstract;
    context.unitFrame.width = 1.0;
    context.unitFrame.height = 1.0;
    context.mapping.sourceOrigin.unit = qyvImage::kUnitAbstract;
    context.mapping.scale.unit = qyvImage::kUnitPixels;
    context.mapping.scale.first = 1.0;
    context.mapping.scale.second = 1.0;
    return context;
}

void MapFrameToFrame(RenderContext& context, const qyvImage::TQyvFrame& source, const qyvImage::TQyvFrame& device)
{
    if (IsTurned(source.rotation) || IsTurned(device.rotation))
        throw qyvImage::IllegalMappingParameter();
    qyvImage::FrameMapping& mapping = context.mapping;
    mapping.scale = {source.unit, source.width / device.width, source.height / device.height, 0.0};
    mapping.sourceOrigin = {source.unit, source.x, source.y, 0.0};
    mapping.deviceCentre = {qyvImage::kUnitPixels, device.x, device.y, 0.0};
}

FrameSize MapSizeToDevice(const RenderContext& context, const FrameSize& size)
{
    const qyvImage::TQyvSize& scale = context.mapping.scale;
    const double width = qyvImage::ConvertUnits(size.width, size.unit, scale.unit);
    const double height = qyvImage::ConvertUnits(size.height, size.unit, scale.unit);
    if (size.rotation == 0.25 || size.rotation == 0.75)
        return {qyvImage::kUnitPixels, width / scale.second, height / scale.first, size.rotation};
    return {qyvImage::kUnitPixels, width / scale.first, height / scale.second, size.rotation};
}

qyvImage::TQyvFrame MapFrameToDevice(const RenderContext& context, const qyvImage::TQyvFrame& frame)
{
    const qyvImage::FrameMapping& mapping = context.mapping;
    const FrameSize size = MapSizeToDevice(context, {frame.unit, frame.width, frame.height, frame.rotation});
    const double dx = (qyvImage::ConvertUnits(frame.x, frame.unit, mapping.scale.unit) - mapping.sourceOrigin.first)
        / mapping.scale.first;
    const double dy = (qyvImage::ConvertUnits(frame.y, frame.unit, mapping.scale.unit) - mapping.sourceOrigin.second)
        / mapping.scale.second;
    qyvImage::TQyvFrame mapped;
    mapped.unit = qyvImage::kUnitPixels;
    mapped.x = mapping.deviceCentre.first + dx;
    mapped.y = mapping.deviceCentre.second + dy;
    mapped.width = size.width;
    mapped.height = size.height;
    mapped.rotation = frame.rotation;
    return mapped;
}
