// The textures no asset provides: white, black, red, gray, a gray ramp, a flat normal, a
// random-rotation table, a dither mask, the light attenuation curve, a halo falloff and a
// neutral default per dimension for slots without a texture. Made once when the graphics
// start, hidden and never saved, and bound to the device's built-in texture properties.
// Uses Texture2D, Cubemap, Texture3D and the device's built-in texture slots.
#pragma once

#include <cstdint>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"

class Cubemap;
class Texture2D;
class Texture3D;

constexpr uint32_t kHideAndDontSave = 13;

// Fills one pixel at (x, y) of a width x height image.
using BuiltinPixelFunction = void (*)(uint8_t* pixel, int x, int y, int width, int height);
using BuiltinPixel16Function = void (*)(uint16_t* pixel, int x, int y, int width, int height);
using BuiltinVoxelFunction = void (*)(uint8_t* pixel, int x, int y, int z, int width, int height, int depth);
// Fills one pixel of a cube face from its direction.
using BuiltinCubePixelFunction = void (*)(uint8_t* pixel, const float direction[3]);

// A hidden 2D texture filled row by row from y = 0 and uploaded (mips rebuilt when it has them).
Texture2D* CreateBuiltinTexture2D(int width, int height, int format, BuiltinPixelFunction fill, bool mipMap);
Texture2D* CreateBuiltinTexture2D16(int width, int height, int format, BuiltinPixel16Function fill, bool mipMap);
Texture3D* CreateBuiltinTexture3D(int width, int height, int depth, int format, BuiltinVoxelFunction fill);
Cubemap* CreateBuiltinCubemap(int size, int format, BuiltinCubePixelFunction fill);

// Once: makes every built-in texture, sets the defaults per dimension and binds the named ones.
void InitializeBuiltinTextures();
// Binds white, black, red, gray, the ramp, bump, the lightmap names, the dither mask and the
// random rotation to the device's built-in slots with their "_TexelSize" vectors.
void RegisterBuiltinTextureProperties();
// Destroys the built-in textures and forgets them; the next InitializeBuiltinTextures makes new ones.
void CleanupBuiltinTextures();

Texture2D* GetWhiteTexture();
Texture2D* GetBlackTexture();
TextureID GetBlackTextureID();
Texture2D* GetLightAttenuationTexture();
Texture2D* GetHaloFalloffTexture();
// The built-in objects in creation order (for inspection); absent ones are skipped.
int GetBuiltinTextureCount();
