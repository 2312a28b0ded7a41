/*
 * Simulates cloth on top of a skinned mesh, with the skinned vertices as the constraints the cloth
 * may stray from. Create builds the kit cloth from the renderer's mesh and registers this
 * component with the renderer. SetUpSkinnedBuffers then feeds in the skinned vertices and
 * remembers the output buffers, and WriteBack puts the simulated result into those buffers, so the
 * two must run in that order and the buffers must stay valid between them. LateUpdate turns the
 * root bone's motion into an acceleration and advances the fade that follows enabling.
 */
#include "Runtime/dynamics/SkinnedCloth.h"

#include <algorithm>
#include <cstring>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitCloth.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"
#include "Runtime/serialize/TransferFunctions.h"

// ApplyCoefficients reinterprets the stored array as the kit's type. This catches a difference in
// size only; the fields must also keep the same order and types.
static_assert(sizeof(ClothConstrainCoefficients) == sizeof(KitClothConstrainCoefficients),
              "the coefficients go to the kit as they are stored");

template <class TransferFunction>
void ClothConstrainCoefficients::Transfer(TransferFunction& transfer)
{
    TRANSFER(maxDistance);
    TRANSFER(maxDistanceBias);
    TRANSFER(collisionSphereRadius);
    TRANSFER(collisionSphereDistance);
}

namespace Darev
{
SkinnedCloth::SkinnedCloth(MemLabel label, ObjectCreationMode mode) : Cloth(label, mode), m_LateUpdateNode(this)
{
}

SkinnedCloth::~SkinnedCloth()
{
    // Only the base clean-up runs here; the renderer's pointer to this cloth is cleared earlier,
    // in WillDestroyComponent.
    Cloth::Cleanup();
    m_LateUpdateNode.RemoveFromList();
}

void SkinnedCloth::WillDestroyComponent()
{
    Super::WillDestroyComponent();
    // The pointer is cleared only if it still names this cloth, so another cloth that has
    // registered since stays connected.
    if (SkinnedMeshRenderer* renderer = GetRenderer(); renderer != nullptr && renderer->GetSkinnedCloth() == this)
        renderer->SetSkinnedCloth(nullptr);
}

void SkinnedCloth::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void SkinnedCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients", 1);
}

IMPLEMENT_OBJECT_SERIALIZE(SkinnedCloth)

void SkinnedCloth::Reset()
{
    Super::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1.0f;
}

void SkinnedCloth::AddToManager()
{
    GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, kClothExecutionOrder);
}

void SkinnedCloth::RemoveFromManager()
{
    GetLateBehaviourManager().RemoveBehaviour(m_LateUpdateNode);
}

// Looked up on each call rather than cached, so it can be null at any time and callers test it.
SkinnedMeshRenderer* SkinnedCloth::GetRenderer() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->QueryComponent<SkinnedMeshRenderer>() : nullptr;
}

Vector3f SkinnedCloth::RootPosition() const
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    Transform* root = renderer != nullptr ? renderer->GetActualRootBone() : nullptr;
    return root != nullptr ? root->GetPosition() : Vector3f::Zero();
}

// Rebuilds from scratch: the old cloth goes first, and m_KitCloth is set only if every step
// succeeds. The other methods treat a null m_KitCloth as "nothing to simulate".
void SkinnedCloth::Create()
{
    Cleanup();
    SkinnedMeshRenderer* renderer = GetRenderer();
    PhysicsManager* manager = GetPhysicsManagerPointer();
    if (renderer == nullptr || renderer->GetMesh() == nullptr || manager == nullptr || GetPhysicsKit() == nullptr)
        return;
    // Starting from the current root position keeps the first LateUpdate from seeing a huge jump
    // and flinging the cloth.
    m_LastRootPosition = RootPosition();
    m_LastVelocityTerm = Vector3f::Zero();
    renderer->SetSkinnedCloth(this);
    m_Mesh = renderer->GetMesh();
    if (!SetupMeshData(false, true, 1))
        return;
    KitClothDesc desc;
    SetupClothDesc(desc, false);
    if (desc.clothMesh == nullptr)
        return;
    // A skinned cloth does not collide with the scene.
    desc.flags |= kKitClothDisableCollision;
    KitScene* scene = manager->GetClothScene();
    m_KitCloth = scene != nullptr ? scene->CreateCloth(desc) : nullptr;
    if (m_KitCloth == nullptr)
    {
        // SetupClothDesc has already made a cloth mesh; with no cloth to use it, it has to be
        // released here or it would leak.
        GetPhysicsKit()->ReleaseClothMesh(*desc.clothMesh);
        return;
    }
    m_KitScene = scene;
    ApplyCoefficients();
    // Makes WriteBack do nothing until SetUpSkinnedBuffers supplies new buffers.
    m_Vertices = m_NormalsOut = m_TangentsOut = nullptr;
}

void SkinnedCloth::Cleanup()
{
    Cloth::Cleanup();
    m_Vertices = m_NormalsOut = m_TangentsOut = nullptr;
    if (SkinnedMeshRenderer* renderer = GetRenderer(); renderer != nullptr && renderer->GetSkinnedCloth() == this)
        renderer->SetSkinnedCloth(nullptr);
}

void SkinnedCloth::SetEnabled(bool enabled)
{
    // Enabling an enabled cloth must not restart the fade.
    if (enabled == GetEnabled())
        return;
    Cloth::SetEnabled(enabled);
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (enabled)
    {
        // The cloth starts pinned to the skinned mesh and is let go over 0.1 s. The pending
        // teleport makes the next SetUpSkinnedBuffers move the simulated vertices onto the skinned
        // ones, and the root history restarts so that motion made while disabled does not count.
        m_FadeFactor = 0.0f;
        m_FadeTarget = 1.0f;
        m_FadeTime = 0.1f;
        m_TeleportPending = true;
        if (renderer != nullptr)
            renderer->SetSkinnedCloth(this);
        m_LastRootPosition = RootPosition();
        m_LastVelocityTerm = Vector3f::Zero();
    }
    else if (renderer != nullptr && renderer->GetSkinnedCloth() == this)
    {
        renderer->SetSkinnedCloth(nullptr);
    }
}

void SkinnedCloth::ApplyCoefficients()
{
    // Done even without a kit cloth, so there is one coefficient for each simulated vertex.
    m_Coefficients.resize(m_VertexCount);
    if (m_KitCloth == nullptr)
        return;
    const auto* stored = reinterpret_cast<const KitClothConstrainCoefficients*>(m_Coefficients.data());
    const uint32_t count = static_cast<uint32_t>(m_Coefficients.size());
    if (m_FadeFactor == 1.0f)
    {
        m_KitCloth->SetConstrainCoefficients(stored, count, sizeof(KitClothConstrainCoefficients));
        return;
    }
    // The fade scales a copy, so the serialized coefficients keep their values. At factor 0 each
    // maxDistance is 0; at 0.5 a limit of 2 becomes 1.
    m_FadedCoefficients = m_Coefficients;
    for (ClothConstrainCoefficients& coefficient : m_FadedCoefficients)
        coefficient.maxDistance *= m_FadeFactor;
    m_KitCloth->SetConstrainCoefficients(reinterpret_cast<const KitClothConstrainCoefficients*>(m_FadedCoefficients.data()),
                                         count, sizeof(KitClothConstrainCoefficients));
}

void SkinnedCloth::LateUpdate()
{
    TimeManager& time = GetTimeManager();
    if (m_KitCloth != nullptr)
    {
        const float r1 = ClothRandom::Next();
        const float r2 = ClothRandom::Next();
        const float r3 = ClothRandom::Next();
        // (1 - r) - r maps a draw from 0 to 1 onto 1 to -1: 0.25 gives 0.5 and 0.75 gives -0.5.
        // Each axis has its own draw.
        const Vector3f base = m_ExternalAcceleration + Vector3f(m_RandomAcceleration.x * ((1.0f - r1) - r1),
                                                                m_RandomAcceleration.y * ((1.0f - r2) - r2),
                                                                m_RandomAcceleration.z * ((1.0f - r3) - r3));
        const Vector3f p = RootPosition();
        const float k = time.GetInvDeltaTime();
        // This is the root's velocity reversed, since the cloth should lag behind the motion.
        const Vector3f u = (m_LastRootPosition - p) * k;
        const float speed = Magnitude(u);
        // The second term acts like drag and grows with the square of the speed; the third reacts
        // to changes of velocity and vanishes at constant speed. If the root goes from rest to 5
        // along x with k = 50, u is -5, and scales of 0.5 and 1 give -12.5 and -250.
        const Vector3f acceleration =
            base + u * speed * m_WorldVelocityScale - (m_LastVelocityTerm - u) * k * m_WorldAccelerationScale;
        m_LastRootPosition = p;
        m_LastVelocityTerm = u;
        m_KitCloth->SetExternalAcceleration(acceleration);
    }
    if (m_FadeFactor != m_FadeTarget)
    {
        // A fade time of zero jumps to the target and avoids the division below.
        if (m_FadeTime == 0.0f)
        {
            m_FadeFactor = m_FadeTarget;
        }
        else
        {
            const float step = time.GetDeltaTime() / m_FadeTime;
            // The clamp lands exactly on the target, which ends the fade and lets
            // ApplyCoefficients take its unscaled path. A 0.1 s fade at 0.02 s a frame moves by
            // 0.2 each time.
            m_FadeFactor = m_FadeFactor < m_FadeTarget ? std::min(m_FadeFactor + step, m_FadeTarget)
                                                       : std::max(m_FadeFactor - step, m_FadeTarget);
        }
        ApplyCoefficients();
    }
}

void SkinnedCloth::SetUpSkinnedBuffers(void* vertices, void* normals, void* tangents, int stride)
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr || vertices == nullptr || stride <= 0)
        return;
    // m_VertexRemap has one entry per mesh vertex, so a different mesh or vertex count would make
    // the loops below index wrongly; the cloth is rebuilt first.
    if (mesh != m_Mesh.Get() || mesh->GetVertexCount() != m_VertexRemap.size())
        Create();
    if (m_KitCloth == nullptr)
        return;
    Transform* root = renderer->GetActualRootBone();
    // The conjugate of a unit quaternion is its inverse. It is stored because WriteBack uses it to
    // turn the results into the root's axes.
    QuaternionToMatrix3x3(Conjugate(root != nullptr ? root->GetRotation() : Quaternionf::Identity()),
                          m_InverseRootRotation);
    const uint32_t meshVertexCount = static_cast<uint32_t>(m_VertexRemap.size());
    auto* bytes = static_cast<uint8_t*>(vertices);
    auto* normalBytes = static_cast<uint8_t*>(normals);
    for (uint32_t i = 0; i < meshVertexCount; ++i)
    {
        // Several mesh vertices can share one simulated vertex; the last one copied then decides
        // its position and normal.
        const uint16_t simulated = m_VertexRemap[i];
        std::memcpy(&m_Positions[simulated], bytes + static_cast<size_t>(i) * stride, sizeof(Vector3f));
        if (normalBytes != nullptr)
            std::memcpy(&m_Normals[simulated], normalBytes + static_cast<size_t>(i) * stride, sizeof(Vector3f));
    }
    if (m_TeleportPending)
    {
        m_TeleportPending = false;
        // Moves the simulated vertices themselves; the constraint call below only sets where they
        // are held to.
        m_KitCloth->SetPositions(m_Positions.data(), m_VertexCount, sizeof(Vector3f));
    }
    m_KitCloth->SetConstrainPositions(m_Positions.data(), m_VertexCount, sizeof(Vector3f));
    if (normalBytes != nullptr)
        m_KitCloth->SetConstrainNormals(m_Normals.data(), m_VertexCount, sizeof(Vector3f));
    m_Vertices = bytes;
    m_NormalsOut = normalBytes;
    m_TangentsOut = static_cast<uint8_t*>(tangents);
    m_Stride = stride;
}

void SkinnedCloth::WriteBack()
{
    if (m_Vertices == nullptr)
        return;
    for (uint32_t i = 0; i < m_VertexCount; ++i)
    {
        // Turned in place, once per simulated vertex, before being copied out to every mesh vertex
        // that shares it. A second call without fresh data would turn them twice.
        m_Positions[i] = m_InverseRootRotation.MultiplyVector3(m_Positions[i]);
        m_Normals[i] = m_InverseRootRotation.MultiplyVector3(m_Normals[i]);
    }
    const uint32_t meshVertexCount = static_cast<uint32_t>(m_VertexRemap.size());
    for (uint32_t i = 0; i < meshVertexCount; ++i)
    {
        const uint16_t simulated = m_VertexRemap[i];
        std::memcpy(m_Vertices + static_cast<size_t>(i) * m_Stride, &m_Positions[simulated], sizeof(Vector3f));
        if (m_NormalsOut != nullptr)
            std::memcpy(m_NormalsOut + static_cast<size_t>(i) * m_Stride, &m_Normals[simulated], sizeof(Vector3f));
    }
    if (m_TangentsOut != nullptr)
    {
        for (uint32_t i = 0; i < meshVertexCount; ++i)
        {
            // Tangents are not simulated: the skinned ones are only turned, and just the first
            // three floats of each are touched.
            float* tangent = reinterpret_cast<float*>(m_TangentsOut + static_cast<size_t>(i) * m_Stride);
            const Vector3f rotated = m_InverseRootRotation.MultiplyVector3(Vector3f(tangent[0], tangent[1], tangent[2]));
            tangent[0] = rotated.x;
            tangent[1] = rotated.y;
            tangent[2] = rotated.z;
        }
    }
}
}
