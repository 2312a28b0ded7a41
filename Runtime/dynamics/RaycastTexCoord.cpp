/*
 * Finds a hit's texture coordinate in steps: the collider's own answer first, then the mesh
 * triangle's three vertex coordinates blended by the barycentric weights. Each lookup is checked
 * before the next one relies on it, and a failed check ends in (0, 0).
 */
#include "Runtime/dynamics/RaycastTexCoord.h"

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/VertexData.h"
#include "Runtime/dynamics/MeshCollider.h"

namespace
{
// A float channel of two or more components, or none.
StrideIterator<Vector2f> TextureCoordinates(const VertexData& data, int channel)
{
    if (!data.HasChannel(channel))
        return {};
    const ChannelInfo& info = data.GetChannel(channel);
    // The iterator reads two floats per vertex, so other formats or a single component would be
    // misread.
    if (info.format != kChannelFormatFloat || info.dimension < 2)
        return {};
    return data.GetChannelBegin<Vector2f>(channel);
}
}

Vector2f CalculateRaycastTexCoord(Collider* collider, const Vector2f& barycentric, const Vector3f& point,
                                  int32_t faceIndex, int32_t textureCoordinateSet)
{
    const Vector2f none{0.0f, 0.0f};
    Vector2f atPoint;
    if (collider != nullptr && collider->CalculateRaycastTexCoord(point, atPoint))
        return atPoint;
    // This class check is what makes the cast below valid.
    if (collider == nullptr || !collider->IsDerivedFromClass(MeshCollider::kClassID))
        return none;
    Mesh* mesh = static_cast<MeshCollider*>(collider)->GetSharedMesh();
    uint32_t indices[3];
    // The sign is tested before the cast, since -1 would turn into 4294967295.
    if (mesh == nullptr || faceIndex < 0 || !mesh->GetTriangle(static_cast<uint32_t>(faceIndex), indices))
        return none;
    const VertexData& data = mesh->GetVertexData();
    StrideIterator<Vector2f> channel;
    if (textureCoordinateSet == 1)
        channel = TextureCoordinates(data, kVertexChannelTexCoord1);
    if (channel.IsNull())
        channel = TextureCoordinates(data, kVertexChannelTexCoord0);
    const uint32_t vertexCount = mesh->GetVertexCount();
    if (channel.IsNull() || indices[0] >= vertexCount || indices[1] >= vertexCount || indices[2] >= vertexCount)
        return none;
    const float u = barycentric.x;
    const float v = barycentric.y;
    const Vector2f& t0 = channel[indices[0]];
    const Vector2f& t1 = channel[indices[1]];
    const Vector2f& t2 = channel[indices[2]];
    // The weights u, v and the rest belong to corners 1, 2 and 0. With u 0.25 and v 0.5, corners
    // (0, 0), (1, 0) and (0, 1) give (0.25, 0.5).
    return Vector2f{t1.x * u + t2.x * v + t0.x * (1.0f - u - v), t1.y * u + t2.y * v + t0.y * (1.0f - u - v)};
}
