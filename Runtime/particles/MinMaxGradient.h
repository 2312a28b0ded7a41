// MinMaxGradient: an animated colour of the particle modules: a constant, a gradient, or a random
// pick between two colours or two gradients, evaluated in 8-bit fixed point over 16-bit gradient
// times. The colour modules sample gradients through a PackedGradient table built once per
// update; start colours are taken straight from the keys. Stored as "maxGradient",
// "minGradient", "minColor", "maxColor", "minMaxState". Uses GradientNEW and ColorRGBA32.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Gradient.h"
#include "Runtime/serialize/SerializeMath.h"

// A normalised time as a gradient time: below 0 counts as 0, above 1 as 65535, otherwise
// floor(t * 65535 + 0.5).
uint32_t GradientTimeOf(float t);

// c0 + floor((c1 - c0) * f / 256) per channel, f in 0..256.
ColorRGBA32 LerpColorFixed(ColorRGBA32 c0, ColorRGBA32 c1, uint32_t f);

// The gradient's colour at a 16-bit time from its keys: red, green and blue between the colour
// keys, alpha between the alpha keys; white where fewer than two colour keys are kept.
ColorRGBA32 EvaluateGradientKeys(const GradientNEW& gradient, uint32_t time);

// The evaluation table of a gradient (GradientNEW::BuildEvaluationTable): up to sixteen colours at
// their times, with the reciprocal steps that spare the per-particle division.
struct PackedGradient
{
    uint32_t words[kGradientEvaluationTableSize] = {};

    void Build(const GradientNEW& gradient) { gradient.BuildEvaluationTable(words); }
    uint32_t GetCount() const { return words[kGradientTableCountOffset]; }
    uint32_t GetTime(uint32_t i) const { return words[kGradientTableTimesOffset + i]; }
    ColorRGBA32 GetColor(uint32_t i) const { return ColorRGBA32::FromPacked(words[kGradientTableColorsOffset + i]); }
    // Entry i's step (from entry i - 1); entry 0 has none.
    uint32_t GetStep(uint32_t i) const { return words[kGradientTableInverseDifferencesOffset + i - 1]; }

    // White with alpha 255 for a table of fewer than two entries.
    ColorRGBA32 Evaluate(uint32_t time) const;
};

// The modes of a MinMaxGradient (the numbering of MinMaxCurve's modes, colours for constants).
enum MinMaxGradientState : int16_t
{
    kGradientConstantColor = 0,
    kGradientOneGradient = 1,
    kGradientRandomBetweenColors = 2,
    kGradientRandomBetweenGradients = 3,
};

class MinMaxGradient
{
public:
    GradientNEW maxGradient;
    GradientNEW minGradient;
    ColorRGBA32 minColor{255, 255, 255, 255};
    ColorRGBA32 maxColor{255, 255, 255, 255};
    int16_t minMaxState = kGradientConstantColor;

    // Mode 0 maxColor, 1 maxGradient, 2 between the two colours, 3 between the two gradients;
    // k is the 8-bit random value, the gradients are read from their keys.
    ColorRGBA32 Evaluate(float t, uint8_t k) const;
    // The tables the colour modules sample: maxGradient always, minGradient in mode 3 only.
    void BuildPackedGradients(PackedGradient& maxTable, PackedGradient& minTable) const;

    DECLARE_SERIALIZE(MinMaxGradient)
};

template <class TransferFunction>
void MinMaxGradient::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(maxGradient, "maxGradient");
    transfer.Transfer(minGradient, "minGradient");
    transfer.Transfer(minColor, "minColor");
    transfer.Transfer(maxColor, "maxColor");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
}
