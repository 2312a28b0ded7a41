/*
 * Turns a mesh into simulation and drawing arrays, hands them to a kit cloth and keeps the cloth's
 * settings, sleep state and results in step with the component. SetupMeshData has to run before
 * SetupClothDesc, which cooks the mesh and gives the kit raw pointers into those arrays for its
 * results. UpdateClothData then follows the written counts and extends the drawing data when the
 * cloth has torn. Setters store a value and pass it on to the live cloth if there is one. All
 * cloths draw their random acceleration from one generator, seeded again at level load.
 */
#include "Runtime/dynamics/Cloth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/GlobalCallbacks.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/MemoryStream.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/PhysicsMeshCooking.h"
#include "Runtime/dynamics/kit/KitCloth.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
constexpr float kClothWakeUpCounter = 0.4f;

// Marsaglia's xorshift-128; each seed word is the one before times 1812433253 plus 1.
struct XorShift128
{
    uint32_t x, y, z, w;
};
// Shared by all cloths, so the values one cloth draws depend on how many others updated before it.
// It is zero until Seed runs, and from an all-zero state this generator yields only zeros.
XorShift128 gClothRandom;

void LogClothValueError(const char* message)
{
    LogMessage(message, 0, "", 0, kLogError, 0, 0);
}
}

namespace ClothRandom
{
void Seed()
{
    gClothRandom = {1u, 0x6C078966u, 0x714ACB3Fu, 0xDBFFE6DCu};
}

// Scales the low 23 bits by 1 / 2^23, so the result is at least 0 and below 1. The first draw
// after Seed has t = 0x801 and ends with w = 0xDBFFF5AA, whose low bits 0x7FF5AA give about
// 0.9997.
float Next()
{
    XorShift128& r = gClothRandom;
    const uint32_t t = r.x ^ (r.x << 11);
    r.x = r.y;
    r.y = r.z;
    r.z = r.w;
    r.w = r.w ^ (r.w >> 19) ^ t ^ (t >> 8);
    return static_cast<float>(r.w & 0x7FFFFFu) * (1.0f / 8388608.0f);
}
}

// NaN is taken as below the range, with its message and substitute, as the thickness takes it:
// stored, it would have the kit refuse the cloth at its next build.
float ClampClothValueUnit(float value)
{
    // Both ends of the range pass in silence; -0.2 becomes 0 and 1.5 becomes 1, each with a
    // message.
    if (!(value >= 0.0f))
    {
        LogClothValueError("value must be greater than or equal to 0");
        return 0.0f;
    }
    if (value > 1.0f)
    {
        LogClothValueError("value must be smaller than or equal to 1");
        return 1.0f;
    }
    return value;
}

float ClampClothValuePositive(float value)
{
    if (!(value > 0.0f))
    {
        LogClothValueError("value must be greater than 0");
        return 0.0f;
    }
    return value;
}

float ClampClothValueNonNegative(float value)
{
    if (!(value >= 0.0f))
    {
        LogClothValueError("value must be greater than or equal to 0");
        return 0.0f;
    }
    return value;
}

float ClampClothValuePositiveUnit(float value)
{
    if (!(value > 0.0f))
    {
        LogClothValueError("value must be greater than 0");
        return 0.0f;
    }
    if (value > 1.0f)
    {
        LogClothValueError("value must be smaller than or equal to 1");
        return 1.0f;
    }
    return value;
}

namespace Darev
{
namespace
{
void InitializeClothClass()
{
    // Seeded here as well as on level load, so values drawn before the first load do not come from
    // the zero state.
    ClothRandom::Seed();
    GetGlobalCallbacks().levelLoaded.Register(&ClothRandom::Seed);
}

void CleanupClothClass()
{
    GetGlobalCallbacks().levelLoaded.Unregister(&ClothRandom::Seed);
}
}

Cloth::Cloth(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode),
      m_Positions(kMemPhysics),
      m_Normals(kMemPhysics),
      m_Indices(kMemPhysics),
      m_RenderPositions(kMemPhysics),
      m_RenderNormals(kMemPhysics),
      m_RenderIndices(kMemPhysics),
      m_Tangents(kMemPhysics),
      m_UV(kMemPhysics),
      m_UV1(kMemPhysics),
      m_Colors(kMemPhysics),
      m_ParentIndices(kMemPhysics),
      m_VertexRemap(kMemPhysics),
      m_FixedUpdateNode(this)
{
}

Cloth::~Cloth()
{
    // A subclass's cleanup has run by now; this releases what is left of the kit cloth.
    Cloth::Cleanup();
    // The manager's list links to this node, so the node has to leave it before its memory goes.
    m_FixedUpdateNode.RemoveFromList();
}

void Cloth::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClothClass, nullptr, &CleanupClothClass);
}

template <class TransferFunction>
void Cloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
    transfer.Transfer(m_Damping, "m_Damping");
    transfer.Transfer(m_Thickness, "m_Thickness");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_SelfCollision, "m_SelfCollision");
    // Pads the stream after the two flags, so the vectors that follow start at an aligned
    // position.
    transfer.Align();
    transfer.Transfer(m_ExternalAcceleration, "m_ExternalAcceleration");
    transfer.Transfer(m_RandomAcceleration, "m_RandomAcceleration");
}

IMPLEMENT_OBJECT_SERIALIZE(Cloth)

void Cloth::Reset()
{
    Super::Reset();
    m_BendingStiffness = 0.0f;
    m_StretchingStiffness = 1.0f;
    m_Damping = 0.0f;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = Vector3f::Zero();
    m_RandomAcceleration = Vector3f::Zero();
}

void Cloth::AddToManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, kClothExecutionOrder);
}

void Cloth::RemoveFromManager()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}

// Brings the kit cloth in line with freshly loaded fields. A live cloth gets its settings through
// the setters, which clamp the loaded value and push it to the kit even when it is unchanged. An
// active object without a cloth gets a new one, and an inactive object loses its cloth.
void Cloth::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_KitCloth != nullptr)
    {
        SetThickness(m_Thickness);
        SetBendingStiffness(m_BendingStiffness);
        SetStretchingStiffness(m_StretchingStiffness);
        SetDamping(m_Damping);
        SetUseGravity(m_UseGravity);
        SetSelfCollision(m_SelfCollision);
    }
    Super::AwakeFromLoad(mode);
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
    {
        if (m_KitCloth != nullptr)
            NoteChanged();
        else
            Create();
    }
    else
    {
        Cleanup();
    }
    // Comes last, because Create may just have made a cloth although the component is disabled or
    // suspended.
    ApplySuspension();
}

void Cloth::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

// Paused while disabled or suspended; the count never drops below 0, so a cloth loaded
// disabled and then enabled runs.
void Cloth::ApplySuspension()
{
    if (m_KitCloth == nullptr)
        return;
    if (!GetEnabled() || m_SuspensionCount != 0)
        PauseSimulation();
    else
        ResumeSimulation();
}

void Cloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Super::SetEnabled(enabled);
    ApplySuspension();
}

void Cloth::SetSuspended(bool suspend)
{
    // Requests nest: after two calls with true it takes two with false before the cloth may run
    // again.
    m_SuspensionCount = suspend ? m_SuspensionCount + 1 : std::max(m_SuspensionCount - 1, 0);
    ApplySuspension();
}

void Cloth::PauseSimulation()
{
    // A cloth that already sleeps is not marked, so ResumeSimulation later leaves it asleep;
    // m_PausedByComponent stands only for a sleep this component caused.
    if (m_KitCloth == nullptr || m_KitCloth->IsSleeping())
        return;
    m_PausedByComponent = true;
    m_KitCloth->PutToSleep();
}

void Cloth::ResumeSimulation()
{
    if (!m_PausedByComponent)
        return;
    m_PausedByComponent = false;
    if (m_KitCloth != nullptr)
        m_KitCloth->WakeUp(kClothWakeUpCounter);
}

void Cloth::FixedUpdate()
{
    if (m_KitCloth != nullptr)
    {
        // Drawn in three statements, because C++ does not fix the order in which constructor
        // arguments are evaluated. Three draws are made even for a zero acceleration, so one
        // cloth's settings do not shift the sequence for the others.
        const float r1 = ClothRandom::Next();
        const float r2 = ClothRandom::Next();
        const float r3 = ClothRandom::Next();
        // (1 - r) - r maps a draw to a range above -1 and up to 1: r = 0 gives 1 and r = 0.75
        // gives -0.5, so an acceleration of 4 becomes -2.
        const Vector3f random(m_RandomAcceleration.x * ((1.0f - r1) - r1), m_RandomAcceleration.y * ((1.0f - r2) - r2),
                              m_RandomAcceleration.z * ((1.0f - r3) - r3));
        m_KitCloth->SetExternalAcceleration(m_ExternalAcceleration + random);
        // A paused cloth is not woken here. The request is dropped below all the same, since
        // ResumeSimulation wakes the cloth itself.
        if (m_NeedsWakeUp && !m_PausedByComponent)
            m_KitCloth->WakeUp(kClothWakeUpCounter);
    }
    m_NeedsWakeUp = false;
}

// Releases the kit cloth with its mesh and forgets the counts. A second call finds m_KitCloth null
// and only clears fields again, which the destructor relies on after a subclass has cleaned up.
void Cloth::Cleanup()
{
    if (m_KitCloth != nullptr)
    {
        // Fetched first, because the cloth cannot be asked after its release; the mesh goes last,
        // since the cloth was built on it.
        KitClothMesh* mesh = m_KitCloth->GetClothMesh();
        m_KitCloth->GetScene().ReleaseCloth(*m_KitCloth);
        if (PhysicsKit* kit = GetPhysicsKit(); kit != nullptr && mesh != nullptr)
            kit->ReleaseClothMesh(*mesh);
        m_KitCloth = nullptr;
    }
    m_PausedByComponent = false;
    // The written counts must not outlive the cloth: SetupMeshData sizes its arrays with
    // m_WrittenVertexCount, and UpdateClothData takes a larger written count for torn vertices.
    m_VertexCount = m_WrittenVertexCount = m_RenderVertexCount = 0;
    m_IndexCount = m_WrittenIndexCount = m_RenderIndexCount = 0;
}

// Settings

void Cloth::SetKitFlag(uint32_t flag, bool on)
{
    // The callers have stored the setting already, and SetupClothDesc derives the same flags from
    // the fields when a cloth is built.
    if (m_KitCloth == nullptr)
        return;
    const uint32_t flags = m_KitCloth->GetFlags();
    m_KitCloth->SetFlags(on ? (flags | flag) : (flags & ~flag));
}

void Cloth::SetBendingStiffness(float value)
{
    value = ClampClothValueUnit(value);
    // Compared before the field is overwritten, or no change would ever be noticed.
    if (value != m_BendingStiffness)
        NoteChanged();
    m_BendingStiffness = value;
    if (m_KitCloth == nullptr)
        return;
    // At 0 the coefficient is not passed; clearing the flag switches bending off instead, the same
    // rule SetupClothDesc follows. SetDamping works the same way.
    if (value > 0.0f)
        m_KitCloth->SetBendingStiffness(value);
    SetKitFlag(kKitClothBending, value > 0.0f);
}

void Cloth::SetStretchingStiffness(float value)
{
    value = ClampClothValuePositiveUnit(value);
    if (value != m_StretchingStiffness)
        NoteChanged();
    m_StretchingStiffness = value;
    if (m_KitCloth != nullptr)
        m_KitCloth->SetStretchingStiffness(value);
}

void Cloth::SetDamping(float value)
{
    value = ClampClothValueUnit(value);
    if (value != m_Damping)
        NoteChanged();
    m_Damping = value;
    if (m_KitCloth == nullptr)
        return;
    if (value > 0.0f)
        m_KitCloth->SetDampingCoefficient(value);
    SetKitFlag(kKitClothDamping, value > 0.0f);
}

void Cloth::SetThickness(float value)
{
    value = ClampClothValuePositive(value);
    if (value != m_Thickness)
        NoteChanged();
    m_Thickness = value;
    if (m_KitCloth == nullptr)
        return;
    m_KitCloth->SetThickness(value);
    m_KitCloth->SetSelfCollisionThickness(value);
}

void Cloth::SetUseGravity(bool value)
{
    if (value != m_UseGravity)
        NoteChanged();
    m_UseGravity = value;
    SetKitFlag(kKitClothGravity, value);
}

void Cloth::SetSelfCollision(bool value)
{
    if (value != m_SelfCollision)
        NoteChanged();
    m_SelfCollision = value;
    SetKitFlag(kKitClothSelfCollision, value);
}

// Mesh data

bool Cloth::SetupMeshData(bool worldSpace, bool skinned, int capacityFactor)
{
    // Fills the simulated arrays from the welded mesh and chooses what is drawn: those arrays
    // themselves, or separate render arrays joined to them by m_VertexRemap. Returns false before
    // changing a member when there is no mesh or its data cannot be extracted.
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
        return false;
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;
    std::vector<uint16_t> remap;
    if (!ExtractCollisionData(*mesh, positions, indices, remap))
        return false;
    const uint32_t meshVertexCount = mesh->GetVertexCount();
    m_VertexCount = static_cast<uint32_t>(positions.size());
    m_IndexCount = static_cast<uint32_t>(indices.size());

    const VertexData& vertexData = mesh->GetVertexData();
    StrideIterator<Vector2f> uv = vertexData.GetChannelBegin<Vector2f>(kVertexChannelTexCoord0);
    StrideIterator<Vector2f> uv1 = vertexData.GetChannelBegin<Vector2f>(kVertexChannelTexCoord1);
    StrideIterator<ColorRGBA32> colors = vertexData.GetChannelBegin<ColorRGBA32>(kVertexChannelColor);
    StrideIterator<Vector3f> normals = vertexData.GetChannelBegin<Vector3f>(kVertexChannelNormal);
    StrideIterator<Vector4f> tangents = vertexData.GetChannelBegin<Vector4f>(kVertexChannelTangent);

    // Separate render vertices only where welding merged vertices that draw differently.
    bool separate = skinned;
    if (!separate)
    {
        // Take a cube of 24 mesh vertices welded to 8: vertices 8 to 23 are compared with the ones
        // they were merged into. The welded index is also used to read the mesh channels, so this
        // relies on the first m_VertexCount mesh vertices being those that were kept.
        for (uint32_t i = m_VertexCount; i < meshVertexCount && !separate; ++i)
        {
            const uint32_t welded = remap[i];
            if (!uv.IsNull() && !(uv[i] == uv[welded]))
                separate = true;
            if (!uv1.IsNull() && !(uv1[i] == uv1[welded]))
                separate = true;
            if (!colors.IsNull() && colors[i].GetPacked() != colors[welded].GetPacked())
                separate = true;
        }
    }
    if (separate)
        m_VertexRemap.assign(remap.data(), remap.data() + remap.size());
    else
        m_VertexRemap.clear();

    const uint32_t factor = static_cast<uint32_t>(std::max(capacityFactor, 1));
    // Leaves spare room for tearing, since the kit writes into these arrays through fixed
    // pointers. 100 vertices with a factor of 2 give 200 slots; a factor below 1 counts as 1.
    const uint32_t vertexCapacity = std::max({m_VertexCount, m_WrittenVertexCount, factor * m_VertexCount});
    m_Positions.resize_initialized(vertexCapacity);
    std::copy(positions.begin(), positions.end(), m_Positions.begin());
    m_Normals.resize_initialized(vertexCapacity);
    m_Indices.resize_initialized(std::max(m_IndexCount, factor * m_IndexCount), 0);
    std::copy(indices.begin(), indices.end(), m_Indices.begin());
    // The parent array is filled only for a cloth with room to tear; SetupClothDesc takes an empty
    // one as the sign to leave the parent buffers out.
    if (capacityFactor >= 2)
    {
        m_ParentIndices.clear();
        m_ParentIndices.resize_initialized(vertexCapacity, 0);
    }
    else
    {
        m_ParentIndices.clear();
    }

    // With nothing to separate, or for a skinned cloth, the simulated arrays are drawn directly. A
    // skinned cloth keeps its remap all the same, so a remap alone does not mean that render
    // arrays exist.
    if (m_VertexRemap.empty() || skinned)
    {
        m_DrawnPositions = &m_Positions;
        m_DrawnNormals = &m_Normals;
        m_DrawnIndices = &m_Indices;
        m_RenderVertexCount = m_VertexCount;
        m_RenderIndexCount = m_IndexCount;
        m_RenderPositions.clear();
        m_RenderNormals.clear();
        m_RenderIndices.clear();
    }
    else
    {
        std::vector<uint32_t> triangles;
        mesh->GetTriangles(triangles);
        m_RenderIndices.clear();
        m_RenderIndices.reserve(triangles.size() + (factor - 1) * m_IndexCount);
        for (uint32_t index : triangles)
            m_RenderIndices.push_back(static_cast<uint16_t>(index));
        m_RenderIndexCount = static_cast<uint32_t>(triangles.size());
        // Each torn vertex adds one simulated and one render vertex, so the spare room is counted
        // in simulated vertices: 24 mesh vertices welded to 8 with a factor of 2 need 24 + 8 = 32.
        const uint32_t renderCapacity = meshVertexCount + (factor - 1) * m_VertexCount;
        m_RenderPositions.resize_initialized(renderCapacity);
        m_RenderNormals.resize_initialized(renderCapacity);
        m_RenderVertexCount = meshVertexCount;
        m_DrawnPositions = &m_RenderPositions;
        m_DrawnNormals = &m_RenderNormals;
        m_DrawnIndices = &m_RenderIndices;
    }

    if (!normals.IsNull())
    {
        if (!m_VertexRemap.empty())
        {
            // Several mesh vertices can share one simulated vertex; the last one written sets its
            // normal.
            for (uint32_t i = 0; i < meshVertexCount; ++i)
                m_Normals[m_VertexRemap[i]] = normals[i];
        }
        else
        {
            for (uint32_t i = 0; i < m_VertexCount; ++i)
                m_Normals[i] = normals[i];
        }
    }
    else
    {
        LogWarning("Cloth simulation requires normals!");
        std::fill(m_Normals.begin(), m_Normals.end(), Vector3f::Zero());
    }

    if (!skinned)
    {
        const size_t drawnLength = m_DrawnPositions->size();
        // Copies a mesh channel into an array as long as the drawn positions, spare slots
        // included, but fills only the first m_RenderVertexCount entries. A missing channel leaves
        // the array empty, and UpdateClothData then skips it.
        auto mirror = [&](auto& target, auto source) {
            if (source.IsNull())
            {
                target.clear();
                return;
            }
            target.clear();
            target.resize_initialized(drawnLength);
            for (uint32_t i = 0; i < m_RenderVertexCount && i < drawnLength; ++i)
                target[i] = source[i];
        };
        mirror(m_UV, uv);
        mirror(m_UV1, uv1);
        mirror(m_Colors, colors);
        mirror(m_Tangents, tangents);
    }

    if (worldSpace)
    {
        // Positions take the full matrix with its scale and translation, while normals and
        // tangents are directions and take only the rotation.
        Transform& transform = *static_cast<Transform*>(GetGameObject()->GetTransformComponent());
        const Matrix4x4f matrix = transform.GetLocalToWorldMatrix();
        const Quaternionf rotation = transform.GetRotation();
        for (uint32_t i = 0; i < m_VertexCount; ++i)
        {
            m_Positions[i] = matrix.MultiplyPoint3(m_Positions[i]);
            m_Normals[i] = RotateVectorByQuat(rotation, m_Normals[i]);
        }
        for (Vector4f& tangent : m_Tangents)
        {
            // Only x, y and z turn; w stays as it was. A vector too short to normalise becomes
            // zero rather than being divided by almost nothing.
            Vector3f t = RotateVectorByQuat(rotation, Vector3f(tangent.x, tangent.y, tangent.z));
            const float length = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
            t = length > 1e-5f ? Vector3f(t.x / length, t.y / length, t.z / length) : Vector3f::Zero();
            tangent.x = t.x;
            tangent.y = t.y;
            tangent.z = t.z;
        }
        // Equal counts tell UpdateClothData that no vertex has been added yet.
        m_WrittenVertexCount = m_VertexCount;
    }
    return true;
}

// Cooks the welded triangles into a stream and has the kit make its mesh from that. The result is
// null without the kit or when cooking fails, and SetupClothDesc passes it on in desc.clothMesh as
// it is.
KitClothMesh* Cloth::CookClothMesh(bool tearable)
{
    PhysicsKit* kit = GetPhysicsKit();
    if (kit == nullptr)
        return nullptr;
    KitClothMeshDesc desc;
    desc.points = m_Positions.data();
    // The count, not the array size, because the arrays can end in spare slots that are not part
    // of the mesh.
    desc.pointCount = m_VertexCount;
    desc.triangles = m_Indices.data();
    desc.triangleCount = m_IndexCount / 3;
    desc.tearable = tearable;
    MemoryStream stream(nullptr, 0);
    if (!KitCookClothMesh(desc, stream))
    {
        LogError("Failed cooking cloth", GetInstanceID());
        return nullptr;
    }
    stream.SetReadPosition(0);
    return kit->CreateClothMesh(stream);
}

// Gives the kit the addresses of this object's arrays and counts along with the settings. Results
// are written through them, so the arrays must keep their storage, and the component its address,
// as long as the cloth uses them.
void Cloth::SetupClothDesc(KitClothDesc& desc, bool tearable)
{
    KitClothReceiveBuffers& receive = desc.receiveBuffers;
    receive.positions = m_Positions.data();
    receive.normals = m_Normals.empty() ? nullptr : m_Normals.data();
    receive.maxVertices = static_cast<uint32_t>(m_Positions.size());
    receive.vertexCount = &m_WrittenVertexCount;
    receive.indices = m_Indices.data();
    receive.maxIndices = static_cast<uint32_t>(m_Indices.size());
    receive.indexCount = &m_WrittenIndexCount;
    if (!m_ParentIndices.empty())
    {
        receive.parentIndices = m_ParentIndices.data();
        receive.maxParentIndices = static_cast<uint32_t>(m_ParentIndices.size());
        receive.parentIndexCount = &m_WrittenParentCount;
    }
    desc.collisionGroup = static_cast<uint16_t>(GetGameObject()->GetLayer());
    desc.clothMesh = CookClothMesh(tearable);
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = m_Thickness;
    desc.selfCollisionThickness = m_Thickness;
    desc.userData = this;
    desc.flags = 0;
    if (m_BendingStiffness > 0.0f)
        desc.flags |= kKitClothBending;
    if (m_Damping > 0.0f)
        desc.flags |= kKitClothDamping;
    if (m_UseGravity)
        desc.flags |= kKitClothGravity;
    if (m_SelfCollision)
        desc.flags |= kKitClothSelfCollision;
}

// New simulation results: vertices made by tearing take the drawing data of their parents,
// and with separate render vertices the drawing arrays follow the simulated ones.
void Cloth::UpdateClothData()
{
    // With 8 vertices known and 10 written, 2 are new. If 24 render vertices are mapped, render
    // slots 24 and 25 are mapped to simulated vertices 8 and 9; without a remap the new vertices
    // use slots 8 and 9 themselves.
    if (m_WrittenVertexCount > m_VertexCount)
    {
        const uint32_t added = m_WrittenVertexCount - m_VertexCount;
        const uint32_t oldRemapLength = static_cast<uint32_t>(m_VertexRemap.size());
        const bool remapped = !m_VertexRemap.empty();
        for (uint32_t k = 0; k < added; ++k)
        {
            if (remapped)
                m_VertexRemap.push_back(static_cast<uint16_t>(m_VertexCount + k));
            const uint32_t target = remapped ? oldRemapLength + k : m_VertexCount + k;
            const uint32_t simulated = m_VertexCount + k;
            const uint32_t parent = simulated < m_ParentIndices.size() ? m_ParentIndices[simulated] : simulated;
            auto copyFromParent = [target, parent](auto& array) {
                // An empty array belongs to a channel the mesh lacks and stays empty.
                if (array.empty() || parent >= array.size())
                    return;
                if (target >= array.size())
                    array.resize_initialized(target + 1);
                array[target] = array[parent];
            };
            copyFromParent(m_UV);
            copyFromParent(m_UV1);
            copyFromParent(m_Colors);
            copyFromParent(m_Tangents);
        }
        // Raised only after the loop, which numbers the new vertices from the old value.
        m_VertexCount = m_WrittenVertexCount;
        m_RenderVertexCount += added;
    }
    // The kit writes straight into the drawn arrays here, so only the counts have to follow, and
    // they only rise.
    if (m_VertexRemap.empty())
    {
        if (m_WrittenIndexCount > m_IndexCount)
            m_IndexCount = m_RenderIndexCount = m_WrittenIndexCount;
        return;
    }
    // A skinned cloth has a remap but empty render arrays, so the smallest size is 0 and nothing
    // is copied.
    const size_t renderCount = std::min<size_t>({m_VertexRemap.size(), m_RenderPositions.size(), m_RenderNormals.size()});
    for (size_t i = 0; i < renderCount; ++i)
    {
        const uint16_t simulated = m_VertexRemap[i];
        if (simulated < m_Positions.size())
        {
            m_RenderPositions[i] = m_Positions[simulated];
            m_RenderNormals[i] = m_Normals[simulated];
        }
    }
    if (m_WrittenIndexCount > m_IndexCount)
    {
        for (uint32_t i = m_IndexCount; i < m_WrittenIndexCount; ++i)
        {
            const uint16_t index = m_Indices[i];
            m_RenderIndices.push_back(index < m_VertexCount ? index : m_VertexRemap[index]);
        }
        m_RenderIndexCount += m_WrittenIndexCount - m_IndexCount;
        m_IndexCount = m_WrittenIndexCount;
    }
}
}
