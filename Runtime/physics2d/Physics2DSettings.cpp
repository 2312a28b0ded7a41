/*
 * Holds the 2D physics settings, brings loaded values into range and pushes them to the physics
 * library. Loading checks the fields first, then applies gravity to the world and tuning to the
 * library, and last compares the tuning asked for with the tuning in force. Angles are kept in
 * degrees and become radians only on the way to the library. The class callbacks start and stop
 * the physics module, so a settings object may exist without a world, and the code that touches
 * the world tests for that.
 */
#include "Runtime/physics2d/Physics2DSettings.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/GlobalCallbacks.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/PhysicsMaterial2D.h"
#include "Runtime/physics2d/box2d/Box2DTuning.h"
#include "Runtime/physics2d/box2d/Box2DWorld.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Runtime/serialize/SerializeVector2.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace physics2d_settings
{
constexpr float kDegreesToRadians = 0.017453292f;
// These bounds apply to ten of the tuning fields in CheckConsistency; m_MinPenetrationForPenalty
// has an upper bound of its own.
constexpr float kMinimumTuning = 0.0001f;
constexpr float kMaximumTuning = 1000000.0f;

void InitializeClass()
{
    // Data that still carries the field as m_DeleteStopsCallbacks is read into
    // m_ChangeStopsCallbacks.
    RegisterRenamedField("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    GetGlobalCallbacks().levelUnloaded.Register(&ResetPhysics2DWorldIfEmpty);
    InitializePhysics2DModule();
}

// Undoes InitializeClass in reverse order. The callback and both names must match those registered
// there.
void CleanupClass()
{
    CleanupPhysics2DModule();
    GetGlobalCallbacks().levelUnloaded.Unregister(&ResetPhysics2DWorldIfEmpty);
    UnregisterRenamedField("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
}

// A tuning field as the settings keep it and as the library takes it, with its default.
struct TuningField
{
    const char* name;
    // Settings value times this factor gives the library's value, and dividing goes back: 8
    // degrees is about 0.1396 radians.
    float degreesPerUnit; // 1 for plain values; the library's radians for degree fields
    // A pointer to member lets one loop read the same field from both the requested tuning and the
    // tuning in force.
    float Box2DTuning::*member;
    float defaultValue;   // in the settings' units
};

// An entry's position is its bit in m_ReportedTuning, so the table can hold at most 32 entries.
// The defaults repeat those of ApplyDefaults and must change together with them, or an untouched
// setting could be reported.
constexpr TuningField kTuningFields[] = {
    {"m_VelocityThreshold", 1.0f, &Box2DTuning::velocityThreshold, 1.0f},
    {"m_MaxLinearCorrection", 1.0f, &Box2DTuning::maxLinearCorrection, 0.2f},
    {"m_MaxAngularCorrection", kDegreesToRadians, &Box2DTuning::maxAngularCorrection, 8.0f},
    {"m_MaxTranslationSpeed", 1.0f, &Box2DTuning::maxTranslation, 100.0f},
    {"m_MaxRotationSpeed", kDegreesToRadians, &Box2DTuning::maxRotation, 360.0f},
    {"m_MinPenetrationForPenalty", 1.0f, &Box2DTuning::polygonRadius, 0.01f},
    {"m_BaumgarteScale", 1.0f, &Box2DTuning::baumgarte, 0.2f},
    {"m_BaumgarteTimeOfImpactScale", 1.0f, &Box2DTuning::toiBaumgarte, 0.75f},
    {"m_TimeToSleep", 1.0f, &Box2DTuning::timeToSleep, 0.5f},
    {"m_LinearSleepTolerance", 1.0f, &Box2DTuning::linearSleepTolerance, 0.01f},
    {"m_AngularSleepTolerance", kDegreesToRadians, &Box2DTuning::angularSleepTolerance, 2.0f},
};

// The library's constants and the degree factor differ in their last digits.
bool SameValue(float a, float b)
{
    // The tolerance is relative to the larger value: 100 and 100.0005 count as the same, 0.2 and
    // 0.21 do not. Two zeros are equal, since the comparison includes the bound.
    return std::fabs(a - b) <= 1e-5f * std::max(std::fabs(a), std::fabs(b));
}

float Clamped(float value, float minimum, float maximum)
{
    // A value that is not a number takes the lower bound.
    return value >= minimum ? std::min(value, maximum) : minimum;
}
}

Physics2DSettings::Physics2DSettings(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Must come first: ApplyTuning reads fields that have no value until the defaults are set.
    ApplyDefaults();
    ApplyTuning();
}

void Physics2DSettings::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &physics2d_settings::InitializeClass, nullptr,
                             &physics2d_settings::CleanupClass);
}

// Sets fields only; neither the world nor the library hears of the values until the Apply methods
// run.
void Physics2DSettings::ApplyDefaults()
{
    m_Gravity = Vector2f{0.0f, -9.81f};
    m_DefaultMaterial = PPtr<PhysicsMaterial2D>();
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_RaycastsHitTriggers = true;
    m_RaycastsStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    // All bits set in every row means that every layer collides with every other.
    m_LayerCollisionMatrix.assign(kPhysics2DLayerCount, 0xFFFFFFFFu);
}

void Physics2DSettings::Reset()
{
    Super::Reset();
    ApplyDefaults();
    ApplyTuning();
}

// Corrects the fields without applying them, so ApplyGravity and ApplyTuning must run afterwards
// for the corrected values to take effect.
void Physics2DSettings::CheckConsistency()
{
    using namespace physics2d_settings;
    Super::CheckConsistency();
    // Gravity has no range, but one that is not a finite number would make every dynamic body's
    // position none: such a component takes its default.
    const Vector2f kept = m_Gravity;
    if (!std::isfinite(m_Gravity.x))
        m_Gravity.x = 0.0f;
    if (!std::isfinite(m_Gravity.y))
        m_Gravity.y = -9.81f;
    // A component that is not a number differs from everything, itself included, so its
    // replacement is always noticed here. Gravity (NaN, -5) becomes (0, -5) and is logged, while a
    // finite gravity passes unchanged.
    if (kept.x != m_Gravity.x || kept.y != m_Gravity.y)
        LogError(FormatString("2D physics gravity (%g, %g) is not a finite vector; (%g, %g) is used",
                              static_cast<double>(kept.x), static_cast<double>(kept.y),
                              static_cast<double>(m_Gravity.x), static_cast<double>(m_Gravity.y)),
                 GetInstanceID());
    // The solver runs at least one iteration of each kind.
    m_VelocityIterations = std::max(m_VelocityIterations, 1);
    m_PositionIterations = std::max(m_PositionIterations, 1);
    // The loop goes over addresses so that it can write back to the fields: a m_TimeToSleep of 0
    // becomes 0.0001.
    for (float* value : {&m_VelocityThreshold, &m_MaxLinearCorrection, &m_MaxAngularCorrection,
                         &m_MaxTranslationSpeed, &m_MaxRotationSpeed, &m_BaumgarteScale,
                         &m_BaumgarteTimeOfImpactScale, &m_TimeToSleep, &m_LinearSleepTolerance,
                         &m_AngularSleepTolerance})
        *value = Clamped(*value, kMinimumTuning, kMaximumTuning);
    m_MinPenetrationForPenalty = Clamped(m_MinPenetrationForPenalty, kMinimumTuning, 1.0f);
    // Rows the data lacks let their layer collide with every layer.
    if (m_LayerCollisionMatrix.size() < static_cast<size_t>(kPhysics2DLayerCount))
        m_LayerCollisionMatrix.resize(kPhysics2DLayerCount, 0xFFFFFFFFu);
}

void Physics2DSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // The player's loading leaves the check to the class: data read or copied in is checked here.
    if ((mode & (kAwakeLoadedFromDisk | kAwakeInstantiated)) != 0)
        CheckConsistency();
    // The fields are in range by now when the data was loaded or instantiated. The report comes
    // last because it needs the tuning that ApplyTuning has just pushed.
    Super::AwakeFromLoad(mode);
    ApplyGravity();
    ApplyTuning();
    ReportUnusableTuning();
}

// Without a world the value simply stays in m_Gravity.
void Physics2DSettings::ApplyGravity()
{
    Box2DWorld* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    world->SetGravity(m_Gravity);
    // Zero gravity accelerates nothing, so sleeping bodies can stay asleep.
    if (m_Gravity.x == 0.0f && m_Gravity.y == 0.0f)
        return;
    // The library does not move sleeping bodies, so one at rest would hang in place under the new
    // gravity until something touched it. Static and kinematic bodies do not respond to gravity
    // and are passed over.
    for (Box2DBody body = world->GetFirstBody(); body; body = body.GetNext())
        if (body.GetType() == Box2DBodyType::kDynamic && body.GetGravityScale() != 0.0f)
            body.SetAwake(true);
}

// Builds a complete tuning from the fields, converting the three angular values to radians, and
// replaces the library's tuning in one call.
void Physics2DSettings::ApplyTuning()
{
    using physics2d_settings::kDegreesToRadians;
    Box2DTuning tuning;
    tuning.polygonRadius = m_MinPenetrationForPenalty;
    tuning.velocityThreshold = m_VelocityThreshold;
    tuning.maxLinearCorrection = m_MaxLinearCorrection;
    tuning.maxAngularCorrection = m_MaxAngularCorrection * kDegreesToRadians;
    tuning.maxTranslation = m_MaxTranslationSpeed;
    tuning.maxRotation = m_MaxRotationSpeed * kDegreesToRadians;
    tuning.baumgarte = m_BaumgarteScale;
    tuning.toiBaumgarte = m_BaumgarteTimeOfImpactScale;
    tuning.timeToSleep = m_TimeToSleep;
    tuning.linearSleepTolerance = m_LinearSleepTolerance;
    tuning.angularSleepTolerance = m_AngularSleepTolerance * kDegreesToRadians;
    SetBox2DTuning(tuning);
    // The world is also given the velocity threshold directly, so one that already exists follows
    // the change.
    if (Box2DWorld* world = GetPhysics2DWorld())
        world->SetRestitutionThreshold(m_VelocityThreshold);
}

// Compares what was asked for with what the library really uses, so it is only meaningful after
// ApplyTuning. Both values are logged in the settings' units.
void Physics2DSettings::ReportUnusableTuning()
{
    using namespace physics2d_settings;
    const Box2DTuning& set = GetBox2DTuning();
    const Box2DTuning inForce = GetBox2DTuningInForce();
    for (size_t i = 0; i < std::size(kTuningFields); ++i)
    {
        const TuningField& field = kTuningFields[i];
        const uint32_t bit = 1u << i;
        const float value = set.*field.member / field.degreesPerUnit;
        // The defaults of the maximum translation and rotation are not the library's either; a
        // project that never touched them has nothing to learn from a warning on every run.
        if ((m_ReportedTuning & bit) != 0 || SameValue(set.*field.member, inForce.*field.member) ||
            SameValue(value, field.defaultValue))
            continue;
        // The bit stays set for the life of this object, even through Reset, and is not
        // serialised. A later, different unusable value of the same field is therefore not
        // reported again.
        m_ReportedTuning |= bit;
        LogWarning(FormatString("2D physics setting %s %g cannot be used by the physics library: %g is in force",
                                field.name, value, inForce.*field.member / field.degreesPerUnit),
                   GetInstanceID());
    }
}

bool Physics2DSettings::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    if (layerA < 0 || layerA >= kPhysics2DLayerCount || layerB < 0 || layerB >= kPhysics2DLayerCount)
    {
        LogError("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31");
        return false;
    }
    // A missing row counts as colliding with everything, as in CheckConsistency.
    if (static_cast<size_t>(layerA) >= m_LayerCollisionMatrix.size())
        return false;
    // With row 3 at 0xFFFFFFDF, bit 5 is clear, so (3, 5) is ignored; (5, 3) depends on row 5
    // alone.
    return (m_LayerCollisionMatrix[static_cast<size_t>(layerA)] & (1u << layerB)) == 0;
}

// Writes one row and leaves the matching bits in the other rows as they are. A layer out of range
// is dropped without a log entry.
void Physics2DSettings::SetLayerCollisionMask(int layer, uint32_t mask)
{
    if (layer < 0 || layer >= kPhysics2DLayerCount)
        return;
    // A short matrix is filled up first, so the index below is valid and the new rows collide with
    // every layer.
    if (m_LayerCollisionMatrix.size() < static_cast<size_t>(kPhysics2DLayerCount))
        m_LayerCollisionMatrix.resize(kPhysics2DLayerCount, 0xFFFFFFFFu);
    m_LayerCollisionMatrix[static_cast<size_t>(layer)] = mask;
}

// Reading and writing share this function, so the order and names of the fields define the stored
// layout. Changing either breaks existing data unless a renamed field is registered, as in
// InitializeClass.
template <class TransferFunction>
void Physics2DSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
    transfer.Transfer(m_PositionIterations, "m_PositionIterations");
    transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
    transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
    transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
    transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
    transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
    transfer.Transfer(m_MinPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
    transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
    transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
    transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
    transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Transfer(m_RaycastsStartInColliders, "m_RaycastsStartInColliders");
    transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks");
    // The three flags before this take a byte each; the padding puts the matrix back on an aligned
    // position and must stay between them.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
}

IMPLEMENT_OBJECT_SERIALIZE(Physics2DSettings)

Physics2DSettings* GetPhysics2DSettings()
{
    // The cast is unchecked, so this slot must hold a Physics2DSettings or nothing; an empty slot
    // gives null.
    return static_cast<Physics2DSettings*>(GetManagerFromContext(kPhysics2DSettingsSlot));
}
