// Kit cloths: a cooked cloth mesh (welded points and 16-bit triangles) and the cloth simulated
// from it in a scene, over the library's soft bodies. The library carries links, bending,
// damping, friction, pressure, self-collision, sleeping and the contacts with rigid bodies;
// the kit adds what it lacks: tearing (a vertex split, its parent remembered), attachments to
// shapes (pinned to a static one, anchored to a dynamic one), per-cloth gravity and external
// acceleration, held nodes for a static cloth, the constraints of a skinned cloth around its
// constrain positions, and the receive buffers written after every simulation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/dynamics/kit/KitTypes.h"

class KitScene;
class KitShape;
class btSoftBody;
struct KitClothState;

// Cloth flags, kept as given and acted on as listed.
enum KitClothFlag : uint32_t
{
    kKitClothPressure = 1u << 0,           // the pressure coefficient holds the cloth's volume
    kKitClothStatic = 1u << 1,             // every node held where it is
    kKitClothDisableCollision = 1u << 2,   // no contacts with rigid bodies
    kKitClothSelfCollision = 1u << 3,      // the cloth collides with itself
    kKitClothGravity = 1u << 5,            // the scene's gravity acts on the cloth
    kKitClothBending = 1u << 6,            // bending links resist folding
    kKitClothDamping = 1u << 8,            // the damping coefficient slows the nodes
    kKitClothCollisionTwoWay = 1u << 9,    // contacts push the bodies, scaled by the response
    kKitClothTearable = 1u << 12,          // links past the tear factor split a vertex
};

// attachToShape flags.
enum KitClothAttachmentFlag : uint32_t
{
    kKitClothAttachmentTwoWay = 1,
    kKitClothAttachmentTearable = 2,
};

struct KitClothMeshDesc
{
    const Vector3f* points = nullptr;
    uint32_t pointCount = 0;
    const uint16_t* triangles = nullptr;  // 3 per triangle
    uint32_t triangleCount = 0;
    bool tearable = false;
};

// Cooks a cloth mesh into the kit's stream; false, with nothing written, without points or
// triangles, with more than 65536 points or with an index past the points.
bool KitCookClothMesh(const KitClothMeshDesc& desc, KitStream& stream);

class KitClothMesh
{
public:
    uint32_t GetPointCount() const { return static_cast<uint32_t>(m_Points.size()); }
    uint32_t GetTriangleCount() const { return static_cast<uint32_t>(m_Triangles.size() / 3); }
    const std::vector<Vector3f>& GetPoints() const { return m_Points; }
    const std::vector<uint16_t>& GetTriangles() const { return m_Triangles; }
    bool IsTearable() const { return m_Tearable; }
    int GetReferenceCount() const { return m_ReferenceCount; }

    // Reads a cooked cloth mesh; none for anything but a whole, consistent one.
    static KitClothMesh* CreateFromStream(KitStream& stream);

    void AddReference() { ++m_ReferenceCount; }
    void RemoveReference() { --m_ReferenceCount; }

private:
    KitClothMesh() = default;

    std::vector<Vector3f> m_Points;
    std::vector<uint16_t> m_Triangles;
    bool m_Tearable = false;
    int m_ReferenceCount = 0;
};

// Where the kit writes a cloth's state after each simulation: at most the maxima, the
// counts it wrote. Arrays may be null (nothing written there).
struct KitClothReceiveBuffers
{
    Vector3f* positions = nullptr;
    Vector3f* normals = nullptr;
    uint32_t maxVertices = 0;
    uint32_t* vertexCount = nullptr;
    uint16_t* indices = nullptr;
    uint32_t maxIndices = 0;
    uint32_t* indexCount = nullptr;
    uint16_t* parentIndices = nullptr;
    uint32_t maxParentIndices = 0;
    uint32_t* parentIndexCount = nullptr;
};

// Per node of a skinned cloth: how far it may leave its constrain position and the sphere it
// stays out of (all distances in world units).
struct KitClothConstrainCoefficients
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;
};

struct KitClothDesc
{
    KitClothMesh* clothMesh = nullptr;
    KitPose globalPose;  // applied to the mesh's points
    float thickness = 0.01f;
    float selfCollisionThickness = 0.2f;
    float density = 1.0f;
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    int solverIterations = 5;
    Vector3f externalAcceleration = Vector3f::Zero();
    float wakeUpCounter = 0.4f;
    uint16_t collisionGroup = 0;
    uint32_t flags = kKitClothGravity;
    KitClothReceiveBuffers receiveBuffers;
    void* userData = nullptr;

    bool IsValid() const;
};

class KitCloth
{
public:
    KitScene& GetScene() const { return m_Scene; }
    KitClothMesh* GetClothMesh() const { return m_Mesh; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    uint32_t GetNumberOfParticles() const;
    uint32_t GetFlags() const { return m_Flags; }
    // Gravity, collision and static changes take effect at the next step.
    void SetFlags(uint32_t flags);

    void SetBendingStiffness(float stiffness);
    float GetBendingStiffness() const { return m_BendingStiffness; }
    void SetStretchingStiffness(float stiffness);
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    void SetDampingCoefficient(float coefficient);
    float GetDampingCoefficient() const { return m_DampingCoefficient; }
    void SetThickness(float thickness);
    float GetThickness() const { return m_Thickness; }
    void SetSelfCollisionThickness(float thickness) { m_SelfCollisionThickness = thickness; }
    float GetSelfCollisionThickness() const { return m_SelfCollisionThickness; }
    void SetFriction(float friction);
    float GetFriction() const { return m_Friction; }
    void SetPressure(float pressure);
    float GetPressure() const { return m_Pressure; }
    void SetTearFactor(float factor) { m_TearFactor = factor; }
    float GetTearFactor() const { return m_TearFactor; }
    void SetAttachmentTearFactor(float factor) { m_AttachmentTearFactor = factor; }
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void SetCollisionResponseCoefficient(float coefficient) { m_CollisionResponse = coefficient; }
    float GetCollisionResponseCoefficient() const { return m_CollisionResponse; }
    void SetAttachmentResponseCoefficient(float coefficient);
    float GetAttachmentResponseCoefficient() const { return m_AttachmentResponse; }
    float GetDensity() const { return m_Density; }
    // An acceleration added to every free node in each step (a x dt on its velocity). One that
    // is not finite is refused through the output stream, the last one staying: it would leave
    // every node NaN for good.
    void SetExternalAcceleration(const Vector3f& acceleration);
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }

    void WakeUp(float wakeCounter);
    void PutToSleep();
    bool IsSleeping() const;

    // The nodes inside the shape follow it: pinned in place for a static shape, anchored to a
    // dynamic one (two-way: the body feels the cloth by the attachment response; one-way:
    // the nodes are carried along). A tearable attachment lets go of a node once one of its
    // links to a free node stretches past the attachment tear factor x its rest length.
    // False when no node lies inside.
    bool AttachToShape(const KitShape& shape, uint32_t flags);
    // Lets go of every attachment to the shape (a shape about to be released).
    void DetachFromShape(const KitShape& shape);

    // count positions (or normals) at the stride in bytes; entries past the node count are
    // ignored. New positions move the nodes there at rest.
    void SetPositions(const void* positions, uint32_t count, uint32_t stride);
    void SetConstrainPositions(const void* positions, uint32_t count, uint32_t stride);
    void SetConstrainNormals(const void* normals, uint32_t count, uint32_t stride);
    void SetConstrainCoefficients(const KitClothConstrainCoefficients* coefficients, uint32_t count,
                                  uint32_t stride);
    const std::vector<KitClothConstrainCoefficients>& GetConstrainCoefficients() const { return m_Coefficients; }
    Vector3f GetPosition(uint32_t node) const;

    // The library's side, for the kit's own files.
    btSoftBody* GetLibraryBody() const;
    void BeforeStep(float dt, const Vector3f& gravity);
    void AfterStep(float dt);
    void WriteReceiveBuffers();
    bool CollidesWithBodies() const { return (m_Flags & (kKitClothDisableCollision | kKitClothStatic)) == 0; }
    uint16_t GetGroup() const { return m_Group; }

private:
    friend class KitScene;
    KitCloth(KitScene& scene, const KitClothDesc& desc);
    ~KitCloth();

    void ApplyMasses();
    void ApplyStatic(bool held);
    void Tear();
    void SplitNode(int node, int other);
    void RebuildLinks();
    void ReleaseTornAttachments();
    void ApplyConstraints(float dt);
    void CarryAttachedNodes(float dt);

    KitScene& m_Scene;
    KitClothMesh* m_Mesh;
    std::unique_ptr<KitClothState> m_State;
    void* m_UserData;
    uint32_t m_Flags;
    uint16_t m_Group;
    float m_Thickness;
    float m_SelfCollisionThickness;
    float m_Density;
    float m_BendingStiffness;
    float m_StretchingStiffness;
    float m_DampingCoefficient;
    float m_Friction;
    float m_Pressure;
    float m_TearFactor;
    float m_AttachmentTearFactor;
    float m_CollisionResponse;
    float m_AttachmentResponse;
    Vector3f m_ExternalAcceleration;
    KitClothReceiveBuffers m_Receive;
    uint32_t m_Capacity;
    std::vector<uint16_t> m_Parents;
    std::vector<KitClothConstrainCoefficients> m_Coefficients;
    std::vector<Vector3f> m_ConstrainPositions;
    std::vector<Vector3f> m_ConstrainNormals;
};
