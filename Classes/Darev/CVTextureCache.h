// The video texture cache. There is none on this platform: the availability flag is false, so
// every function answers as without a cache (null, 0) and callers fall back to ordinary
// textures. The API checks of the texture getters stay.
#pragma once

#include <cstdint>

bool DarevCVTextureCacheSupported();
void* DarevCreateCVTextureCache();
void DarevFlushCVTextureCache(void* cache);
void* DarevCreateCVTextureFromImage(void* cache, void* image, unsigned width, unsigned height);
void* DarevCreateCVImageBuffer(unsigned width, unsigned height);
void* DarevCreateCVTextureWithImageBuffer(void* cache, unsigned width, unsigned height, void** imageBuffer);
unsigned GetGLTextureFromCVTextureCache(void* texture);
void* GetMetalTextureFromCVTextureCache(void* texture);
uintptr_t DarevTextureFromCVTextureCache(void* texture);
bool DarevCVTextureIsFlipped(void* texture);
