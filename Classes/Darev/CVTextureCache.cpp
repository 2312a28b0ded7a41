/*
 * Answers the texture cache calls with fixed values: no support, null objects and texture 0.
 * DarevTextureFromCVTextureCache picks the Metal or the GL getter by the selected rendering API.
 */
#include "Classes/Darev/CVTextureCache.h"

#include "Classes/DarevAppController.h"
#include "Classes/HostAssert.h"

namespace
{
const char* const kCVTextureCacheSource = "Classes/Darev/CVTextureCache";
}

bool DarevCVTextureCacheSupported()
{
    return false;
}

void* DarevCreateCVTextureCache()
{
    return nullptr;
}

void DarevFlushCVTextureCache(void*) {}

void* DarevCreateCVTextureFromImage(void*, void*, unsigned, unsigned)
{
    return nullptr;
}

void* DarevCreateCVImageBuffer(unsigned, unsigned)
{
    return nullptr;
}

void* DarevCreateCVTextureWithImageBuffer(void* cache, unsigned width, unsigned height, void** imageBuffer)
{
    *imageBuffer = DarevCreateCVImageBuffer(width, height);
    // The image buffer is written out first, then passed on; here both it and the texture are
    // null.
    return DarevCreateCVTextureFromImage(cache, *imageBuffer, width, height);
}

unsigned GetGLTextureFromCVTextureCache(void*)
{
    // Returns ahead of the API check, so without a cache this getter answers 0 under Metal too.
    if (!DarevCVTextureCacheSupported())
        return 0;
    DAREV_HOST_ASSERT(DarevSelectedRenderingAPI() != apiMetal, "DarevSelectedRenderingAPI() != apiMetal",
                      kCVTextureCacheSource, 104);
    return 0;
}

void* GetMetalTextureFromCVTextureCache(void*)
{
    // Unlike the GL getter, this one checks the API on every call.
    DAREV_HOST_ASSERT(DarevSelectedRenderingAPI() == apiMetal, "DarevSelectedRenderingAPI() == apiMetal",
                      kCVTextureCacheSource, 109);
    return nullptr;
}

uintptr_t DarevTextureFromCVTextureCache(void* texture)
{
    // The getter must match the API, as the Metal one asserts it.
    if (DarevSelectedRenderingAPI() == apiMetal)
        return reinterpret_cast<uintptr_t>(GetMetalTextureFromCVTextureCache(texture));
    return GetGLTextureFromCVTextureCache(texture);
}

bool DarevCVTextureIsFlipped(void*)
{
    return false;
}
