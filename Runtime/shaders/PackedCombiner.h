// The packed 32-bit word in which the shader parser stores one texture combiner (the
// colour or the alpha part of a fixed-function texture stage).
#pragma once

#include <cstdint>

enum CombinerOperation
{
    kCombinerReplace = 0,
    kCombinerModulate,
    kCombinerAdd,
    kCombinerAddSigned,
    kCombinerSubtract,
    kCombinerLerp,
    kCombinerDot3,
    kCombinerDot3RGBA,
    kCombinerMulAdd,
    kCombinerMulSub,
    kCombinerUnsupportedThreeArgument,
};

enum CombinerSource
{
    kCombinerSourcePrevious = 0,
    kCombinerSourceTexture,
    kCombinerSourceConstant,
    kCombinerSourcePrimary,
};

constexpr uint32_t kCombinerThreeArgumentBit = 0x8000;

// Splits a word into its operation, three (source, operand) arguments and scale. The
// third three-argument operation has no OpenGL ES form: it reads as interpolate unless
// extended is asked, which reports it as kCombinerUnsupportedThreeArgument.
void DecodeTextureCombinerWord(uint32_t word, int& operation, int sources[3], int operands[3], int& scale, bool extended);
