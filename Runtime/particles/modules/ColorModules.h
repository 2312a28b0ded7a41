// The colour modules' records: ColorModule (a colour over the particle's normalised age) and
// ColorBySpeedModule (over its speed, mapped from `range`). Both act at render time on the
// renderer's working colours and never change the store.
#pragma once

#include "Runtime/core/math/Vector2.h"
#include "Runtime/particles/MinMaxGradient.h"
#include "Runtime/particles/ParticleSystemModule.h"
#include "Runtime/serialize/SerializeVector2.h"

class ColorModule : public ParticleSystemModule
{
public:
    ColorModule() : ParticleSystemModule(false) {}

    MinMaxGradient gradient;

    DECLARE_SERIALIZE(ColorModule)
};

template <class TransferFunction>
void ColorModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(gradient, "gradient");
}

class ColorBySpeedModule : public ParticleSystemModule
{
public:
    ColorBySpeedModule() : ParticleSystemModule(false) { range.y = 1.0f; }

    MinMaxGradient gradient;
    Vector2f range;

    // When range.y - 0.001 is below range.x, range.x becomes range.y - 0.001: the upper end stays.
    void CheckConsistency();

    DECLARE_SERIALIZE(ColorBySpeedModule)
};

template <class TransferFunction>
void ColorBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(gradient, "gradient");
    transfer.Transfer(range, "range", kSpeedRangeMetaFlag);
}
