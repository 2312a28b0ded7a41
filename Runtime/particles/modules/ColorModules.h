// The colour modules' records: ColorModule (a colour over the particle's normalised age) and
// ColorBySpeedModule (over its speed, mapped from `range`). Both act at render time on the
// renderer's working colours and never change the store.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/particles/MinMaxGradient.h"
#include "Runtime/particles/ParticleSystemModule.h"
#include "Runtime/serialize/SerializeVector2.h"

class ParticleSystemParticles;

// o' = (o x (c + 1)) >> 8 per channel: 255 keeps a channel, 0 clears it.
inline ColorRGBA32 MultiplyColorFixed(ColorRGBA32 o, ColorRGBA32 c)
{
    auto channel = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * (b + 1u)) >> 8); };
    return ColorRGBA32(channel(o.r, c.r), channel(o.g, c.g), channel(o.b, c.b), channel(o.a, c.a));
}

class ColorModule : public ParticleSystemModule
{
public:
    static constexpr uint32_t kRandomConstant = 0x591BC05Cu;

    ColorModule() : ParticleSystemModule(false) {}

    MinMaxGradient gradient;

    // Multiplies colors[from, to) by the gradient at each particle's normalised age.
    void Update(const ParticleSystemParticles& store, ColorRGBA32* colors, size_t from, size_t to) const;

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
    static constexpr uint32_t kRandomConstant = 0x40EB95E4u;

    ColorBySpeedModule() : ParticleSystemModule(false) { range.y = 1.0f; }

    MinMaxGradient gradient;
    Vector2f range;

    // Multiplies colors[from, to) by the gradient at each particle's speed mapped from range.
    void Update(const ParticleSystemParticles& store, ColorRGBA32* colors, size_t from, size_t to) const;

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
