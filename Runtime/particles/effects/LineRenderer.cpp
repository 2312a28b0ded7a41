/*
 * Keeps a list of points and draws it as a ribbon rebuilt for each camera. Loading and the setters
 * change m_Positions, keep the renderable flag in step with its size and report changed bounds,
 * which UpdateTransformInfo turns into a world and a local box. Render brings the points to world
 * space in a StripScratch, lets BuildLineStrip write camera-space vertices into the dynamic buffer
 * and draws them. m_Parameters holds both the stored settings and the pointers of the current
 * build, which are set just before it and cleared after.
 */
#include "Runtime/particles/effects/LineRenderer.h"

#include <limits>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/particles/effects/StripScratch.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/RendererPropertyBlock.h"

LineRenderer::LineRenderer(MemLabel label, ObjectCreationMode mode)
    : Renderer(kRendererLine, label, mode), m_Positions(label)
{
    // A new line has no points yet; Reset, loading or SetVertexCount turns this on.
    SetRenderable(false);
}

void LineRenderer::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void LineRenderer::InitializeClass()
{
    // Lets data stored under m_WorldSpace fill m_UseWorldSpace, the name Transfer uses.
    RegisterRenamedField("LineRenderer", "m_WorldSpace", "m_UseWorldSpace");
}

void LineRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Renderer::AwakeFromLoad(mode);
    SetRenderable(m_Positions.size() >= 2);
    if ((mode & kAwakeLoadedFromDisk) == 0)
        BoundsChanged();
}

void LineRenderer::CheckConsistency()
{
    Renderer::CheckConsistency();
    bool logged = false;
    for (Vector3f& point : m_Positions)
    {
        if (IsFinite(point))
            continue;
        // One message covers the object however many points are replaced; the loop still goes on
        // to the last point.
        if (!logged)
            LogError("LineRenderer: a stored position is not finite; it is read as (0, 0, 0)", GetInstanceID());
        logged = true;
        point = Vector3f(0.0f, 0.0f, 0.0f);
    }
    HoldFiniteLineWidths(m_Parameters, "LineRenderer", GetInstanceID());
}

void LineRenderer::Reset()
{
    Renderer::Reset();
    m_UseWorldSpace = true;
    m_Positions.clear();
    m_Positions.push_back(Vector3f(0.0f, 0.0f, 0.0f));
    m_Positions.push_back(Vector3f(0.0f, 0.0f, 1.0f));
    m_Parameters.m_StartColor = ColorRGBA32(255, 255, 255, 255);
    m_Parameters.m_EndColor = ColorRGBA32(255, 255, 255, 255);
    SetRenderable(true);
}

void LineRenderer::SetVertexCount(int count)
{
    if (count < 0)
    {
        LogError("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!", GetInstanceID());
        count = 0;
    }
    SetPending(true);
    // This can throw std::bad_alloc, which the script binding catches. The renderable flag is set
    // after it, so on failure the flag still matches the old points.
    m_Positions.resize_initialized(static_cast<size_t>(count), Vector3f(0.0f, 0.0f, 0.0f));
    SetRenderable(count >= 2);
    BoundsChanged();
}

void LineRenderer::SetPosition(int index, const Vector3f& position)
{
    SetPending(true);
    if (index < 0 || static_cast<size_t>(index) >= m_Positions.size())
        LogError("LineRenderer.SetPosition index out of bounds!", GetInstanceID());
    else
        m_Positions[static_cast<size_t>(index)] = position;
    BoundsChanged();
}

void LineRenderer::SyncSceneNode()
{
    Renderer::SyncSceneNode();
    if (IsBoundsDirty())
        BoundsChanged();
}

void LineRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* transform = GetRenderTransform();
    if (transform == nullptr)
        return;
    if (m_TransformDirty)
    {
        info.transformType = transform->CalculateTransformMatrix(info.worldMatrix);
        info.invScale = 1.0f;
    }
    if (!m_BoundsDirty)
        return;
    // The box is rebuilt from every point, not widened, so it can also shrink when a point moves
    // inwards.
    MinMaxAABB box = MinMaxAABB::Empty();
    for (const Vector3f& point : m_Positions)
        box.Encapsulate(point);
    // Centre and half size: the points (0, 0, 0) and (0, 0, 1) give centre (0, 0, 0.5) and extent
    // (0, 0, 0.5).
    const AABB points{(box.max + box.min) * 0.5f, (box.max - box.min) * 0.5f};
    // The points' own box serves directly for the space they are in; the other box is that one
    // taken through the transform.
    if (m_UseWorldSpace)
    {
        info.worldAABB = points;
        info.localAABB = TransformAABB(points, transform->GetWorldToLocalMatrix());
    }
    else
    {
        info.localAABB = points;
        info.worldAABB = TransformAABB(points, transform->GetLocalToWorldMatrix());
    }
}

void LineRenderer::Render(int, const ChannelBindings& channels)
{
    const size_t count = m_Positions.size();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (count < 2 || camera == nullptr)
        return;
    StripScratch scratch(count);
    Vector3f* points = scratch.Points();
    Transform* transform = nullptr;
    if (!m_UseWorldSpace)
        if (GameObject* gameObject = GetGameObject())
            transform = static_cast<Transform*>(gameObject->GetTransformComponent());
    // BuildLineStrip expects world space, because its matrix is world to camera. With world-space
    // points, or without a game object, transform is null and the points are copied as they are.
    for (size_t i = 0; i < count; ++i)
        points[i] = transform != nullptr ? transform->TransformPoint(m_Positions[i]) : m_Positions[i];

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // Three points give 6 vertices, a strip of 4 triangles; a strip drawn in order needs no
    // indices.
    const uint32_t vertexCount = static_cast<uint32_t>(2 * count);
    if (!vbo.GetChunk(kLineVertexChannelMask, vertexCount, 0, DynamicVBO::kDrawTriangleStrip, &vertices, &indices) ||
        vertices == nullptr)
        return;
    // The builder always widens a box, but drawing has no use for it: the bounds come from
    // UpdateTransformInfo.
    MinMaxAABB unused{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    m_Parameters.vertexOutput = static_cast<LineVertex*>(vertices);
    m_Parameters.bounds = &unused;
    m_Parameters.cameraMatrix = camera->GetWorldToCameraMatrix();
    BuildLineStrip(m_Parameters, points, static_cast<int>(count));
    // The chunk and the local box do not outlive this call, so the member must not keep pointing
    // at them.
    m_Parameters.vertexOutput = nullptr;
    m_Parameters.bounds = nullptr;
    vbo.ReleaseChunk(vertexCount, 0);
    // The vertices are already in camera space, so the world matrix is camera to world, which the
    // view transform then cancels.
    device.SetWorldMatrix(camera->GetCameraToWorldMatrix().GetPtr());
    if (const RendererPropertyBlock* block = GetCustomProperties())
        device.SetMaterialProperties(block->GetView());
    vbo.DrawChunk(channels);
}

template <class TransferFunction>
void LineRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Positions, "m_Positions", kStripSettingMetaFlag);
    // Stores the two widths and two colours; the pointers and the camera matrix belong to a single
    // draw and are not transferred.
    transfer.Transfer(m_Parameters, "m_Parameters", kStripSettingMetaFlag);
    TRANSFER(m_UseWorldSpace);
}

IMPLEMENT_OBJECT_SERIALIZE(LineRenderer)
