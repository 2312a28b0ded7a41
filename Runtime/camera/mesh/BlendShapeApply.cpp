/*
 * Builds a blended vertex buffer from a mesh's source vertices and its stored deltas.
 * ApplyBlendShapes copies the source first, then for each channel with a usable weight picks one
 * frame, or the two frames around that weight, and hands them to ApplyBlendShapeFrame. That
 * function checks the frame's delta range and picks the AddFrameDeltas variant for the attributes
 * both sides have. Channels add into the same output, so their effects accumulate and the copy has
 * to come first.
 */
#include "Runtime/camera/mesh/BlendShapeApply.h"

#include <algorithm>
#include <cstring>

#include "Runtime/camera/mesh/BlendShapeData.h"

namespace
{
inline void AddScaled(uint8_t* vertexBytes, const Vector3f& delta, float weight)
{
    float* target = reinterpret_cast<float*>(vertexBytes);
    target[0] += delta.x * weight;
    target[1] += delta.y * weight;
    target[2] += delta.z * weight;
}

// One loop per member set, so the per-delta work carries no layout tests.
template <bool kNormals, bool kTangents>
void AddFrameDeltas(const BlendShapeVertex* deltas, uint32_t count, const BlendShapeSkinInput& input, uint8_t* output,
                    float weight)
{
    const uint32_t vertexCount = static_cast<uint32_t>(input.vertexCount);
    const size_t stride = static_cast<size_t>(input.stride);
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendShapeVertex& delta = deltas[i];
        if (delta.index >= vertexCount)
            continue;
        // The index check above bounds this write. The product is formed in size_t, so on 64-bit
        // targets it does not wrap at 32 bits.
        uint8_t* vertex = output + delta.index * stride;
        AddScaled(vertex, delta.vertex, weight);
        if constexpr (kNormals)
            AddScaled(vertex + input.normalOffset, delta.normal, weight);
        if constexpr (kTangents)
            AddScaled(vertex + input.tangentOffset, delta.tangent, weight);
    }
}
}

void ApplyBlendShapeFrame(const BlendShapeData& shapes, const MeshBlendShape& frame, const BlendShapeSkinInput& input,
                          void* output, float weight)
{
    // Written as a negated comparison so that a NaN weight is turned away too.
    if (!(weight > kBlendShapeWeightEpsilon))
        return;
    weight = std::min(weight, 1.0f);
    // Summed in 64 bits, because two 32-bit values could wrap and pass the check.
    if (static_cast<uint64_t>(frame.firstVertex) + frame.vertexCount > shapes.vertices.size())
        return;
    const BlendShapeVertex* deltas = shapes.vertices.data() + frame.firstVertex;
    uint8_t* bytes = static_cast<uint8_t*>(output);
    // Tangents are blended only together with normals: without normals on both sides, only
    // positions move.
    if (input.hasNormals && input.hasTangents && frame.hasNormals && frame.hasTangents)
        AddFrameDeltas<true, true>(deltas, frame.vertexCount, input, bytes, weight);
    else if (input.hasNormals && frame.hasNormals)
        AddFrameDeltas<true, false>(deltas, frame.vertexCount, input, bytes, weight);
    else
        AddFrameDeltas<false, false>(deltas, frame.vertexCount, input, bytes, weight);
}

void ApplyBlendShapes(const BlendShapeSkinInput& input, void* output)
{
    const size_t bytes = static_cast<size_t>(input.stride) * static_cast<size_t>(std::max(input.vertexCount, 0));
    std::memcpy(output, input.sourceVertices, bytes);
    if (input.shapes == nullptr)
        return;
    const BlendShapeData& data = *input.shapes;
    const int channelCount = std::min<int>(input.weightCount, static_cast<int>(data.channels.size()));
    for (int i = 0; i < channelCount; ++i)
    {
        const float w = input.weights[i];
        if (!(w > kBlendShapeWeightEpsilon))
            continue;
        const MeshBlendShapeChannel& channel = data.channels[i];
        const int32_t f = channel.frameIndex;
        const int32_t n = channel.frameCount;
        if (f < 0 || n < 1 || static_cast<size_t>(f) + static_cast<size_t>(n) > data.shapes.size() ||
            data.fullWeights.size() < data.shapes.size())
            continue;
        const float firstFull = data.fullWeights[f];
        // Below its full weight the first frame fades in from zero: with a full weight of 50, a
        // weight of 25 applies it at 0.5. A single-frame channel takes this path at any weight and
        // relies on the clamp in ApplyBlendShapeFrame.
        if (w < firstFull || n == 1)
        {
            ApplyBlendShapeFrame(data, data.shapes[f], input, output, w / firstFull);
            continue;
        }
        int32_t k = 0;
        while (k < n - 1 && data.fullWeights[f + k + 1] < w)
            ++k;
        // Past the last frame's full weight there is no upper frame: the last one applies fully.
        if (k == n - 1)
        {
            ApplyBlendShapeFrame(data, data.shapes[f + k], input, output, 1.0f);
            continue;
        }
        const float lower = data.fullWeights[f + k];
        const float upper = data.fullWeights[f + k + 1];
        // With full weights 50 and 100, a weight of 75 gives t = 0.5, half of each frame. At
        // exactly 100, t is 1 and the lower frame's weight of 0 is skipped.
        const float t = (w - lower) / (upper - lower);
        ApplyBlendShapeFrame(data, data.shapes[f + k], input, output, 1.0f - t);
        ApplyBlendShapeFrame(data, data.shapes[f + k + 1], input, output, t);
    }
}

int64_t GetLargestBlendShapeVertexIndex(const BlendShapeData& shapes)
{
    // Signed 64 bits hold both the -1 and the whole range of a 32-bit index.
    int64_t largest = -1;
    for (const BlendShapeVertex& delta : shapes.vertices)
        largest = std::max<int64_t>(largest, delta.index);
    return largest;
}
