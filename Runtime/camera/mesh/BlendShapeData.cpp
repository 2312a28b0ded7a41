/*
 * Provides channel lookups, a range check and the serialized layout for blend-shape records. The
 * arrays refer to each other by position: a channel names a run of shapes, a shape names a run of
 * vertices, and fullWeights runs parallel to shapes. IsConsistent tests exactly these links.
 */
#include "Runtime/camera/mesh/BlendShapeData.h"

#include <cstring>
#include <string>

#include "Runtime/serialize/TransferFunctions.h"

const char* BlendShapeData::GetChannelName(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= channels.size())
        return "";
    return channels[index].name.c_str();
}

// A linear, case-sensitive search; among duplicate names the first wins. The name must not be
// null, since strcmp reads it.
int BlendShapeData::GetChannelIndex(const char* name) const
{
    for (size_t i = 0; i < channels.size(); ++i)
    {
        if (std::strcmp(channels[i].name.c_str(), name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int BlendShapeData::GetChannelIndexByHash(uint32_t hash) const
{
    for (size_t i = 0; i < channels.size(); ++i)
    {
        if (channels[i].nameHash == hash)
            return static_cast<int>(i);
    }
    return -1;
}

void BlendShapeData::Clear()
{
    vertices.clear();
    shapes.clear();
    fullWeights.clear();
    channels.clear();
}

// One bad link fails the whole set, while empty data passes.
bool BlendShapeData::IsConsistent(uint32_t meshVertexCount) const
{
    if (fullWeights.size() != shapes.size())
        return false;
    for (const MeshBlendShape& shape : shapes)
    {
        // Added in 64 bits so that a huge firstVertex cannot wrap back into range.
        if (static_cast<uint64_t>(shape.firstVertex) + shape.vertexCount > vertices.size())
            return false;
    }
    for (const MeshBlendShapeChannel& channel : channels)
    {
        if (channel.frameIndex < 0 || channel.frameCount < 1 ||
            static_cast<uint64_t>(channel.frameIndex) + static_cast<uint64_t>(channel.frameCount) > shapes.size())
            return false;
    }
    for (const BlendShapeVertex& vertex : vertices)
    {
        if (vertex.index >= meshVertexCount)
            return false;
    }
    return true;
}

template <class TransferFunction>
void BlendShapeVertex::Transfer(TransferFunction& transfer)
{
    TRANSFER(vertex);
    TRANSFER(normal);
    TRANSFER(tangent);
    TRANSFER(index);
}

template <class TransferFunction>
void MeshBlendShape::Transfer(TransferFunction& transfer)
{
    TRANSFER(firstVertex);
    TRANSFER(vertexCount);
    TRANSFER(hasNormals);
    TRANSFER(hasTangents);
    // The two flags before this are single bytes, so the stream is padded before the next record.
    transfer.Align();
}

template <class TransferFunction>
void MeshBlendShapeChannel::Transfer(TransferFunction& transfer)
{
    // The name travels as a std::string, and the SharedString is assigned only when reading, so
    // writing leaves the channel unchanged.
    std::string text = name.c_str();
    transfer.Transfer(text, "name");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        name.Assign(text.c_str(), kMemGeometry);
    TRANSFER(nameHash);
    TRANSFER(frameIndex);
    TRANSFER(frameCount);
}

template <class TransferFunction>
void BlendShapeData::Transfer(TransferFunction& transfer)
{
    TRANSFER(vertices);
    TRANSFER(shapes);
    TRANSFER(channels);
    TRANSFER(fullWeights);
}

// The template bodies are in this source file, so a transfer type used from elsewhere needs its
// instantiation here.
template void BlendShapeData::Transfer(BinaryReadTransfer&);
template void BlendShapeData::Transfer(BinaryWriteTransfer&);
template void BlendShapeData::Transfer(RemapPPtrTransfer&);
template void BlendShapeData::Transfer(TypeTreeTransfer&);
