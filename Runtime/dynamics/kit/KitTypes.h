// The physics kit's plain records: poses, the body, shape, actor, material and scene
// descriptions, the flag and mode values the engine passes through unchanged, and the
// interfaces through which the kit allocates, reports its errors and hands contact,
// trigger and joint-break reports back. Uses only the engine's math types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"

class KitActor;
class KitConvexMesh;
class KitHeightField;
class KitShape;
class KitSkeleton;
class KitTriangleMesh;

// A rigid pose without scale.
struct KitPose
{
    Quaternionf rotation;
    Vector3f position;

    bool IsFinite() const;
};
KitPose Multiply(const KitPose& a, const KitPose& b);  // b in a's frame, then a
// Exactly the identity (no turn, no offset): composing with it changes nothing.
inline bool IsIdentity(const KitPose& pose)
{
    return pose.position.x == 0.0f && pose.position.y == 0.0f && pose.position.z == 0.0f && pose.rotation.x == 0.0f &&
           pose.rotation.y == 0.0f && pose.rotation.z == 0.0f && pose.rotation.w == 1.0f;
}
KitPose Inverse(const KitPose& pose);

// Force modes: how AddForce and its kin change a body.
enum KitForceMode : int
{
    kKitForce = 0,           // force: scaled by the step, divided by the mass
    kKitImpulse = 1,         // momentum change
    kKitVelocityChange = 2,  // velocity change, mass ignored
    kKitAcceleration = 5,    // acceleration, mass ignored
};

// Body flags; the freeze bits lock a world axis of the body's motion.
enum KitBodyFlag : uint32_t
{
    kKitBodyDisableGravity = 1,
    kKitBodyFreezePositionX = 2,
    kKitBodyFreezePositionY = 4,
    kKitBodyFreezePositionZ = 8,
    kKitBodyFreezeRotationX = 16,
    kKitBodyFreezeRotationY = 32,
    kKitBodyFreezeRotationZ = 64,
    kKitBodyFreezePosition = 14,
    kKitBodyFreezeRotation = 112,
    kKitBodyFreezeAll = 126,
    kKitBodyKinematic = 128,
};

// Shape flags. Any trigger bit makes the shape a trigger: it reports overlaps and never
// collides.
enum KitShapeFlag : uint32_t
{
    kKitTriggerOnEnter = 1,
    kKitTriggerOnLeave = 2,
    kKitTriggerOnStay = 4,
    kKitTriggerEnable = 7,
    kKitShapeDisableRaycasting = 0x40,
    kKitShapeDynamicDynamicCCD = 0x2000,
};

// Trigger report status and contact report events.
enum KitTriggerStatus : uint32_t
{
    kKitTriggerEnter = 1,
    kKitTriggerLeave = 2,
    kKitTriggerStay = 4,
};
enum KitContactEvent : uint32_t
{
    kKitContactStartTouch = 2,
    kKitContactEndTouch = 4,
    kKitContactTouch = 8,  // touching in this step and the one before
};

// How the values of two touching materials combine. When the two materials ask for
// different modes, the larger mode value wins (maximum over multiply over minimum over
// average), for friction and restitution separately.
enum KitCombineMode : int
{
    kKitCombineAverage = 0,
    kKitCombineMin = 1,
    kKitCombineMultiply = 2,
    kKitCombineMax = 3,
};

enum KitMaterialFlag : uint32_t
{
    kKitMaterialAnisotropic = 0x1,
    kKitMaterialDisableFriction = 0x10,
    kKitMaterialDisableStrongFriction = 0x20,
};

// The kit's global parameters (PhysicsKit::SetParameter); any index below
// kKitParameterCount may be stored and is read back exactly.
enum KitParameter : int
{
    kKitParameterSkinWidth = 1,                     // default 0.025
    kKitParameterDefaultSleepLinearVelocitySquared = 2,  // default 0.0225
    kKitParameterBounceThreshold = 3,               // negative; default -2
    kKitParameterDefaultSleepAngularVelocitySquared = 4, // default 0.0196
    kKitParameterMaxAngularVelocity = 5,            // default 7
    kKitParameterContinuousCollision = 6,           // 0 off, 1 on; default 0
    kKitParameterContinuousCollisionEpsilon = 7,    // default 0.01
    kKitParameterCount = 128,
};

// Error codes handed to the output stream.
enum KitErrorCode : int
{
    kKitErrorInvalidParameter = 1,
    kKitErrorInvalidOperation = 2,
    kKitErrorOutOfMemory = 3,
    kKitErrorInternal = 4,
    kKitDebugWarning = 206,
    kKitWarning = 207,  // a request the kit serves only in part
};

struct KitMaterialDesc
{
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;
    // Frictions along the anisotropy direction, used with kKitMaterialAnisotropic.
    float dynamicFrictionV = 0.0f;
    float staticFrictionV = 0.0f;
    Vector3f dirOfAnisotropy = Vector3f(1.0f, 0.0f, 0.0f);
    uint32_t flags = 0;
    KitCombineMode frictionCombineMode = kKitCombineAverage;
    KitCombineMode restitutionCombineMode = kKitCombineAverage;

    // Frictions finite and not negative, restitution in 0..1, known combine modes, and a
    // unit anisotropy direction when the anisotropic flag is set.
    bool IsValid() const;
};

struct KitSceneDesc
{
    Vector3f gravity;
    // Variable timing: Simulate(dt) runs one step of dt up to maxTimeStep, longer times in
    // equal steps, at most maxSubSteps. Fixed timing: steps of maxTimeStep.
    bool variableTimeStep = false;
    float maxTimeStep = 1.0f / 60.0f;
    int maxSubSteps = 8;
};

struct KitBodyDesc
{
    // The centre-of-mass frame in the actor's frame and the inertia about its axes.
    KitPose massLocalPose;
    Vector3f massSpaceInertia;
    float mass = 0.0f;
    Vector3f linearVelocity;
    Vector3f angularVelocity;
    float wakeUpCounter = 0.4f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    // Negative: the kit's global parameters decide.
    float maxAngularVelocity = -1.0f;
    float sleepLinearVelocity = -1.0f;
    float sleepAngularVelocity = -1.0f;
    uint32_t flags = 0;  // KitBodyFlag
    int solverIterationCount = 4;

    bool IsValid() const;
};

enum KitShapeType : int
{
    kKitShapeBox = 0,
    kKitShapeSphere = 1,
    kKitShapeCapsule = 2,
    kKitShapeConvex = 3,
    kKitShapeMesh = 4,
    kKitShapeHeightField = 5,
    // A ray-cast wheel: a suspension along the shape's -y axis and two tire curves. It never
    // collides as a solid, adds no mass and is not seen by queries.
    kKitShapeWheel = 6,
};

// Capsule flags.
enum KitCapsuleShapeFlag : uint32_t
{
    kKitSweptShape = 1,  // the capsule collides as the segment it sweeps
};

// Wheel flags: which slips feed the tire curves as velocities (the kit always takes them so).
enum KitWheelShapeFlag : uint32_t
{
    kKitWheelInputLateralSlipVelocity = 2,
    kKitWheelInputLongitudinalSlipVelocity = 4,
};

// A tire force curve over the slip: rises to extremumValue at extremumSlip, then moves to
// asymptoteValue at asymptoteSlip and stays there; stiffnessFactor scales the whole curve.
struct KitTireFunctionDesc
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;

    // extremumSlip above 0 and below asymptoteSlip, both values above 0, the factor not
    // negative, all finite.
    bool IsValid() const;
    float Evaluate(float slip) const;  // the force for a slip of that size (not negative)
};

// A spring toward a target: force = spring x (compression - target x travel) + damper x speed.
struct KitSpringDesc
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;

    // Spring and damper finite and not negative, a finite target.
    bool IsValid() const;
};

// The value rules of the shape descriptions (KitShapeDesc::IsValid), which a shape's setters
// apply as well to a value changed in place.
bool KitValidBoxExtents(const Vector3f& halfExtents);  // finite, not negative
bool KitValidPositive(float value);                     // finite, above 0: radii, heights, inverse masses
bool KitValidNotNegative(float value);                  // finite, not negative: a wheel's travel

// Mesh shape flags.
enum KitMeshShapeFlag : uint32_t
{
    kKitMeshSmoothSphereCollisions = 1,
};

// Which actors a scene query looks at.
enum KitShapesType : uint32_t
{
    kKitStaticShapes = 1,
    kKitDynamicShapes = 2,
    kKitAllShapes = 3,
};

// The one sample format of height fields: a 32-bit word per sample, the signed 16-bit height
// in bits 0-15, the 7-bit material of the cell's first triangle in bits 16-22, the tessellation
// bit 23, the 7-bit material of its second triangle in bits 24-30. A sample's materials and
// bit belong to the cell whose first corner it is; the last row's and column's are unused.
enum KitHeightFieldFormat : uint32_t
{
    kKitHeightFieldS16TM = 1,
};

constexpr uint32_t kKitHeightFieldTessellationBit = 0x800000u;

// A height field's description: rows x columns samples, row by row (rows along x, columns
// along z), each sampleStride bytes apart from the next. At least 2 x 2. Every cell is split
// on one diagonal: with the tessellation bit from (row, column) to (row + 1, column + 1),
// without it from (row + 1, column) to (row, column + 1); the library splits all cells the
// same way, so the bit must be alike in every cell. The thresholds, thickness and flags are
// kept as given; the library's terrain shape has no use for them.
struct KitHeightFieldDesc
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    uint32_t format = kKitHeightFieldS16TM;
    uint32_t sampleStride = 4;
    const void* samples = nullptr;
    float convexEdgeThreshold = 0.0f;
    float thickness = 0.0f;
    float verticalExtent = 0.0f;
    uint32_t flags = 0;

    bool IsValid() const;
};

struct KitShapeDesc
{
    KitShapeType type = kKitShapeBox;
    KitPose localPose;
    uint32_t shapeFlags = 0;       // KitShapeFlag
    uint16_t group = 0;            // collision group 0..31
    uint16_t materialIndex = 0;
    float skinWidth = -1.0f;       // -1: the global skin width
    float density = 1.0f;
    void* userData = nullptr;
    KitSkeleton* ccdSkeleton = nullptr;
    Vector3f dimensions;           // box half extents
    float radius = 1.0f;           // sphere and capsule
    float height = 1.0f;           // capsule: length of the axis segment, along local y
    uint32_t capsuleFlags = 0;
    KitConvexMesh* convexMesh = nullptr;      // convex
    KitTriangleMesh* triangleMesh = nullptr;  // mesh
    uint32_t meshFlags = 0;                   // convex and mesh: KitMeshShapeFlag
    // Height field: sample (r, c) lies at (r rowScale, height heightScale, c columnScale).
    KitHeightField* heightField = nullptr;
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
    // Wheel (its radius is `radius`): the suspension's travel below the shape's origin, its
    // spring, the wheel's inverse mass, KitWheelShapeFlag bits, the tire curves and the drive.
    float suspensionTravel = 1.0f;
    KitSpringDesc suspension;
    float inverseWheelMass = 1.0f;
    uint32_t wheelFlags = 0;
    KitTireFunctionDesc longitudinalTireForceFunction;
    KitTireFunctionDesc lateralTireForceFunction;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;

    // The validity rules of a shape: a finite local pose, a group below 32, a material
    // index other than 0xFFFF, a skin width not negative (or -1), finite box extents not
    // negative, a finite sphere radius and capsule radius and height above 0, and a kit
    // mesh for the convex and mesh kinds, a height field with finite scales above 0; a wheel
    // with a radius above 0, a travel, spring, damper and brake not negative, an inverse mass
    // above 0, all finite, and two valid tire curves.
    bool IsValid() const;
};

struct KitActorDesc
{
    const KitBodyDesc* body = nullptr;  // none: a static actor
    std::vector<KitShapeDesc> shapes;
    KitPose globalPose;
    float density = 0.0f;
    void* userData = nullptr;
    uint16_t group = 0;  // contact report group

    bool IsValid() const;
};

// A triangle mesh given by the caller: 12-byte points, triangles of three 32-bit indices.
struct KitSimpleTriangleMesh
{
    const Vector3f* points = nullptr;
    uint32_t pointCount = 0;
    const uint32_t* triangles = nullptr;
    uint32_t triangleCount = 0;
};

struct KitRaycastHit
{
    KitShape* shape = nullptr;
    Vector3f worldImpact;
    Vector3f worldNormal;
    float distance = 0.0f;
    uint32_t faceID = 0;
    float u = 0.0f;
    float v = 0.0f;
};

// Where a ray cast hands each hit of an all-hits query; returning false ends the query.
class KitRaycastReport
{
public:
    virtual bool OnHit(const KitRaycastHit& hit) = 0;

protected:
    ~KitRaycastReport() = default;
};

// A hit of a sweep: the shape hit, the point, the surface normal there, and the fraction
// of the motion at which the swept shape touches.
struct KitSweepHit
{
    KitShape* hitShape = nullptr;
    KitShape* sweepShape = nullptr;  // the actor's shape that hit (actor sweeps)
    Vector3f point;
    Vector3f normal;
    float t = 0.0f;
    uint32_t faceID = 0;
};

// Cooking input: 12-byte points and triangles of three 16-bit indices.
struct KitMeshCookDesc
{
    const Vector3f* points = nullptr;
    uint32_t pointCount = 0;
    const uint16_t* triangles = nullptr;
    uint32_t triangleCount = 0;
    bool flipNormals = false;
};

// The byte stream cooked meshes pass through. Reads past the written data are refused:
// they copy nothing and answer false.
class KitStream
{
public:
    virtual uint8_t ReadByte() = 0;
    virtual uint16_t ReadWord() = 0;
    virtual uint32_t ReadDword() = 0;
    virtual float ReadFloat() = 0;
    virtual double ReadDouble() = 0;
    virtual bool ReadBuffer(void* destination, uint32_t length) = 0;
    virtual void StoreByte(uint8_t value) = 0;
    virtual void StoreWord(uint16_t value) = 0;
    virtual void StoreDword(uint32_t value) = 0;
    virtual void StoreFloat(float value) = 0;
    virtual void StoreDouble(double value) = 0;
    virtual void StoreBuffer(const void* source, uint32_t length) = 0;

protected:
    ~KitStream() = default;
};

// One point of a touching actor pair, in the kit's stream order (shape pair by shape pair).
struct KitContactPoint
{
    // Null for a shape released since the contact was found.
    KitShape* shapes[2];
    Vector3f point;
    // Points from actor 1's surface towards actor 0.
    Vector3f normal;
    float separation;
};

struct KitContactPair
{
    KitActor* actors[2];
    const KitContactPoint* points;
    size_t pointCount;
};

// The report objects a scene calls inside Simulate, on the simulating thread.
class KitContactReport
{
public:
    // events: KitContactEvent bits; a pair that starts and ends touching within one step
    // carries both.
    virtual void OnContactNotify(const KitContactPair& pair, uint32_t events) = 0;

protected:
    ~KitContactReport() = default;
};

class KitTriggerReport
{
public:
    // status: one KitTriggerStatus value, for each trigger shape and other shape whose
    // overlap began, ended or went on since the last step.
    virtual void OnTrigger(KitShape& triggerShape, KitShape& otherShape, uint32_t status) = 0;

protected:
    ~KitTriggerReport() = default;
};

class KitUserNotify
{
public:
    // A joint broke under breakingForce; returning true leaves its release to the kit.
    virtual bool OnJointBreak(float breakingForce, void* jointUserData) = 0;

protected:
    ~KitUserNotify() = default;
};

// Every block the kit allocates comes from here; the allocator outlives every kit.
class KitAllocator
{
public:
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void Free(void* memory) = 0;

protected:
    ~KitAllocator() = default;
};

// Where the kit reports refusals, assertions and messages.
class KitOutputStream
{
public:
    virtual void ReportError(int code, const char* message, const char* file, int line) = 0;
    virtual void ReportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void Print(const char* message) = 0;

protected:
    ~KitOutputStream() = default;
};
