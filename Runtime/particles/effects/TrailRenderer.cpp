/*
 * Records where a moving object has been as parallel lists of positions and times, newest first,
 * and draws them as a triangle strip. A transform message only raises a flag; the update then
 * expires old points, adds a new one if due and widens the stored bounds. Drawing builds the strip
 * from a copy of the points and sets the bounds to what was drawn. The update also watches for the
 * strip running out, which can destroy the game object.
 */
#include "Runtime/particles/effects/TrailRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/delayedcalls/DestroyObjectDelayed.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/particles/effects/StripScratch.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/RendererPropertyBlock.h"

namespace trail_renderer
{
// Due at the next processing of delayed calls.
constexpr float kDestroyAtOnce = -100.0f;

// Gives null for a component without a game object, so callers test the result before using it.
Transform* TransformOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}
}  // namespace trail_renderer

TrailRenderer::TrailRenderer(MemLabel label, ObjectCreationMode mode) : Renderer(kRendererTrail, label, mode)
{
}

void TrailRenderer::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void TrailRenderer::InitializeClass()
{
    // The cast in the handler holds because it is registered under this class's ID.
    RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData&) { static_cast<TrailRenderer*>(receiver)->OnTransformChanged(); },
        kMessageParameterInt);
}

void TrailRenderer::OnTransformChanged()
{
    // The position is not read here, so several moves between two updates add at most one point.
    TransformChanged();
    m_Moved = true;
}

void TrailRenderer::CheckConsistency()
{
    Renderer::CheckConsistency();
    HoldFiniteLineWidths(m_Parameters, "TrailRenderer", GetInstanceID());
}

void TrailRenderer::Reset()
{
    Renderer::Reset();
    for (int i = 0; i < 4; ++i)
        m_Colors.m_Color[i] = ColorRGBA32(255, 255, 255, 255);
    m_Colors.m_Color[4] = ColorRGBA32(255, 255, 255, 0);
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    // Lets the next update place the first point even if no transform message arrives.
    m_Moved = true;
    m_Points.clear();
    m_Times.clear();
}

void TrailRenderer::SyncSceneNode()
{
    Renderer::SyncSceneNode();
    const TimeManager* time = GetTimeManagerPointer();
    // Without a time manager the clock reads 0.
    const float now = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0f;
    // Strictly later; written as "not at or before" so that a time that is no number (a script's)
    // lets every point go, as a negative one does, instead of keeping every point for good.
    while (!m_Times.empty() && !(now <= m_Times.back() + m_Time))
    {
        // Both lists are popped together because a point and its time share an index. With m_Time
        // 5, a point added at 2.0 stays at 7.0 and goes at 7.1.
        m_Times.pop_back();
        m_Points.pop_back();
    }
    if (m_Moved)
    {
        if (Transform* transform = trail_renderer::TransformOf(*this))
        {
            const Vector3f position = transform->GetPosition();
            // The distance is taken from the newest stored point, not from the last position seen,
            // so small moves add up: with 0.1, two moves of 0.06 along a line add a point after
            // the second.
            if (m_Points.empty() ||
                SqrMagnitude(m_Points.front() - position) > m_MinVertexDistance * m_MinVertexDistance)
            {
                m_Points.push_front(position);
                m_Times.push_front(now);
            }
            const float h = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5f;
            const Vector3f& newest = m_Points.front();
            for (int axis = 0; axis < 3; ++axis)
            {
                // Here the box only grows. Both signs of h are tried because a negative width
                // makes h negative: widths -2 and -1 give h = -0.5, and min must still take the
                // smaller side.
                m_Bounds.min[axis] = std::min({m_Bounds.min[axis], newest[axis] - h, newest[axis] + h});
                m_Bounds.max[axis] = std::max({m_Bounds.max[axis], newest[axis] + h, newest[axis] - h});
            }
            BoundsChanged();
        }
    }
    // Having fewer than two points is also how a trail begins, so destruction waits until a strip
    // has existed.
    if (m_Points.size() >= 2)
        m_HadSegments = true;
    else if (m_Autodestruct && m_HadSegments && IsPlayModeActive())
    {
        // Once: the game object goes at the next processing of delayed calls.
        m_HadSegments = false;
        if (GameObject* gameObject = GetGameObject())
            DestroyObjectDelayed(gameObject, trail_renderer::kDestroyAtOnce);
    }
    // Queued even when the object stands still, since no message would come then and the points
    // must go on ageing.
    SetPending(true);
    m_Moved = false;
}

void TrailRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* transform = trail_renderer::TransformOf(*this);
    if (transform == nullptr)
        return;
    info.transformType = transform->CalculateTransformMatrix(info.worldMatrix);
    info.invScale = 1.0f;
    // The points are world positions, so the world box comes first and the local one is derived
    // from it. The box is stored as centre and half size: 2 to 6 becomes 4 and 2.
    info.worldAABB = AABB{(m_Bounds.max + m_Bounds.min) * 0.5f, (m_Bounds.max - m_Bounds.min) * 0.5f};
    info.localAABB = InverseTransformAABB(info.worldAABB, transform->GetPosition(), transform->GetRotation());
}

void TrailRenderer::Render(int, const ChannelBindings& channels)
{
    const size_t count = m_Points.size();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    Transform* transform = trail_renderer::TransformOf(*this);
    if (count < 2 || camera == nullptr || transform == nullptr)
        return;
    // A deque is not contiguous and the builder takes a plain array. The copy also lets the head
    // be replaced without touching the stored points.
    StripScratch scratch(count);
    Vector3f* points = scratch.Points();
    std::copy(m_Points.begin(), m_Points.end(), points);
    // The head sits on the object, also between added points.
    points[0] = transform->GetPosition();

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // Two vertices per point, one for each edge of the ribbon: 5 points need 10.
    const uint32_t vertexCount = static_cast<uint32_t>(2 * count);
    if (!vbo.GetChunk(kLineVertexChannelMask, vertexCount, 0, DynamicVBO::kDrawTriangleStrip, &vertices, &indices) ||
        vertices == nullptr)
        return;
    MinMaxAABB box = MinMaxAABB::Empty();
    m_Parameters.vertexOutput = static_cast<LineVertex*>(vertices);
    m_Parameters.colorTable = m_Colors.m_Color;
    m_Parameters.bounds = &box;
    m_Parameters.cameraMatrix = camera->GetWorldToCameraMatrix();
    BuildLineStrip(m_Parameters, points, static_cast<int>(count));
    // m_Parameters outlives this call, while the chunk and the local box do not, so neither
    // pointer may stay behind.
    m_Parameters.vertexOutput = nullptr;
    m_Parameters.bounds = nullptr;
    vbo.ReleaseChunk(vertexCount, 0);

    // The stored bounds shrink back to the live points at every draw.
    const float h = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5f;
    const Vector3f widening(h, h, h);
    box.min = box.min - widening;
    box.max = box.max + widening;
    // Comparing bytes keeps an unchanged box from being reported at every draw, even one holding
    // values that are no numbers.
    if (std::memcmp(&box, &m_Bounds, sizeof(box)) != 0)
    {
        m_Bounds = box;
        BoundsChanged();
    }
    // Counterpart of the world-to-camera matrix given to the builder: the strip is placed through
    // the camera, not through the object's own transform.
    device.SetWorldMatrix(camera->GetCameraToWorldMatrix().GetPtr());
    if (const RendererPropertyBlock* block = GetCustomProperties())
        device.SetMaterialProperties(block->GetView());
    vbo.DrawChunk(channels);
}

template <class TransferFunction>
void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time", kStripSettingMetaFlag);
    transfer.Transfer(m_Parameters.startWidth, "m_StartWidth", kStripSettingMetaFlag);
    transfer.Transfer(m_Parameters.endWidth, "m_EndWidth", kStripSettingMetaFlag);
    transfer.Transfer(m_Colors, "m_Colors", kStripSettingMetaFlag);
    TRANSFER(m_MinVertexDistance);
    TRANSFER(m_Autodestruct);
    // Forgets an earlier strip, so that switching autodestruction on later does not destroy the
    // object for a trail that had already gone.
    if constexpr (TransferFunction::IsReading())
        if (!m_Autodestruct)
            m_HadSegments = false;
}

IMPLEMENT_OBJECT_SERIALIZE(TrailRenderer)
