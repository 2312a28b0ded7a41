// The process-wide capabilities record that the creating back-end fills before its
// device exists and every rendering caller reads afterwards; the extension word test
// the OpenGL ES back-ends probe the driver with; the deferred-lighting capability.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/graphics/image/TextureFormat.h"

constexpr int kRenderTextureFormatCount = 20;

struct DeviceCapabilities
{
    std::string rendererString;
    std::string vendorString;
    std::string driverVersionString;
    std::string fixedVersionString;
    std::string driverLibraryString;
    int32_t rendererID = 0;
    int32_t vendorID = 0;
    int32_t shaderCaps = 20;
    float videoMemoryMB = 16.0f;
    int32_t maxLights = 8;
    int32_t maxAnisoLevel = 1;
    int32_t maxTexUnits = 8;
    int32_t maxTexCoords = 1;
    int32_t maxTexImageUnits = 1;
    int32_t maxTextureSize = 256;
    int32_t maxCubeMapSize = 64;
    int32_t maxRenderTextureSize = 128;
    int32_t maxMRTs = 1;
    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool passCheckFlag = true;
    bool hasMultiSample = false;
    bool hasMultisampledRenderToTexture = false;
    bool hasSelfColorBlendFactors = false;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSub = false;
    bool hasBlendMinMax = false;
    bool hasBlendLogicOps = false;
    bool textureUploadFlag = false;
    bool hasMipmappedRenderTextures = false;
    bool supportsTextureFormat[kTextureFormatCount] = {};
    bool supportsRenderTextureFormat[kRenderTextureFormatCount] = {};
    bool has3DTextures = false;
    int32_t npot = 0;
    int32_t npotRT = 0;
    // Passes without GPU programs draw (the OpenGL ES devices generate their programs).
    bool hasFixedFunction = true;
    bool npotRoundsCompressedMips = false;
    bool hasSRGBReadWrite = false;
    bool hasViewportClear = true;
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    bool hasRenderTo3D = false;
    bool hasStencil = false;
    bool hasRenderToCubemapDepth = false;
    bool hasNativeDepthTexture = false;
    bool hasStencilInDepthTexture = false;
    bool hasNativeShadowMap = false;
    bool hasScreenSpaceShadows = true;
    bool clearInsteadOfReload = false;
    bool bindTargetsImmediately = false;
    bool hasTwoSidedStencil = false;
    bool forwardThirdTextureFlag = true;
    bool hasHalfFloatVertex = false;
    bool meshDefaultFlag = false;
    bool fontTextureFlag = false;
    bool passRenderTargetFlag = true;
    bool hasPrePassRenderLoop = false;
    bool noScreenSpaceShadowBlur = false;
    bool renderTextureDepthFlag = false;
    bool staticBatchFenceFlag = false;
    bool noMipmappedCubeRenderTextures = false;
    bool renderTextureFlag = false;
    bool shadowCascadeFlag = false;
    bool shadowFlag = false;
    int32_t maxVertexAttribs = 0;
    int32_t maxVaryings = 0;
    int32_t maxSamples = 0;
    int32_t maxVertexTextureUnits = 0;
    uint32_t maxSamplesQueryEnum = 0;
    uint32_t halfFloatTypeEnum = 0;
    bool isPowerVR = false;
    bool isMali = false;
    bool isAdreno = false;
    bool isTegra = false;
    bool isIntel = false;
    bool hasProgramBinary = false;
    bool hasUniformBlocks = false;
    bool hasDebugMarker = false;
    bool rebindProgramOnReuse = false;
    bool hasHighPrecisionFragment = false;
    bool useBufferDataForUpdates = false;
    bool hasAlphaTestQCOM = false;
    bool hasKHRDebug = false;
    bool singleMappedDynamicBuffers = false;
    bool dropNearZeroAlphaTest = false;
    bool useClientVertexArrays = false;
    bool useClientIndexArrays = false;
    bool hasDepth24 = false;
    bool hasMapBuffer = false;
    bool hasMapBufferRange = false;
    bool hasDiscardFramebuffer = false;
    bool hasHalfFloatLinear = false;
    bool hasAppleMSAA = false;
    bool hasMultisampledRenderToTextureExt = false;
    bool partialColorMaskWorkaround = false;
    bool flushBeforeTextureReupload = false;
    bool forceGLBuffers = false;
    bool colorMaskNoneThroughBlend = false;
    bool hasNVDepthNonlinear = false;
    bool hasMRT = false;
    int32_t maxUniformBlockSize = 0;
    int32_t maxVertexUniformComponents = 0;
    bool canMapBuffers = false;
    bool hasTransformFeedback = false;
    bool boneMatricesInUniformBuffer = false;
    bool noMappingOfDynamicBuffers = false;
    bool isMaliEmulator = false;
    // Decoded PNG and JPEG images may be compressed at load (no device of this player does).
    bool compressesDecodedImages = false;
};

// The record every rendering caller reads; its defaults are in place from program start.
DeviceCapabilities& GetDeviceCapabilities();

// Resets caps to the defaults of a device-less program.
void InitDeviceCapabilities(DeviceCapabilities& caps);

// Whether name stands as a whole blank-separated word in extensions. Null or empty
// names and names with a blank never match.
bool ExtensionStringHasWord(const char* extensions, const char* name);

// The driver's extension string (GL_EXTENSIONS); the OpenGL ES devices install the
// fetch on their context's thread. Null answers "none".
using GLExtensionStringFunction = const char* (*)();
void SetGLExtensionStringFunction(GLExtensionStringFunction fetch);
// Whole-word test against the extension string, fetched on first use and kept; while
// the driver gives none the answer is false and the next query asks again.
bool QueryGLExtension(const char* name);

// hasPrePassRenderLoop from the filled graphics capabilities and the physical memory
// (0 = unknown, which does not hold the path back).
void ComputePrePassCapability(DeviceCapabilities& caps, int physicalMemoryMB);

// Why the device cannot run the engine; every device of this system can.
std::string GetGpuUnsupportedReason(const DeviceCapabilities& caps);
