/*
 * Fills the capability table for an OpenGL ES 2.0 context from extension names, integer queries,
 * loaded entry points and trial framebuffers. The prelude runs first, because renderer information
 * such as isAdreno steers later decisions. Texture formats are then derived from extensions, while
 * several render-texture formats are tested by attaching a small texture to a probe framebuffer.
 * Render-format detection reads depth and shadow flags set earlier, so it has to stay near the
 * end, followed by the per-GPU workarounds.
 */
#include "Runtime/gfxdevice/opengles20/GLES20Capabilities.h"

#include <GLES2/gl2ext.h>

#include <algorithm>

#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles/GLESHost.h"
#include "Runtime/gfxdevice/opengles/GLESRendererInfo.h"
#include "Runtime/gfxdevice/opengles/ProgramBinaryCacheGLES.h"

namespace
{
// Texture format codes the capability table names.
enum GLES20CapsTextureFormat
{
    // These values are used directly as indexes into supportsTextureFormat, so they must agree
    // with the format numbers used by whoever reads that table.
    kCapsFormatARGB4444 = 2,
    kCapsFormatARGB32 = 5,
    kCapsFormatConverted8 = 8,
    kCapsFormatConverted9 = 9,
    kCapsFormatDXT1 = 10,
    kCapsFormatDXT3 = 11,
    kCapsFormatDXT5 = 12,
    kCapsFormatBGRA32 = 14,
    kCapsFormatPVRTCFirst = 30,
    kCapsFormatPVRTCLast = 33,
    kCapsFormatETC1 = 34,
    kCapsFormatATCRGB = 35,
    kCapsFormatATCRGBA = 36,
};

bool AnyGLExtension(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (QueryGLExtension(name))
            return true;
    return false;
}

// glGetIntegerv leaves its output alone when it rejects a query, so initial doubles as the
// fallback. A rejected anisotropy query started at 1 gives 1, for example.
GLint GetGLIntegerStartingAt(GLenum name, GLint initial)
{
    GLint value = initial;
    glGetIntegerv(name, &value);
    return value;
}

void DetectGLES20TextureFormats(DeviceCapabilities& caps)
{
    bool* formats = caps.supportsTextureFormat;
    if (AnyGLExtension({"GL_APPLE_texture_format_BGRA8888", "GL_EXT_texture_format_BGRA8888",
                        "GL_IMG_texture_format_BGRA8888"}))
        formats[kCapsFormatBGRA32] = true;
    // The s3tc extension covers all three DXT formats at once. Without it, each format can still
    // be switched on by its own narrower extension.
    const bool s3tc = QueryGLExtension("GL_EXT_texture_compression_s3tc");
    if (s3tc || QueryGLExtension("GL_EXT_texture_compression_dxt1"))
        formats[kCapsFormatDXT1] = true;
    if (s3tc || AnyGLExtension({"GL_CHROMIUM_texture_compression_dxt3", "GL_ANGLE_texture_compression_dxt3"}))
        formats[kCapsFormatDXT3] = true;
    if (s3tc || AnyGLExtension({"GL_CHROMIUM_texture_compression_dxt5", "GL_ANGLE_texture_compression_dxt5"}))
        formats[kCapsFormatDXT5] = true;
    if (QueryGLExtension("GL_IMG_texture_compression_pvrtc"))
        for (int format = kCapsFormatPVRTCFirst; format <= kCapsFormatPVRTCLast; ++format)
            formats[format] = true;
    if (QueryGLExtension("GL_OES_compressed_ETC1_RGB8_texture"))
        formats[kCapsFormatETC1] = true;
    if (AnyGLExtension({"GL_AMD_compressed_ATC_texture", "GL_ATI_texture_compression_atitc"}))
        formats[kCapsFormatATCRGB] = formats[kCapsFormatATCRGBA] = true;
    // These four are forced off whatever the table held before, whereas the checks above only ever
    // switch formats on.
    formats[kCapsFormatARGB4444] = false;
    formats[kCapsFormatARGB32] = false;
    formats[kCapsFormatConverted8] = false;
    formats[kCapsFormatConverted9] = false;
}

// Needs hasNativeDepthTexture and hasNativeShadowMap to be set already, since formats 1 and 3 are
// copied from them without a probe.
void DetectGLES20RenderTextureFormats(DeviceCapabilities& caps)
{
    bool* formats = caps.supportsRenderTextureFormat;
    // One probe serves all the tests. Its destructor puts the framebuffer and renderbuffer
    // bindings back when this function returns.
    RenderTextureFormatProbe probe;
    formats[0] = true;
    formats[16] = QueryGLExtension("GL_EXT_texture_rg");
    formats[4] = TestRenderTextureFormat(probe, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    formats[5] = TestRenderTextureFormat(probe, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    formats[6] = TestRenderTextureFormat(probe, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
    const bool textureRG = QueryGLExtension("GL_EXT_texture_rg");
    // Being able to sample float textures does not imply being able to render into them, so both
    // extensions are required before the driver is asked. The one- and two-channel variants also
    // need GL_EXT_texture_rg, which defines their formats.
    if (QueryGLExtension("GL_OES_texture_float") && QueryGLExtension("GL_EXT_color_buffer_float"))
    {
        formats[11] = TestRenderTextureFormat(probe, GL_RGBA, GL_RGBA, GL_FLOAT);
        if (textureRG)
        {
            formats[14] = TestRenderTextureFormat(probe, GL_RED_EXT, GL_RED_EXT, GL_FLOAT);
            formats[12] = TestRenderTextureFormat(probe, GL_RG_EXT, GL_RG_EXT, GL_FLOAT);
        }
    }
    if (QueryGLExtension("GL_OES_texture_half_float") && QueryGLExtension("GL_EXT_color_buffer_half_float"))
    {
        formats[2] = TestRenderTextureFormat(probe, GL_RGBA, GL_RGBA, GL_HALF_FLOAT_OES);
        if (textureRG)
        {
            formats[15] = TestRenderTextureFormat(probe, GL_RED_EXT, GL_RED_EXT, GL_HALF_FLOAT_OES);
            formats[13] = TestRenderTextureFormat(probe, GL_RG_EXT, GL_RG_EXT, GL_HALF_FLOAT_OES);
        }
    }
    formats[1] = caps.hasNativeDepthTexture;
    formats[3] = caps.hasNativeShadowMap;
    formats[8] = false;
    formats[10] = false;
}

void DetectGLES20Workarounds(DeviceCapabilities& caps)
{
    // SetBlendState reads this flag and drops a greater-than alpha test whose reference is at most
    // 0.01.
    caps.dropNearZeroAlphaTest = caps.isPowerVR || caps.isAdreno;
    if (iphone::GetDeviceGeneration() == 10 && iphone::IsSystemVersionInRange("4.3", "5.0"))
        caps.partialColorMaskWorkaround = true;
    if (caps.isPowerVR || caps.isAdreno)
    {
        // The vertex flag ends up on for PowerVR, Adreno and Mali and off for other GPUs. The
        // index flag is on in both branches.
        caps.useClientVertexArrays = true;
        caps.useClientIndexArrays = true;
    }
    else
    {
        caps.useClientVertexArrays = caps.isMali;
        caps.useClientIndexArrays = true;
    }
    // Looks for an Adreno driver whose version text contains "OpenGL ES 2", so the renderer
    // information must be filled in first. ApplyFlushBeforeReupload acts on the flag.
    caps.flushBeforeTextureReupload =
        caps.isAdreno && caps.driverVersionString.find("OpenGL ES 2") != std::string::npos;
    caps.colorMaskNoneThroughBlend = false;
    caps.singleMappedDynamicBuffers = false;
}
} // namespace

RenderTextureFormatProbe::RenderTextureFormatProbe()
{
    // The current bindings are saved before anything is bound, because the destructor restores
    // exactly these two names.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    // This only reserves a name. TestRenderTextureFormat gives the texture its storage, anew for
    // each format.
    glGenTextures(1, &texture);
}

RenderTextureFormatProbe::~RenderTextureFormatProbe()
{
    // Detaching acts on the bound framebuffer, so the probe's own must still be bound here. The
    // old framebuffer is bound again before the probe's is deleted, because deleting a bound
    // framebuffer resets the binding to 0.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glDeleteFramebuffers(1, &framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    glDeleteRenderbuffers(1, &renderbuffer);
    glDeleteTextures(1, &texture);
}

// Gives the probe texture an 8x8 image in the requested format, attaches it with the matching 8x8
// depth buffer and asks for completeness. The probe must still be bound. OpenGL ES 2.0 wants
// internalFormat and format to be equal, as they are in the calls above.
bool TestRenderTextureFormat(RenderTextureFormatProbe& probe, GLenum internalFormat, GLenum format, GLenum type)
{
    glBindTexture(GL_TEXTURE_2D, probe.texture);
    // The default minification filter needs mipmaps. Only level 0 is defined here, so a filter
    // without mipmaps keeps the texture complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), 8, 8, 0, format, type, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, probe.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, probe.renderbuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindTexture(GL_TEXTURE_2D, 0);
    return status == GL_FRAMEBUFFER_COMPLETE;
}

void InitGfxCapsGLES2Prelude(DeviceCapabilities& caps)
{
    LoadGLES2ExtensionEntryPoints();
    GLenum maxSamplesQuery = 0;
    DetectGLESMultisampleExtensions(caps.hasAppleMSAA, caps.hasMultisampledRenderToTextureExt, maxSamplesQuery);
    caps.maxSamplesQueryEnum = maxSamplesQuery;
    caps.hasMultisampledRenderToTexture = caps.hasMultisampledRenderToTextureExt;
    caps.hasMultiSample = caps.hasAppleMSAA || caps.hasMultisampledRenderToTextureExt;
    // Has to come before hasHighPrecisionFragment below and before the workaround detection, which
    // test the GPU family flags.
    InitGLESRendererInfo(caps);
    caps.halfFloatTypeEnum = GL_HALF_FLOAT_OES;
    // The binary cache is initialised only when the extension is present, and the capability is
    // reported only if that initialisation succeeds too.
    caps.hasProgramBinary = QueryGLExtension("GL_OES_get_program_binary") && InitProgramBinaryCache();
    caps.hasUniformBlocks = false;
    caps.hasHighPrecisionFragment = caps.isTegra || caps.isAdreno;
}

void InitGfxCapsGLES20(DeviceCapabilities& caps)
{
    InitGfxCapsGLES2Prelude(caps);

    caps.shaderCaps = 30;
    // Matches the four light slots that SetLight and DisableLights of the device work with.
    caps.maxLights = 4;
    caps.hasAnisoFilter = QueryGLExtension("GL_EXT_texture_filter_anisotropic");
    caps.maxAnisoLevel = caps.hasAnisoFilter ? GetGLIntegerStartingAt(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;
    // The limit is kept within 1 to 32: a driver reporting 48 gives 32, one reporting 8 gives 8,
    // and a rejected query leaves 32.
    const int textureUnits = std::clamp(GetGLIntegerStartingAt(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 32), 1, 32);
    caps.maxTexUnits = caps.maxTexCoords = caps.maxTexImageUnits = textureUnits;
    caps.maxTextureSize = GetGLIntegerStartingAt(GL_MAX_TEXTURE_SIZE, 0);
    caps.maxCubeMapSize = GetGLIntegerStartingAt(GL_MAX_CUBE_MAP_TEXTURE_SIZE, 0);
    caps.maxRenderTextureSize = GetGLIntegerStartingAt(GL_MAX_RENDERBUFFER_SIZE, 0);
    caps.hasMipLevelBias = QueryGLExtension("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = QueryGLExtension("GL_APPLE_texture_max_level");
    caps.hasSelfColorBlendFactors = caps.hasSeparateAlphaBlend = caps.hasBlendSub = true;
    caps.hasBlendMinMax = QueryGLExtension("GL_EXT_blend_minmax");
    caps.textureUploadFlag = false;
    caps.hasMipmappedRenderTextures = true;
    caps.has3DTextures = false;
    caps.npot = caps.npotRT = AnyGLExtension({"GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two"}) ? 2 : 1;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.hasScreenSpaceShadows = false;
    caps.forwardThirdTextureFlag = false;
    DetectGLES20TextureFormats(caps);

    const bool packedDepthStencil = QueryGLExtension("GL_OES_packed_depth_stencil");
    caps.hasStencil = caps.hasRenderToCubemapDepth = caps.hasTwoSidedStencil = packedDepthStencil;
    // On Adreno the packed depth-stencil extension is not enough for depth with cube maps. This
    // correction has to precede hasStencilInDepthTexture below, which is derived from the
    // corrected value.
    if (caps.isAdreno && !QueryGLExtension("GL_OES_depth_texture_cube_map"))
        caps.hasRenderToCubemapDepth = false;
    caps.hasNativeDepthTexture = AnyGLExtension({"GL_OES_depth_texture", "GL_GOOGLE_depth_texture"});
    caps.hasStencilInDepthTexture = caps.hasRenderToCubemapDepth && caps.hasNativeDepthTexture;
    caps.hasNativeShadowMap = QueryGLExtension("GL_EXT_shadow_samplers");
    caps.hasHalfFloatVertex = QueryGLExtension("GL_OES_vertex_half_float");
    caps.meshDefaultFlag = false;
    caps.hasSRGBReadWrite = QueryGLExtension("GL_EXT_sRGB") && QueryGLExtension("GL_NV_sRGB_formats");
    caps.noScreenSpaceShadowBlur = true;
    caps.hasDepth24 = QueryGLExtension("GL_OES_depth24");
    caps.hasNVDepthNonlinear = QueryGLExtension("GL_NV_depth_nonlinear");

    const GLESExtensionTable& table = GetGLES2ExtensionTable();
    const GLES2ExtraEntryPoints& extra = GetGLES2ExtraEntryPoints();
    // An extension name alone does not count. The functions must have been loaded as well, because
    // a driver can list an extension whose entry points were not found.
    caps.hasMapBuffer = QueryGLExtension("GL_OES_mapbuffer") && extra.mapBuffer != nullptr &&
                        table.unmapBuffer != nullptr;
    caps.hasMapBufferRange = QueryGLExtension("GL_EXT_map_buffer_range") && table.mapBufferRange != nullptr &&
                             table.unmapBuffer != nullptr;
    if (QueryGLExtension("GL_NV_draw_buffers") && QueryGLExtension("GL_NV_fbo_color_attachments") &&
        extra.drawBuffers != nullptr)
    {
        caps.hasMRT = true;
        // The upper bound of 4 matches the four colour surfaces SetRenderTargets can pass on. A
        // rejected query starts at 0 and is raised to 1.
        caps.maxMRTs = std::clamp(GetGLIntegerStartingAt(GL_MAX_DRAW_BUFFERS_NV, 0), 1, 4);
    }
    caps.hasDiscardFramebuffer = QueryGLExtension("GL_EXT_discard_framebuffer") && extra.discardFramebuffer != nullptr;
    caps.hasHalfFloatLinear = QueryGLExtension("GL_OES_texture_half_float_linear");
    DetectGLES20RenderTextureFormats(caps);
    DetectGLES20Workarounds(caps);
}
