// Darev::SkinnedCloth (class 163): lets a skinned mesh's vertices swing as cloth around their
// skinned places. Its skinned mesh renderer hands it the frame's skinned vertices (through
// IPhysics::SetUpSkinnedClothBuffers); the cloth is simulated in a cloth scene of the pool on a
// job thread and written back into the renderer's buffer before it is drawn. Each vertex's
// coefficients bound how far it may leave its skinned place; they fade in over 0.1 s after
// every enable. Uses Cloth, the skinned mesh renderer and the physics manager's cloth pool.
#pragma once

#include <vector>

#include "Runtime/core/math/Matrix3x3.h"
#include "Runtime/dynamics/Cloth.h"
#include "Runtime/serialize/SerializeTraits.h"

class SkinnedMeshRenderer;

struct ClothConstrainCoefficients
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;

    DECLARE_SERIALIZE_BULK(ClothConstrainCoefficients)
};

namespace Darev
{
class SkinnedCloth : public Cloth
{
    DECLARE_OBJECT_CLASS(SkinnedCloth, Cloth, 163, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    SkinnedCloth(MemLabel label, ObjectCreationMode mode);
    ~SkinnedCloth() override;
    static void RegisterClassCallbacks();

    void Reset() override;
    void LateUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Create() override;
    void Cleanup() override;

    // The renderer's skinned vertices of this frame (main thread, after the cloth skinning).
    void SetUpSkinnedBuffers(void* vertices, void* normals, void* tangents, int stride);
    // The simulated vertices into the handed buffers (the cloth scene's job thread).
    void WriteBack();
    // The coefficients, faded, to the kit.
    void ApplyCoefficients();

    std::vector<ClothConstrainCoefficients>& GetCoefficients() { return m_Coefficients; }
    void SetWorldVelocityScale(float value) { m_WorldVelocityScale = value; }
    void SetWorldAccelerationScale(float value) { m_WorldAccelerationScale = value; }
    float GetFadeFactor() const { return m_FadeFactor; }

private:
    SkinnedMeshRenderer* GetRenderer() const;
    Vector3f RootPosition() const;

    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1.0f;
    std::vector<ClothConstrainCoefficients> m_Coefficients;

    float m_FadeFactor = 0.0f;
    float m_FadeTarget = 1.0f;
    float m_FadeTime = 0.1f;
    bool m_TeleportPending = true;
    Vector3f m_LastRootPosition = Vector3f::Zero();
    Vector3f m_LastVelocityTerm = Vector3f::Zero();
    uint8_t* m_Vertices = nullptr;
    uint8_t* m_NormalsOut = nullptr;
    uint8_t* m_TangentsOut = nullptr;
    int m_Stride = 0;
    Matrix3x3f m_InverseRootRotation;
    std::vector<ClothConstrainCoefficients> m_FadedCoefficients;
    BehaviourListNode m_LateUpdateNode;
};
}
