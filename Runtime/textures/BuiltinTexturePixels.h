// The pixels of the engine's built-in textures, computed without any texture object: the
// random-rotation table, the halo falloff, the light attenuation curve and the LOD dither
// mask. The built-in textures fill themselves from these.
#pragma once

#include <cstdint>

// The xorshift generator of the random-rotation table; its state is the same in every run.
struct RandomRotationGenerator
{
    uint32_t x = 0;
    uint32_t y = 1;
    uint32_t z = 0x6C078966u;
    uint32_t w = 0x714ACB3Fu;

    uint32_t Next();
};

// One RGBA32 pixel from the generator's next step: (c, -s, s, c) mapped from [-1, 1] to bytes.
void NextRandomRotationPixel(RandomRotationGenerator& generator, uint8_t outPixel[4]);

// 0 outside the circle inscribed in width x height, round((1 - r^2) x 255) inside.
uint8_t HaloFalloffAlpha(int x, int y, int width, int height);

// 1 / (1 + 25t), faded to 0 between t = 0.64 and 1, and 0 beyond.
float LightAttenuation(float t);
uint16_t LightAttenuation16(int column, int width);
uint8_t LightAttenuation8(int column, int width);

// Slice s of the 4 x 4 x 16 dither mask at pixel (x, y): 255 or 0.
uint8_t DitherMaskAlpha(int x, int y, int slice);
