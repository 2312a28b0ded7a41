// The force modules' records: ForceModule (an acceleration per axis over the particle's normalised
// age, local or world, with random values fixed per particle or drawn afresh each step) and
// ExternalForcesModule (the scene's wind zones times a multiplier). Both change the velocities
// in each step.
#pragma once

#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleSystemModule.h"

class ForceModule : public ParticleSystemModule
{
public:
    ForceModule() : ParticleSystemModule(false) {}

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    // The per-step random values of randomizePerFrame; never reseeded.
    ParticleRandom random;

    DECLARE_SERIALIZE(ForceModule)
};

template <class TransferFunction>
void ForceModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Transfer(randomizePerFrame, "randomizePerFrame");
    transfer.Align();
}

class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    float multiplier = 1.0f;  // on every zone's strength

    DECLARE_SERIALIZE(ExternalForcesModule)
};

template <class TransferFunction>
void ExternalForcesModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(multiplier, "multiplier");
}
