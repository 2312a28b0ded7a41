// GradientNEW: the engine's colour gradient of up to eight colour keys and eight alpha
// keys over 16-bit times (0 start, 65535 end), with the evaluation table the particle
// system samples per particle. A plain value type; uses ColorRGBA32.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Color.h"

constexpr int kGradientMaxKeys = 8;
// Words of the evaluation table: 16 colours, 16 times, 1 unused, 15 inverse
// differences, 1 count.
constexpr int kGradientEvaluationTableSize = 49;
constexpr int kGradientTableColorsOffset = 0;
constexpr int kGradientTableTimesOffset = 16;
constexpr int kGradientTableInverseDifferencesOffset = 33;
constexpr int kGradientTableCountOffset = 48;

class GradientNEW
{
public:
    // Key i holds colour key i in R, G, B and alpha key i in A.
    ColorRGBA32 m_Keys[kGradientMaxKeys];
    uint16_t m_ColorTimes[kGradientMaxKeys];
    uint16_t m_AlphaTimes[kGradientMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;

    // Opaque white from time 0 to 65535, two colour and two alpha keys.
    GradientNEW();

    // Keeps key counts that came from serialized data evaluable: more than 8 keys are
    // cut to 8, fewer than 2 are made 2 by repeating key 0 over the whole range. The
    // transfer routines call this after reading.
    void RepairKeyCounts();

    // Keys of each kind are expected in ascending time order.
    void BuildEvaluationTable(uint32_t table[kGradientEvaluationTableSize]) const;
};
