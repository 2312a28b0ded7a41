// The sub-emitter module's record: the systems that emit where this system's particles are born,
// collide and die, two of each kind. Stored as references to particle systems.
#pragma once

#include <cstdint>

#include "Runtime/core/objects/PPtr.h"
#include "Runtime/particles/ParticleSystemModule.h"
#include "Runtime/serialize/SerializeTraits.h"

class ParticleSystem;

class SubModule : public ParticleSystemModule
{
public:
    // The kinds that tag emissions.
    enum Kind : int32_t
    {
        kBirth = 0,
        kCollision = 1,
        kDeath = 2,
    };

    static constexpr int kMaxSubEmitters = 6;
    static constexpr int kMaxPerKind = 2;

    SubModule() : ParticleSystemModule(false) {}

    // The children whose references resolve, packed from the front (the rest null): all six in
    // the order birth, birth 1, collision, collision 1, death, death 1, or those of one kind.
    int GetSubEmitters(ParticleSystem* out[kMaxSubEmitters]) const;
    int GetBirthEmitters(ParticleSystem* out[kMaxPerKind]) const;
    int GetCollisionEmitters(ParticleSystem* out[kMaxPerKind]) const;
    int GetDeathEmitters(ParticleSystem* out[kMaxPerKind]) const;
    int GetEmitters(int32_t kind, ParticleSystem* out[kMaxPerKind]) const;
    // 0 for a kind other than birth, collision, death.
    int GetSubEmitterCount(int32_t kind) const;

    PPtr<ParticleSystem> subEmitterBirth;
    PPtr<ParticleSystem> subEmitterBirth1;
    PPtr<ParticleSystem> subEmitterCollision;
    PPtr<ParticleSystem> subEmitterCollision1;
    PPtr<ParticleSystem> subEmitterDeath;
    PPtr<ParticleSystem> subEmitterDeath1;

    DECLARE_SERIALIZE(SubModule)
};

template <class TransferFunction>
void SubModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(subEmitterBirth, "subEmitterBirth");
    transfer.Transfer(subEmitterBirth1, "subEmitterBirth1");
    transfer.Transfer(subEmitterCollision, "subEmitterCollision");
    transfer.Transfer(subEmitterCollision1, "subEmitterCollision1");
    transfer.Transfer(subEmitterDeath, "subEmitterDeath");
    transfer.Transfer(subEmitterDeath1, "subEmitterDeath1");
}
