/*
 * Fills the DeviceCapabilities record for an OpenGL ES 3.0 context from three sources: fixed
 * answers for core features, extension queries and driver limits. InitGfxCapsGLES30 runs the
 * prelude first, because the GPU flags, renderer string and sample limits it prepares steer later
 * choices. The two format detectors then fill the boolean tables for sampled textures and render
 * textures. The calls need a current context, and the record should be complete before the device
 * is constructed.
 */
#include "Runtime/gfxdevice/opengles30/GLES30Capabilities.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <initializer_list>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles/GLESRendererInfo.h"
#include "Runtime/gfxdevice/opengles/ProgramBinaryCacheGLES.h"

namespace
{
// Values are indices into supportsTextureFormat. A First/Last pair is an inclusive range: 30 to 33
// covers four PVRTC entries, so the loops compare with <=.
enum GLES30CapsTextureFormat
{
    kCaps30FormatARGB4444 = 2,
    kCaps30FormatDXT1 = 10,
    kCaps30FormatDXT3 = 11,
    kCaps30FormatDXT5 = 12,
    kCaps30FormatBGRA32 = 14,
    kCaps30FormatPVRTCFirst = 30,
    kCaps30FormatPVRTCLast = 33,
    kCaps30FormatETC1 = 34,
    kCaps30FormatATCRGB = 35,
    kCaps30FormatATCRGBA = 36,
    kCaps30FormatEACFirst = 41,
    kCaps30FormatETC2Last = 47,
    kCaps30FormatASTCFirst = 48,
    kCaps30FormatASTCLast = 59,
};

// Stops at the first extension found; an empty list answers false.
bool AnyGLExtension30(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (QueryGLExtension(name))
            return true;
    return false;
}

// GL leaves the output untouched when it rejects a query, so the initial value doubles as the
// answer for a failed one.
GLint GetGLInteger30(GLenum name, GLint initial)
{
    GLint value = initial;
    glGetIntegerv(name, &value);
    return value;
}

// Apart from one entry, this only switches formats on: an entry whose extension is missing keeps
// the value it had on entry.
void DetectGLES30TextureFormats(DeviceCapabilities& caps)
{
    bool* formats = caps.supportsTextureFormat;
    if (AnyGLExtension30({"GL_APPLE_texture_format_BGRA8888", "GL_EXT_texture_format_BGRA8888",
                          "GL_IMG_texture_format_BGRA8888"}))
        formats[kCaps30FormatBGRA32] = true;
    // The s3tc extension covers all three DXT formats; without it each format can still be enabled
    // by a narrower extension of its own.
    const bool s3tc = QueryGLExtension("GL_EXT_texture_compression_s3tc");
    if (s3tc || QueryGLExtension("GL_EXT_texture_compression_dxt1"))
        formats[kCaps30FormatDXT1] = true;
    if (s3tc || AnyGLExtension30({"GL_CHROMIUM_texture_compression_dxt3", "GL_ANGLE_texture_compression_dxt3"}))
        formats[kCaps30FormatDXT3] = true;
    if (s3tc || AnyGLExtension30({"GL_CHROMIUM_texture_compression_dxt5", "GL_ANGLE_texture_compression_dxt5"}))
        formats[kCaps30FormatDXT5] = true;
    if (QueryGLExtension("GL_IMG_texture_compression_pvrtc"))
        for (int format = kCaps30FormatPVRTCFirst; format <= kCaps30FormatPVRTCLast; ++format)
            formats[format] = true;
    if (AnyGLExtension30({"GL_AMD_compressed_ATC_texture", "GL_ATI_texture_compression_atitc"}))
        formats[kCaps30FormatATCRGB] = formats[kCaps30FormatATCRGBA] = true;
    // ETC1 is a subset of ETC2, which every OpenGL ES 3.0 driver decodes, as it does EAC.
    formats[kCaps30FormatETC1] = true;
    for (int format = kCaps30FormatEACFirst; format <= kCaps30FormatETC2Last; ++format)
        formats[format] = true;
    if (QueryGLExtension("GL_KHR_texture_compression_astc_ldr"))
        for (int format = kCaps30FormatASTCFirst; format <= kCaps30FormatASTCLast; ++format)
            formats[format] = true;
    // Written last and without a query, so this format is off whatever the record held before.
    formats[kCaps30FormatARGB4444] = false;
}

// The numbers index supportsRenderTextureFormat. The first group needs no extension, entry 10 is
// switched off, and the float formats depend on what the driver lists.
void DetectGLES30RenderTextureFormats(DeviceCapabilities& caps)
{
    bool* formats = caps.supportsRenderTextureFormat;
    for (int format : {0, 1, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19})
        formats[format] = true;
    formats[10] = false;
    // Float colour buffers are extensions on OpenGL ES 3.0; the extension is the answer,
    // no probe is made.
    if (QueryGLExtension("GL_EXT_color_buffer_float"))
    {
        // This list contains the three half-float entries 2, 13 and 15 as well, so skipping the
        // second query in this branch loses nothing.
        for (int format : {2, 9, 11, 12, 13, 14, 15})
            formats[format] = true;
    }
    else if (QueryGLExtension("GL_EXT_color_buffer_half_float"))
    {
        for (int format : {2, 13, 15})
            formats[format] = true;
    }
}
} // namespace

// The common first stage: entry points are loaded before anything else, and the renderer
// information is read before the overrides below correct parts of it.
void InitGfxCapsGLES3Prelude(DeviceCapabilities& caps)
{
    LoadGLES3ExtensionEntryPoints();
    caps.hasMultiSample = true;
    // With the query enum still 0 the renderer information reads GL_MAX_SAMPLES.
    caps.maxSamplesQueryEnum = 0;
    InitGLESRendererInfo(caps);
    // Limits the attribute count to 11: a driver reporting 16 ends up with 11, while one reporting
    // 8 keeps 8.
    if (caps.maxVertexAttribs >= 12)
        caps.maxVertexAttribs = 11;
    caps.halfFloatTypeEnum = GL_HALF_FLOAT;
    caps.hasProgramBinary = InitProgramBinaryCache();
    caps.hasUniformBlocks = true;
    caps.hasHighPrecisionFragment = true;
}

void InitGfxCapsGLES30(DeviceCapabilities& caps)
{
    InitGfxCapsGLES3Prelude(caps);

    caps.shaderCaps = 30;
    caps.maxLights = 4;
    caps.hasAnisoFilter = QueryGLExtension("GL_EXT_texture_filter_anisotropic");
    // The enum belongs to the extension, so it is queried only when the extension is there; level
    // 1 means no anisotropy.
    caps.maxAnisoLevel = caps.hasAnisoFilter ? GetGLInteger30(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;
    // A driver reporting 96 units yields 32, and one reporting 0 yields 1. The same figure serves
    // for units, coordinates and image units.
    const int textureUnits = std::clamp(GetGLInteger30(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 32), 1, 32);
    caps.maxTexUnits = caps.maxTexCoords = caps.maxTexImageUnits = textureUnits;
    // Four is also the most colours SetRenderTargets puts into a framebuffer key, so a driver
    // offering 8 attachments still reports 4.
    caps.maxMRTs = std::min(GetGLInteger30(GL_MAX_COLOR_ATTACHMENTS, 0), 4);
    caps.maxTextureSize = GetGLInteger30(GL_MAX_TEXTURE_SIZE, 0);
    caps.maxCubeMapSize = GetGLInteger30(GL_MAX_CUBE_MAP_TEXTURE_SIZE, 0);
    caps.maxRenderTextureSize = GetGLInteger30(GL_MAX_RENDERBUFFER_SIZE, 0);
    caps.hasMipLevelBias = caps.hasMipMaxLevel = caps.hasBlendMinMax = true;
    caps.hasSelfColorBlendFactors = caps.hasSeparateAlphaBlend = caps.hasBlendSub = true;
    caps.hasMipmappedRenderTextures = false;
    caps.has3DTextures = true;
    caps.npot = caps.npotRT = 2;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    DetectGLES30TextureFormats(caps);
    DetectGLES30RenderTextureFormats(caps);
    caps.hasTwoSidedStencil = caps.hasHalfFloatVertex = caps.hasNativeShadowMap = true;
    caps.hasStencil = caps.hasRenderToCubemapDepth = caps.hasNativeDepthTexture = caps.hasStencilInDepthTexture = true;
    caps.hasSRGBReadWrite = false;
    caps.noScreenSpaceShadowBlur = false;
    caps.hasScreenSpaceShadows = false;
    caps.forwardThirdTextureFlag = false;
    caps.textureUploadFlag = false;
    caps.meshDefaultFlag = false;
    // The OpenGL ES 2.0 extension paths and workarounds have core replacements here.
    caps.hasDepth24 = caps.hasNVDepthNonlinear = caps.hasMapBuffer = caps.hasMapBufferRange = false;
    caps.hasMRT = caps.hasDiscardFramebuffer = caps.hasHalfFloatLinear = false;
    caps.useClientVertexArrays = caps.useClientIndexArrays = caps.flushBeforeTextureReupload = false;
    caps.partialColorMaskWorkaround = caps.colorMaskNoneThroughBlend = caps.dropNearZeroAlphaTest = false;
    // GfxDeviceGLES30::DeleteTexture reads this flag to keep deleted texture names from coming
    // back early.
    caps.isMaliEmulator = caps.rendererString.find("Mali OpenGL ES Emulator") != std::string::npos;
    // On Adreno, mapping is allowed only if useBufferDataForUpdates is set; other GPUs may map in
    // either case.
    caps.canMapBuffers = caps.isAdreno ? caps.useBufferDataForUpdates : true;
    caps.noMappingOfDynamicBuffers = false;
    // CreateGPUSkinningInfo returns an object only while this is true.
    caps.hasTransformFeedback = true;
    caps.maxUniformBlockSize = GetGLInteger30(GL_MAX_UNIFORM_BLOCK_SIZE, 0);
    caps.maxVertexUniformComponents = GetGLInteger30(GL_MAX_VERTEX_UNIFORM_COMPONENTS, 0);
    caps.boneMatricesInUniformBuffer = !caps.isAdreno;
}
