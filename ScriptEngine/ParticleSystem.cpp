// Members of the particle system: internal calls and the walk over the child systems.
#include "ScriptEngine/ParticleSystem.h"

#include "Platform/ScriptRuntime/InternalCalls/ParticleSystemCalls.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace RevazErevav
{
namespace ParticleCalls = InternalCalls::ParticleSystem;

// Script particles are handed to the engine as its own record, so both layouts must agree to the
// byte. With 12-byte vectors and a 4-byte colour, m_Color sits at 60 (four vectors, three floats)
// and m_EmitAccumulator1 at 80 of 84 bytes. A field added or resized on one side alone therefore
// stops the build. Swapping two neighbours of equal size, such as m_Rotation and m_Size, moves
// neither offset, so the order has to be kept by hand in both structs.
static_assert(sizeof(ParticleSystem::Particle) == sizeof(ScriptRecords::ParticleSystemParticle) &&
                  offsetof(ParticleSystem::Particle, m_Color) == offsetof(ScriptRecords::ParticleSystemParticle, m_Color) &&
                  offsetof(ParticleSystem::Particle, m_EmitAccumulator1) ==
                      offsetof(ScriptRecords::ParticleSystemParticle, m_EmitAccumulator1),
              "the script particle crosses as the engine's record");

// The fields are public in C++ but registered as private; scripts reach position, velocity and the
// two lifetimes through the accessors registered below them.
SCRIPT_MEMBERS(ParticleSystem::Particle)
{
    SCRIPT_FIELD(m_Position).Private();
    SCRIPT_FIELD(m_Velocity).Private();
    SCRIPT_FIELD(m_AnimatedVelocity).Private();
    SCRIPT_FIELD(m_AxisOfRotation).Private();
    SCRIPT_FIELD(m_Rotation).Private();
    SCRIPT_FIELD(m_AngularVelocity).Private();
    SCRIPT_FIELD(m_Size).Private();
    SCRIPT_FIELD(m_Color).Private();
    SCRIPT_FIELD(m_RandomSeed).Private();
    SCRIPT_FIELD(m_Lifetime).Private();
    SCRIPT_FIELD(m_StartLifetime).Private();
    SCRIPT_FIELD(m_EmitAccumulator0).Private();
    SCRIPT_FIELD(m_EmitAccumulator1).Private();
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(set_position);
    SCRIPT_METHOD(get_velocity);
    SCRIPT_METHOD(set_velocity);
    // Both lifetimes have a getter and no setter here, unlike position and velocity.
    SCRIPT_METHOD(get_lifetime);
    SCRIPT_METHOD(get_startLifetime);
}

SCRIPT_MEMBERS(ParticleSystem)
{
    SCRIPT_METHOD(set_startDelay);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(get_isPaused);
    SCRIPT_METHOD(get_time);
    SCRIPT_METHOD(get_duration);
    SCRIPT_METHOD(get_playbackSpeed);
    SCRIPT_METHOD(set_playbackSpeed);
    SCRIPT_METHOD(get_particleCount);
    SCRIPT_METHOD(set_enableEmission);
    SCRIPT_METHOD(set_emissionRate);
    SCRIPT_METHOD(get_startColor);
    SCRIPT_METHOD(set_startColor);
    SCRIPT_METHOD(set_gravityModifier);
    SCRIPT_METHOD(SetParticles);
    SCRIPT_METHOD(GetParticles);
    // Play, Stop, Pause and Clear each exist with and without the bool, so a bare member address
    // would be ambiguous; the cast picks one overload, and both go in under the same script name.
    builder.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Play)>("Play");
    builder.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play)>("Play");
    builder.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Stop)>("Stop");
    builder.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop)>("Stop");
    builder.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Pause)>("Pause");
    builder.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Pause)>("Pause");
    builder.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Clear)>("Clear");
    builder.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear)>("Clear");
    // The Internal_ methods act on one system and never look at its children; they are registered
    // as private, leaving the overloads above as the public way in.
    SCRIPT_METHOD(Internal_Play).Private();
    SCRIPT_METHOD(Internal_Stop).Private();
    SCRIPT_METHOD(Internal_Pause).Private();
    // The two shorter forms fill in true for what they lack: Simulate(2.0f) becomes Simulate(2.0f,
    // true, true), which includes the children and restarts.
    builder.Method<static_cast<void (ParticleSystem::*)(float, bool, bool)>(&ParticleSystem::Simulate)>("Simulate");
    builder.Method<static_cast<void (ParticleSystem::*)(float, bool)>(&ParticleSystem::Simulate)>("Simulate");
    builder.Method<static_cast<void (ParticleSystem::*)(float)>(&ParticleSystem::Simulate)>("Simulate");
    SCRIPT_METHOD(Internal_Clear).Private();
    SCRIPT_METHOD(Internal_Simulate).Private();
    SCRIPT_METHOD(GetParticleSystems).Private();
    SCRIPT_METHOD(GetDirectParticleSystemChildrenRecursive).Private();
}

// These accessors keep no state on the script side: a getter asks the engine on every call, and a
// setter hands its value on without a range check.
void ParticleSystem::set_startDelay(float value) { CallEngine<ParticleCalls::set_startDelay>(this, value); }
bool ParticleSystem::get_isPlaying() { return CallEngine<ParticleCalls::get_isPlaying>(this); }
bool ParticleSystem::get_isPaused() { return CallEngine<ParticleCalls::get_isPaused>(this); }
float ParticleSystem::get_time() { return CallEngine<ParticleCalls::get_time>(this); }
float ParticleSystem::get_duration() { return CallEngine<ParticleCalls::get_duration>(this); }
float ParticleSystem::get_playbackSpeed() { return CallEngine<ParticleCalls::get_playbackSpeed>(this); }
void ParticleSystem::set_playbackSpeed(float value) { CallEngine<ParticleCalls::set_playbackSpeed>(this, value); }
int32_t ParticleSystem::get_particleCount() { return CallEngine<ParticleCalls::get_particleCount>(this); }
void ParticleSystem::set_enableEmission(bool value) { CallEngine<ParticleCalls::set_enableEmission>(this, value); }
void ParticleSystem::set_emissionRate(float value) { CallEngine<ParticleCalls::set_emissionRate>(this, value); }

Color ParticleSystem::get_startColor()
{
    // The engine writes the colour through this pointer; starting from zeros keeps the result
    // defined even if nothing is written.
    Color value(0.0f, 0.0f, 0.0f, 0.0f);
    CallEngine<ParticleCalls::INTERNAL_get_startColor>(this, &value);
    return value;
}

// Passes the colour itself, where the getter passes an address; the argument has to match the form
// the internal call declares.
void ParticleSystem::set_startColor(Color value) { CallEngine<ParticleCalls::INTERNAL_set_startColor>(this, value); }
void ParticleSystem::set_gravityModifier(float value) { CallEngine<ParticleCalls::set_gravityModifier>(this, value); }

void ParticleSystem::SetParticles(ScriptArrayOf<Particle>* particles, int32_t size)
{
    // The size goes through unaltered. Treating a negative or oversized value as the whole array
    // is left to the engine side.
    CallEngine<ParticleCalls::SetParticles>(this, particles, size);
}

int32_t ParticleSystem::GetParticles(ScriptArrayOf<Particle>* particles)
{
    // The result can be smaller than the array's length, so a caller loops up to the returned
    // count and gives that same count to SetParticles when writing the particles back.
    return CallEngine<ParticleCalls::GetParticles>(this, particles);
}

// These four share the shape void(), which lets ForSystems take them as its template argument.
// Internal_Simulate needs two arguments and so has its own loop in Simulate.
void ParticleSystem::Internal_Play() { CallEngine<ParticleCalls::Internal_Play>(this); }
void ParticleSystem::Internal_Stop() { CallEngine<ParticleCalls::Internal_Stop>(this); }
void ParticleSystem::Internal_Pause() { CallEngine<ParticleCalls::Internal_Pause>(this); }
void ParticleSystem::Internal_Clear() { CallEngine<ParticleCalls::Internal_Clear>(this); }
void ParticleSystem::Internal_Simulate(float t, bool restart)
{
    CallEngine<ParticleCalls::Internal_Simulate>(this, t, restart);
}

// The operation is a compile-time member pointer, so one walk serves Play, Stop, Pause and Clear.
// The header only declares this template; its definition has to stay in this file, ahead of the
// callers that instantiate it.
template <void (ParticleSystem::*Operation)()>
void ParticleSystem::ForSystems(bool withChildren)
{
    // Without children nothing is collected or allocated, and the existence test in
    // GetParticleSystems is not made.
    if (!withChildren)
    {
        (this->*Operation)();
        return;
    }
    // The array is complete before the first operation runs, so whatever an operation does to the
    // hierarchy cannot change which systems this call visits.
    ScriptArrayOf<ParticleSystem*>* systems = GetParticleSystems(this);
    if (systems == nullptr)
        ScriptRuntime::RaiseNullReference();
    // The root is always element 0, so a non-null array gives at least one pass. With two child
    // systems found, the operation runs three times, root first.
    for (int32_t i = 0; i < systems->GetLength(); ++i)
        ((*systems)[i]->*Operation)();
}

void ParticleSystem::Play(bool withChildren) { ForSystems<&ParticleSystem::Internal_Play>(withChildren); }
void ParticleSystem::Stop(bool withChildren) { ForSystems<&ParticleSystem::Internal_Stop>(withChildren); }
void ParticleSystem::Pause(bool withChildren) { ForSystems<&ParticleSystem::Internal_Pause>(withChildren); }
void ParticleSystem::Clear(bool withChildren) { ForSystems<&ParticleSystem::Internal_Clear>(withChildren); }

// Follows the same steps as ForSystems, with t and restart passed along; a change to the walk's
// rules belongs in both. Each system receives the full t: 0.5 with three systems advances each of
// them by 0.5.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart)
{
    if (!withChildren)
    {
        Internal_Simulate(t, restart);
        return;
    }
    ScriptArrayOf<ParticleSystem*>* systems = GetParticleSystems(this);
    if (systems == nullptr)
        ScriptRuntime::RaiseNullReference();
    for (int32_t i = 0; i < systems->GetLength(); ++i)
        (*systems)[i]->Internal_Simulate(t, restart);
}

ScriptArrayOf<ParticleSystem*>* ParticleSystem::GetParticleSystems(ParticleSystem* root)
{
    // Tested with Object's own conversion, not as a raw pointer, so a root that has been destroyed
    // also yields null, which the callers turn into the null-reference error.
    if (!Object::op_Implicit(root))
        return nullptr;
    auto* list = ScriptNew<System::Collections::Generic::List<ParticleSystem*>>();
    // The recursion adds only children, so the root has to be put in here, and first, to lead the
    // order.
    list->Add(root);
    GetDirectParticleSystemChildrenRecursive(root->get_transform(), list);
    // Sized only after the walk, when the count is final; the copy below keeps the list's order.
    ScriptArrayOf<ParticleSystem*>* systems = ScriptNewArray<ParticleSystem*>(list->Count());
    for (int32_t i = 0; i < list->Count(); ++i)
        (*systems)[i] = (*list)[i];
    return systems;
}

// A child without a particle system ends its branch. The transform's enumerator holds nothing to
// dispose of.
void ParticleSystem::GetDirectParticleSystemChildrenRecursive(
    Transform* transform, System::Collections::Generic::List<ParticleSystem*>* particleSystems)
{
    // The walk is depth first. A root with children A and B, where A has a child A1, gives root,
    // A, A1, B. The recursion goes as deep as the longest unbroken chain of systems.
    Transform::Enumerator* children = transform->GetEnumerator();
    while (children->MoveNext())
    {
        // The enumerator hands out a general object and the cast is unchecked; it relies on a
        // transform's enumerator yielding transforms.
        auto* child = static_cast<Transform*>(children->get_Current());
        ParticleSystem* system = child->GetComponent<ParticleSystem>();
        // Skips the child's whole subtree but goes on with its siblings: a system below a plain
        // grouping object is not reached from the root.
        if (!Object::op_Implicit(system))
            continue;
        // Adding before descending is what places a parent ahead of the systems below it.
        particleSystems->Add(system);
        GetDirectParticleSystemChildrenRecursive(child, particleSystems);
    }
}
}
