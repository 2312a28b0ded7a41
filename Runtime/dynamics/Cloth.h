// Darev::Cloth (class 183, abstract): the behaviour behind the interactive and the skinned
// cloth. It owns one kit cloth built from a mesh (welded, cooked into a kit cloth mesh), the
// arrays the kit writes the simulated vertices, normals, triangles and parents into, the
// drawing arrays mirrored from the mesh, tearing's bookkeeping, pausing (a suspension count)
// and the per-step external acceleration with a random part (ClothRandom, shared by every
// cloth). The subclasses decide where the kit cloth lives and how it is attached and drawn.
// Uses the kit's cloth, the mesh cooking's extraction, meshes and transforms.
#pragma once

#include <cstdint>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/math/Vector4.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/SerializeMacros.h"

class KitCloth;
class KitClothMesh;
struct KitClothDesc;
class KitScene;
class Mesh;

// The cloths' one xorshift-128 generator; re-seeded after every level load.
namespace ClothRandom
{
void Seed();
// In [0, 1).
float Next();
}

namespace Darev
{
class Cloth : public Behaviour
{
    DECLARE_OBJECT_CLASS(Cloth, Behaviour, 183, true)
    DECLARE_OBJECT_SERIALIZE()

public:
    // The execution order of every cloth in its update manager (the fixed one, or the late one
    // for skinned cloths): before the script components of order 0.
    static constexpr int32_t kClothExecutionOrder = -1;

    Cloth(MemLabel label, ObjectCreationMode mode);
    ~Cloth() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void FixedUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Added after Behaviour's operations, in this order.
    virtual void UpdateClothData();
    virtual void PauseSimulation();
    virtual void ResumeSimulation();
    virtual void Create() = 0;
    virtual void Cleanup();

    // Settings: out-of-range values are logged and replaced; a changed value wakes the cloth
    // at the next fixed step; the kit cloth follows at once.
    void SetBendingStiffness(float value);
    void SetStretchingStiffness(float value);
    void SetDamping(float value);
    void SetThickness(float value);
    void SetUseGravity(bool value);
    void SetSelfCollision(bool value);
    void SetExternalAcceleration(const Vector3f& value) { m_ExternalAcceleration = value; }
    void SetRandomAcceleration(const Vector3f& value) { m_RandomAcceleration = value; }
    float GetBendingStiffness() const { return m_BendingStiffness; }
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    float GetDamping() const { return m_Damping; }
    float GetThickness() const { return m_Thickness; }
    bool GetUseGravity() const { return m_UseGravity; }
    bool GetSelfCollision() const { return m_SelfCollision; }
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }
    const Vector3f& GetRandomAcceleration() const { return m_RandomAcceleration; }

    // The renderer pauses an invisible cloth through it; paused while the count is not 0.
    void SetSuspended(bool suspend);
    int GetSuspensionCount() const { return m_SuspensionCount; }
    bool GetNeedsWakeUp() const { return m_NeedsWakeUp; }

    KitCloth* GetKitCloth() const { return m_KitCloth; }
    KitScene* GetKitScene() const { return m_KitScene; }
    PPtr<Mesh> GetMeshReference() const { return m_Mesh; }

    // Counts and arrays the kit fills and the renderer reads.
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetWrittenVertexCount() const { return m_WrittenVertexCount; }
    void ClearWrittenVertexCount() { m_WrittenVertexCount = 0; }
    uint32_t GetRenderVertexCount() const { return m_RenderVertexCount; }
    uint32_t GetIndexCount() const { return m_IndexCount; }
    uint32_t GetWrittenIndexCount() const { return m_WrittenIndexCount; }
    uint32_t GetRenderIndexCount() const { return m_RenderIndexCount; }
    const DynamicArray<Vector3f>& GetPositions() const { return m_Positions; }
    const DynamicArray<Vector3f>& GetNormals() const { return m_Normals; }
    const DynamicArray<uint16_t>& GetIndices() const { return m_Indices; }
    const DynamicArray<uint16_t>& GetParentIndices() const { return m_ParentIndices; }
    const DynamicArray<uint16_t>& GetVertexRemap() const { return m_VertexRemap; }
    const DynamicArray<Vector3f>& GetDrawnPositions() const { return *m_DrawnPositions; }
    const DynamicArray<Vector3f>& GetDrawnNormals() const { return *m_DrawnNormals; }
    const DynamicArray<uint16_t>& GetDrawnIndices() const { return *m_DrawnIndices; }
    DynamicArray<ColorRGBA32>& GetColors() { return m_Colors; }
    const DynamicArray<Vector2f>& GetUV() const { return m_UV; }
    const DynamicArray<Vector2f>& GetUV1() const { return m_UV1; }
    const DynamicArray<Vector4f>& GetTangents() const { return m_Tangents; }

protected:
    // Fills the arrays from the mesh; false when the mesh gives no collision data.
    bool SetupMeshData(bool worldSpace, bool skinned, int capacityFactor);
    KitClothMesh* CookClothMesh(bool tearable);
    void SetupClothDesc(KitClothDesc& desc, bool tearable);
    // Updates one kit flag from the kit cloth's current flags.
    void SetKitFlag(uint32_t flag, bool on);
    // A stored change: the kit cloth wakes at the next fixed step.
    void NoteChanged() { m_NeedsWakeUp = true; }
    // Paused while disabled or suspended, else running.
    void ApplySuspension();

    // Serialized.
    float m_BendingStiffness = 0.0f;
    float m_StretchingStiffness = 1.0f;
    float m_Damping = 0.0f;
    float m_Thickness = 0.2f;
    bool m_UseGravity = true;
    bool m_SelfCollision = false;
    Vector3f m_ExternalAcceleration = Vector3f::Zero();
    Vector3f m_RandomAcceleration = Vector3f::Zero();

    PPtr<Mesh> m_Mesh;
    KitCloth* m_KitCloth = nullptr;
    KitScene* m_KitScene = nullptr;
    int m_SuspensionCount = 0;
    bool m_PausedByComponent = false;
    bool m_NeedsWakeUp = false;
    uint32_t m_VertexCount = 0;
    uint32_t m_WrittenVertexCount = 0;
    uint32_t m_RenderVertexCount = 0;
    uint32_t m_IndexCount = 0;
    uint32_t m_WrittenIndexCount = 0;
    uint32_t m_RenderIndexCount = 0;
    uint32_t m_WrittenParentCount = 0;
    DynamicArray<Vector3f> m_Positions;
    DynamicArray<Vector3f> m_Normals;
    DynamicArray<uint16_t> m_Indices;
    DynamicArray<Vector3f> m_RenderPositions;
    DynamicArray<Vector3f> m_RenderNormals;
    DynamicArray<uint16_t> m_RenderIndices;
    const DynamicArray<Vector3f>* m_DrawnPositions = &m_Positions;
    const DynamicArray<Vector3f>* m_DrawnNormals = &m_Normals;
    const DynamicArray<uint16_t>* m_DrawnIndices = &m_Indices;
    DynamicArray<Vector4f> m_Tangents;
    DynamicArray<Vector2f> m_UV;
    DynamicArray<Vector2f> m_UV1;
    DynamicArray<ColorRGBA32> m_Colors;
    DynamicArray<uint16_t> m_ParentIndices;
    DynamicArray<uint16_t> m_VertexRemap;

private:
    BehaviourListNode m_FixedUpdateNode;
};
}

// What the setters accept: the value, or the substitute with its error logged. NaN counts as
// below every range.
float ClampClothValueUnit(float value);          // 0..1
float ClampClothValuePositive(float value);      // above 0 (0 with the error otherwise)
float ClampClothValueNonNegative(float value);   // 0 or more
float ClampClothValuePositiveUnit(float value);  // above 0, at most 1
