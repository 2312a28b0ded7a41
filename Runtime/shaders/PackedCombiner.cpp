/*
 * Unpacks a combiner word by shifts and masks: the first argument sits in bits 16 to 23, the
 * second in bits 0 to 7 and the scale in bits 24 to 31, while bit 15 decides how bits 8 to 15 are
 * read.
 */
#include "Runtime/shaders/PackedCombiner.h"

void DecodeTextureCombinerWord(uint32_t word, int& operation, int sources[3], int operands[3], int& scale, bool extended)
{
    sources[0] = static_cast<int>((word >> 16) & 3);
    operands[0] = static_cast<int>((word >> 18) & 0x3F);
    sources[1] = static_cast<int>(word & 3);
    operands[1] = static_cast<int>((word >> 2) & 0x3F);
    scale = static_cast<int>((word >> 24) & 0xFF);
    if ((word & kCombinerThreeArgumentBit) != 0)
    {
        static const int kThreeArgumentOperations[4] = {kCombinerLerp, kCombinerMulAdd, kCombinerLerp,
                                                        kCombinerMulSub};
        const int index = static_cast<int>((word >> 13) & 3);
        operation = index == 2 && extended ? kCombinerUnsupportedThreeArgument : kThreeArgumentOperations[index];
        sources[2] = static_cast<int>((word >> 8) & 3);
        // Bits 11 and 12 become bits 1 and 2 and the low bit is forced on, so the operand is 1, 3,
        // 5 or 7.
        operands[2] = static_cast<int>(((word >> 10) & 6) | 1);
    }
    else
    {
        operation = static_cast<int>((word >> 8) & 0xFF);
        sources[2] = 0;
        operands[2] = 0;
    }
}
