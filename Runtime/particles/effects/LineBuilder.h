// The strip builder the line and trail renderers share: a polyline turned into a camera-facing
// ribbon of two vertices a point, written straight into the dynamic vertex buffer in the space of
// the camera being drawn, with width and colour running from the first point to the last. Uses
// the math types and the bounds records.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/SerializeTraits.h"

// The type-tree meta flag the strip renderers' stored settings carry.
constexpr uint32_t kStripSettingMetaFlag = 2048;

// Position, colour and uv0: the dynamic buffer's 24-byte layout of channel mask 13.
struct LineVertex
{
    Vector3f position;  // camera space
    ColorRGBA32 color;
    float uv[2];
};
static_assert(sizeof(LineVertex) == 24, "line vertices are 24 bytes");

constexpr uint32_t kLineVertexChannelMask = 0x0D;

struct LineParameters
{
    // Set by the caller before each build.
    LineVertex* vertexOutput = nullptr;
    MinMaxAABB* bounds = nullptr;
    // Five colours from the first point to the last (the trail's); null: the two colours below.
    const ColorRGBA32* colorTable = nullptr;
    ColorRGBA32 m_StartColor;
    ColorRGBA32 m_EndColor;
    // World to camera of the camera being drawn.
    Matrix4x4f cameraMatrix = kIdentityMatrix4x4f;
    float startWidth = 1.0f;  // full widths
    float endWidth = 1.0f;

    DECLARE_SERIALIZE(LineParameters)
};

// A stored width that is not finite would make every vertex, and a trail's bounds, no number:
// it logs and takes the full width 1 (the owner's class and id name it).
void HoldFiniteLineWidths(LineParameters& parameters, const char* owner, int instanceID);

template <class TransferFunction>
void LineParameters::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(startWidth, "startWidth", kStripSettingMetaFlag);
    transfer.Transfer(endWidth, "endWidth", kStripSettingMetaFlag);
    transfer.Transfer(m_StartColor, "m_StartColor", kStripSettingMetaFlag);
    transfer.Transfer(m_EndColor, "m_EndColor", kStripSettingMetaFlag);
}

// Writes 2 x count vertices at parameters.vertexOutput (point i: vertex 2i on the minus side with
// v 1, 2i + 1 on the plus side with v 0) and widens *parameters.bounds by every input point.
// count is at least 2.
void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int count);

// Entry a >> 16 of a five-entry table blended (a >> 8) & 0xFF / 256 of the way to the next, two
// channels per multiply.
ColorRGBA32 SampleColorTable(const ColorRGBA32* table, uint32_t position);
