// The sub-emitter module's look-ups: its references resolved into the children of each kind.
#include "Runtime/particles/modules/SubModule.h"

#include "Runtime/particles/ParticleSystem.h"

namespace sub_module
{
// Packs the references that resolve to the front of out, which must hold count entries. A system
// referenced twice appears twice.
int Resolve(const PPtr<ParticleSystem>* const* references, int count, ParticleSystem** out)
{
    int n = 0;
    for (int i = 0; i < count; ++i)
        out[i] = nullptr;
    // An index in out does not tell which field it came from: with subEmitterBirth empty and
    // subEmitterBirth1 set, out[0] is the second one and the result is 1.
    for (int i = 0; i < count; ++i)
        if (ParticleSystem* system = references[i]->Get())
            out[n++] = system;
    return n;
}
}  // namespace sub_module

int SubModule::GetSubEmitters(ParticleSystem* out[kMaxSubEmitters]) const
{
    const PPtr<ParticleSystem>* const references[kMaxSubEmitters] = {
        &subEmitterBirth, &subEmitterBirth1, &subEmitterCollision, &subEmitterCollision1, &subEmitterDeath,
        &subEmitterDeath1};
    return sub_module::Resolve(references, kMaxSubEmitters, out);
}

int SubModule::GetBirthEmitters(ParticleSystem* out[kMaxPerKind]) const
{
    return GetEmitters(kBirth, out);
}

int SubModule::GetCollisionEmitters(ParticleSystem* out[kMaxPerKind]) const
{
    return GetEmitters(kCollision, out);
}

int SubModule::GetDeathEmitters(ParticleSystem* out[kMaxPerKind]) const
{
    return GetEmitters(kDeath, out);
}

int SubModule::GetEmitters(int32_t kind, ParticleSystem* out[kMaxPerKind]) const
{
    // Both entries must be replaced before Resolve, which dereferences each one.
    const PPtr<ParticleSystem>* references[kMaxPerKind] = {nullptr, nullptr};
    switch (kind)
    {
    case kBirth:
        references[0] = &subEmitterBirth;
        references[1] = &subEmitterBirth1;
        break;
    case kCollision:
        references[0] = &subEmitterCollision;
        references[1] = &subEmitterCollision1;
        break;
    case kDeath:
        references[0] = &subEmitterDeath;
        references[1] = &subEmitterDeath1;
        break;
    default:
        // An unknown kind returns before Resolve could reach the null entries, and still clears
        // out for callers that read it without checking the count.
        out[0] = out[1] = nullptr;
        return 0;
    }
    return sub_module::Resolve(references, kMaxPerKind, out);
}

// Counts the children that resolve now, not the fields that are set; the children themselves are
// discarded.
int SubModule::GetSubEmitterCount(int32_t kind) const
{
    ParticleSystem* children[kMaxPerKind];
    return GetEmitters(kind, children);
}
