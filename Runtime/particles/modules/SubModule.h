// The sub-emitter module's record: the systems that emit where this system's particles are born,
// collide and die, two of each kind. Stored as references to particle systems.
#pragma once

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

    SubModule() : ParticleSystemModule(false) {}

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
