// The Metal stand-in: reference-counted device, queue, command buffers, encoders, buffers,
// textures, samplers, states and libraries, the descriptor classes a loaded framework bundle
// hands out by name, and a layer giving off-screen drawables. Work runs on the CPU: clears,
// resolves, copies, mipmaps and replaceRegion are exact byte work on every format the device
// creates (compressed blocks stay opaque); draws are validated and counted, never rasterised.
// Misuse the driver would reject is logged "Metal validation: ..." and counted.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum MTLVaderFormat : uint32_t
{
    MTLVaderFormatInvalid = 0,
    MTLVaderFormatA8Unorm = 1,
    MTLVaderFormatR8Unorm = 10,
    MTLVaderFormatR8Unorm_sRGB = 11,
    MTLVaderFormatR16Unorm = 20,
    MTLVaderFormatR16Float = 25,
    MTLVaderFormatB5G6R5Unorm = 40,
    MTLVaderFormatA1BGR5Unorm = 41,
    MTLVaderFormatABGR4Unorm = 42,
    MTLVaderFormatR32Uint = 53,
    MTLVaderFormatR32Float = 55,
    MTLVaderFormatRG16Float = 65,
    MTLVaderFormatRGBA8Unorm = 70,
    MTLVaderFormatRGBA8Unorm_sRGB = 71,
    MTLVaderFormatBGRA8Unorm = 80,
    MTLVaderFormatBGRA8Unorm_sRGB = 81,
    MTLVaderFormatRGB10A2Unorm = 90,
    MTLVaderFormatRG11B10Float = 92,
    MTLVaderFormatRG32Uint = 103,
    MTLVaderFormatRG32Float = 105,
    MTLVaderFormatRGBA16Float = 115,
    MTLVaderFormatRGBA32Uint = 123,
    MTLVaderFormatRGBA32Float = 125,
    MTLVaderFormatPVRTC_RGB_2BPP = 160,
    MTLVaderFormatPVRTC_RGB_2BPP_sRGB = 161,
    MTLVaderFormatPVRTC_RGB_4BPP = 162,
    MTLVaderFormatPVRTC_RGB_4BPP_sRGB = 163,
    MTLVaderFormatPVRTC_RGBA_2BPP = 164,
    MTLVaderFormatPVRTC_RGBA_2BPP_sRGB = 165,
    MTLVaderFormatPVRTC_RGBA_4BPP = 166,
    MTLVaderFormatPVRTC_RGBA_4BPP_sRGB = 167,
    MTLVaderFormatEAC_R11Unorm = 170,
    MTLVaderFormatEAC_R11Snorm = 172,
    MTLVaderFormatEAC_RG11Unorm = 174,
    MTLVaderFormatEAC_RG11Snorm = 176,
    MTLVaderFormatEAC_RGBA8 = 178,
    MTLVaderFormatEAC_RGBA8_sRGB = 179,
    MTLVaderFormatETC2_RGB8 = 180,
    MTLVaderFormatETC2_RGB8_sRGB = 181,
    MTLVaderFormatETC2_RGB8A1 = 182,
    MTLVaderFormatETC2_RGB8A1_sRGB = 183,
    MTLVaderFormatDepth32Float = 252,
    MTLVaderFormatStencil8 = 253,
};

// How one format is laid out: plain formats are 1x1 blocks.
struct MTLVaderFormatInfo
{
    bool valid = false;
    uint32_t bytesPerBlock = 0;
    uint32_t blockWidth = 1;
    uint32_t blockHeight = 1;
    // PVRTC images are at least 2x2 blocks.
    uint32_t minimumBlocks = 1;
    bool compressed = false;
    bool depth = false;
    bool stencil = false;
};
MTLVaderFormatInfo GetMTLVaderFormatInfo(MTLVaderFormat format);
// Bytes of one row of blocks and of one image of a level of that size.
uint32_t MTLRowBytes(MTLVaderFormat format, uint32_t width);
uint32_t MTLImageBytes(MTLVaderFormat format, uint32_t width, uint32_t height);

enum MTLTextureType : uint32_t
{
    MTLTextureType2D = 2,
    MTLTextureType2DMultisample = 4,
    MTLTextureTypeCube = 5,
    MTLTextureType3D = 7,
};

enum MTLLoadAction : uint32_t
{
    MTLLoadActionDontCare = 0,
    MTLLoadActionLoad = 1,
    MTLLoadActionClear = 2,
};

enum MTLStoreAction : uint32_t
{
    MTLStoreActionDontCare = 0,
    MTLStoreActionStore = 1,
    MTLStoreActionMultisampleResolve = 2,
};

enum MTLSamplerMinMagFilter : uint32_t
{
    MTLSamplerMinMagFilterNearest = 0,
    MTLSamplerMinMagFilterLinear = 1,
};

enum MTLSamplerMipFilter : uint32_t
{
    MTLSamplerMipFilterNotMipmapped = 0,
    MTLSamplerMipFilterNearest = 1,
    MTLSamplerMipFilterLinear = 2,
};

enum MTLSamplerAddressMode : uint32_t
{
    MTLSamplerAddressModeClampToEdge = 0,
    MTLSamplerAddressModeRepeat = 2,
};

enum MTLPrimitiveType : uint32_t
{
    MTLPrimitiveTypePoint = 0,
    MTLPrimitiveTypeLine = 1,
    MTLPrimitiveTypeLineStrip = 2,
    MTLPrimitiveTypeTriangle = 3,
    MTLPrimitiveTypeTriangleStrip = 4,
};

enum MTLCommandBufferStatus : uint32_t
{
    MTLCommandBufferStatusNotEnqueued = 0,
    MTLCommandBufferStatusCommitted = 2,
    MTLCommandBufferStatusCompleted = 4,
};

struct MTLOrigin
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t z = 0;
};

struct MTLSize
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
};

struct MTLRegion
{
    MTLOrigin origin;
    MTLSize size;
};

inline MTLRegion MTLRegionMake2D(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    return MTLRegion{MTLOrigin{x, y, 0}, MTLSize{width, height, 1}};
}

struct MTLClearColor
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;
};

struct MTLViewport
{
    double originX = 0.0;
    double originY = 0.0;
    double width = 0.0;
    double height = 0.0;
    double znear = 0.0;
    double zfar = 1.0;
};

struct MTLScissorRect
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Every object starts with one reference held by its creator; the last release ends it. A
// message to an ended object is a validation error (the object stays addressable for a while).
class MTLObject
{
public:
    MTLObject(const MTLObject&) = delete;
    MTLObject& operator=(const MTLObject&) = delete;

    MTLObject* retain();
    void release();
    int retainCount() const { return m_RefCount.load(std::memory_order_relaxed); }
    const char* className() const { return m_ClassName; }
    const std::string& label() const { return m_Label; }
    void setLabel(const std::string& label);
    // False, with a validation error naming the method, once the object has ended.
    bool CheckAlive(const char* method) const;

protected:
    explicit MTLObject(const char* className, bool ownedByDevice = true);
    virtual ~MTLObject();
    // Frees what the object holds when its last reference goes.
    virtual void Dealloc() {}

private:
    friend void DestroyMetalZombies();
    std::atomic<int> m_RefCount{1};
    std::atomic<bool> m_Ended{false};
    const char* m_ClassName;
    bool m_OwnedByDevice;
    std::string m_Label;
};

// Holds one reference; adopts a +1 result of new.../copy, or retains a borrowed one.
template <class T>
class MTLRef
{
public:
    MTLRef() = default;
    static MTLRef Adopt(T* object)
    {
        MTLRef ref;
        ref.m_Object = object;
        return ref;
    }
    static MTLRef Retain(T* object)
    {
        if (object != nullptr)
            object->retain();
        return Adopt(object);
    }
    MTLRef(const MTLRef& other) : m_Object(other.m_Object)
    {
        if (m_Object != nullptr)
            m_Object->retain();
    }
    MTLRef(MTLRef&& other) noexcept : m_Object(other.m_Object) { other.m_Object = nullptr; }
    MTLRef& operator=(MTLRef other) noexcept
    {
        std::swap(m_Object, other.m_Object);
        return *this;
    }
    ~MTLRef()
    {
        if (m_Object != nullptr)
            m_Object->release();
    }
    T* get() const { return m_Object; }
    T* operator->() const { return m_Object; }
    explicit operator bool() const { return m_Object != nullptr; }
    // Hands the reference over (+1) to the caller.
    T* Detach()
    {
        T* object = m_Object;
        m_Object = nullptr;
        return object;
    }

private:
    T* m_Object = nullptr;
};

// Retains the new value, releases the old one.
template <class T>
void MTLAssign(T*& slot, T* value)
{
    if (value != nullptr)
        value->retain();
    if (slot != nullptr)
        slot->release();
    slot = value;
}

template <class T>
void MTLClear(T*& slot)
{
    if (slot != nullptr)
        slot->release();
    slot = nullptr;
}

// The work counters of the stand-in (one device per process). Counted on the threads that
// record and run the work; read them after a wait.
struct MetalStandInCounters
{
    std::atomic<int> draws{0};
    std::atomic<int> validationErrors{0};
    std::atomic<int> renderPasses{0};
    std::atomic<int> commits{0};
    std::atomic<int> waits{0};
    std::atomic<int> blitPasses{0};
    std::atomic<int> textureBinds{0};
    std::atomic<int> samplerBinds{0};
    std::atomic<int> replaceRegions{0};
    std::atomic<int> libraries{0};
};
MetalStandInCounters& GetMetalStandInCounters();
// Zeroes every counter (tests, between runs).
void ResetMetalStandInCounters();
// Where "Metal validation: ..." and the device's closing line go: standard output by default.
using MetalLogFunction = void (*)(const char* line);
void SetMetalLogFunction(MetalLogFunction function);
MetalLogFunction GetMetalLogFunction();
void MetalValidationError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Objects made by a device and not yet ended.
int GetMetalLiveObjectCount();

class MTLDevice;
class MTLCommandBuffer;
class MTLTexture;

// ---- descriptors ---------------------------------------------------------------------------

struct MTLTextureSettings
{
    MTLTextureType textureType = MTLTextureType2D;
    MTLVaderFormat vaderFormat = MTLVaderFormatRGBA8Unorm;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t depth = 1;
    uint32_t mipmapLevelCount = 1;
    uint32_t sampleCount = 1;
    uint32_t arrayLength = 1;
    bool framebufferOnly = false;
};

class MTLTextureDescriptor : public MTLObject, public MTLTextureSettings
{
public:
    static constexpr const char* kClassName = "MTLTextureDescriptor";
    MTLTextureDescriptor() : MTLObject(kClassName) {}
    // +1, as the class methods of the framework answer (autoreleased there).
    static MTLTextureDescriptor* texture2DDescriptorWithVaderFormat(MTLVaderFormat format, uint32_t width,
                                                                    uint32_t height, bool mipmapped);
    MTLTextureDescriptor* copy() const;
};

struct MTLSamplerSettings
{
    MTLSamplerMinMagFilter minFilter = MTLSamplerMinMagFilterNearest;
    MTLSamplerMinMagFilter magFilter = MTLSamplerMinMagFilterNearest;
    MTLSamplerMipFilter mipFilter = MTLSamplerMipFilterNotMipmapped;
    uint32_t maxAnisotropy = 1;
    MTLSamplerAddressMode sAddressMode = MTLSamplerAddressModeClampToEdge;
    MTLSamplerAddressMode tAddressMode = MTLSamplerAddressModeClampToEdge;
    MTLSamplerAddressMode rAddressMode = MTLSamplerAddressModeClampToEdge;
};

class MTLSamplerDescriptor : public MTLObject, public MTLSamplerSettings
{
public:
    static constexpr const char* kClassName = "MTLSamplerDescriptor";
    MTLSamplerDescriptor() : MTLObject(kClassName) {}
};

struct MTLRenderPassAttachment
{
    MTLTexture* texture = nullptr; // retained while set
    uint32_t level = 0;
    uint32_t slice = 0;
    uint32_t depthPlane = 0;
    MTLLoadAction loadAction = MTLLoadActionDontCare;
    MTLStoreAction storeAction = MTLStoreActionDontCare;
    MTLTexture* resolveTexture = nullptr; // retained while set
    uint32_t resolveLevel = 0;
    uint32_t resolveSlice = 0;
};

class MTLRenderPassDescriptor : public MTLObject
{
public:
    static constexpr const char* kClassName = "MTLRenderPassDescriptor";
    static constexpr int kMaxColorAttachments = 4;
    MTLRenderPassDescriptor() : MTLObject(kClassName) {}

    // Setting a texture through these retains it; the descriptor releases its textures when it ends.
    void setColorTexture(int index, MTLTexture* texture);
    void setColorResolveTexture(int index, MTLTexture* texture);
    void setDepthTexture(MTLTexture* texture);
    void setStencilTexture(MTLTexture* texture);

    MTLRenderPassAttachment colorAttachments[kMaxColorAttachments];
    MTLClearColor clearColors[kMaxColorAttachments];
    MTLRenderPassAttachment depthAttachment;
    double clearDepth = 1.0;
    MTLRenderPassAttachment stencilAttachment;
    uint32_t clearStencil = 0;

protected:
    void Dealloc() override;
};

// The remaining descriptors of the class table: records of what pipelines, depth-stencil
// states and vertex layouts are made from.
class MTLStencilDescriptor : public MTLObject
{
public:
    static constexpr const char* kClassName = "MTLStencilDescriptor";
    MTLStencilDescriptor() : MTLObject(kClassName) {}
    uint32_t stencilCompareFunction = 7;
    uint32_t stencilFailureOperation = 0;
    uint32_t depthFailureOperation = 0;
    uint32_t depthStencilPassOperation = 0;
    uint32_t readMask = 0xFF;
    uint32_t writeMask = 0xFF;
};

// The values a stencil face is made of (what a depth-stencil state keeps of its descriptor).
struct MTLStencilSettings
{
    bool present = false;
    uint32_t stencilCompareFunction = 7;
    uint32_t stencilFailureOperation = 0;
    uint32_t depthFailureOperation = 0;
    uint32_t depthStencilPassOperation = 0;
    uint32_t readMask = 0xFF;
    uint32_t writeMask = 0xFF;
};

class MTLDepthStencilDescriptor : public MTLObject
{
public:
    static constexpr const char* kClassName = "MTLDepthStencilDescriptor";
    MTLDepthStencilDescriptor() : MTLObject(kClassName) {}
    uint32_t depthCompareFunction = 7;
    bool depthWriteEnabled = false;
    // Retained while set; null faces have no stencil test.
    void setFrontFaceStencil(MTLStencilDescriptor* stencil) { MTLAssign(m_Front, stencil); }
    void setBackFaceStencil(MTLStencilDescriptor* stencil) { MTLAssign(m_Back, stencil); }
    MTLStencilDescriptor* frontFaceStencil() const { return m_Front; }
    MTLStencilDescriptor* backFaceStencil() const { return m_Back; }

protected:
    void Dealloc() override
    {
        MTLClear(m_Front);
        MTLClear(m_Back);
    }

private:
    MTLStencilDescriptor* m_Front = nullptr;
    MTLStencilDescriptor* m_Back = nullptr;
};

// Attribute formats with the framework's numbering.
enum MTLVertexFormat : uint32_t
{
    MTLVertexFormatInvalid = 0,
    MTLVertexFormatUChar2 = 1,
    MTLVertexFormatUChar3 = 2,
    MTLVertexFormatUChar4 = 3,
    MTLVertexFormatUChar4Normalized = 9,
    MTLVertexFormatHalf2 = 25,
    MTLVertexFormatHalf3 = 26,
    MTLVertexFormatHalf4 = 27,
    MTLVertexFormatFloat = 28,
    MTLVertexFormatFloat2 = 29,
    MTLVertexFormatFloat3 = 30,
    MTLVertexFormatFloat4 = 31,
};
// Bytes one attribute of the format reads; 0 for Invalid.
uint32_t MTLVertexFormatSize(uint32_t format);

enum MTLVertexStepFunction : uint32_t
{
    MTLVertexStepFunctionConstant = 0,
    MTLVertexStepFunctionPerVertex = 1,
};

struct MTLVertexAttributeSettings
{
    uint32_t format = MTLVertexFormatInvalid;
    uint32_t offset = 0;
    uint32_t bufferIndex = 0;
};

struct MTLVertexLayoutSettings
{
    uint32_t stride = 0;
    uint32_t stepFunction = MTLVertexStepFunctionPerVertex;
    uint32_t stepRate = 1;
};

constexpr int kMTLMaxVertexAttributes = 31;
constexpr int kMTLMaxBufferIndex = 30;

struct MTLVertexDescriptorSettings
{
    MTLVertexAttributeSettings attributes[kMTLMaxVertexAttributes];
    MTLVertexLayoutSettings layouts[kMTLMaxBufferIndex + 1];
};

class MTLVertexDescriptor : public MTLObject, public MTLVertexDescriptorSettings
{
public:
    static constexpr const char* kClassName = "MTLVertexDescriptor";
    MTLVertexDescriptor() : MTLObject(kClassName) {}
};

enum MTLBlendFactor : uint32_t
{
    MTLBlendFactorZero = 0,
    MTLBlendFactorOne = 1,
    MTLBlendFactorSourceColor = 2,
    MTLBlendFactorOneMinusSourceColor = 3,
    MTLBlendFactorSourceAlpha = 4,
    MTLBlendFactorOneMinusSourceAlpha = 5,
    MTLBlendFactorDestinationColor = 6,
    MTLBlendFactorOneMinusDestinationColor = 7,
    MTLBlendFactorDestinationAlpha = 8,
    MTLBlendFactorOneMinusDestinationAlpha = 9,
    MTLBlendFactorSourceAlphaSaturated = 10,
};

enum MTLBlendOperation : uint32_t
{
    MTLBlendOperationAdd = 0,
    MTLBlendOperationSubtract = 1,
    MTLBlendOperationReverseSubtract = 2,
    MTLBlendOperationMin = 3,
    MTLBlendOperationMax = 4,
};

enum MTLCompareFunction : uint32_t
{
    MTLCompareFunctionNever = 0,
    MTLCompareFunctionLess = 1,
    MTLCompareFunctionEqual = 2,
    MTLCompareFunctionLessEqual = 3,
    MTLCompareFunctionGreater = 4,
    MTLCompareFunctionNotEqual = 5,
    MTLCompareFunctionGreaterEqual = 6,
    MTLCompareFunctionAlways = 7,
};

enum MTLStencilOperation : uint32_t
{
    MTLStencilOperationKeep = 0,
    MTLStencilOperationZero = 1,
    MTLStencilOperationReplace = 2,
    MTLStencilOperationIncrementClamp = 3,
    MTLStencilOperationDecrementClamp = 4,
    MTLStencilOperationInvert = 5,
    MTLStencilOperationIncrementWrap = 6,
    MTLStencilOperationDecrementWrap = 7,
};

enum MTLCullMode : uint32_t
{
    MTLCullModeNone = 0,
    MTLCullModeFront = 1,
    MTLCullModeBack = 2,
};

enum MTLWinding : uint32_t
{
    MTLWindingClockwise = 0,
    MTLWindingCounterClockwise = 1,
};

enum MTLTriangleFillMode : uint32_t
{
    MTLTriangleFillModeFill = 0,
    MTLTriangleFillModeLines = 1,
};

enum MTLIndexType : uint32_t
{
    MTLIndexTypeUInt16 = 0,
    MTLIndexTypeUInt32 = 1,
};

enum MTLFunctionType : uint32_t
{
    MTLFunctionTypeVertex = 1,
    MTLFunctionTypeFragment = 2,
};

struct MTLRenderPipelineColorAttachmentSettings
{
    MTLVaderFormat vaderFormat = MTLVaderFormatInvalid;
    bool blendingEnabled = false;
    uint32_t rgbBlendOperation = MTLBlendOperationAdd;
    uint32_t alphaBlendOperation = MTLBlendOperationAdd;
    uint32_t sourceRGBBlendFactor = MTLBlendFactorOne;
    uint32_t sourceAlphaBlendFactor = MTLBlendFactorOne;
    uint32_t destinationRGBBlendFactor = MTLBlendFactorZero;
    uint32_t destinationAlphaBlendFactor = MTLBlendFactorZero;
    uint32_t writeMask = 15;
};

class MTLRenderPipelineColorAttachmentDescriptor : public MTLObject, public MTLRenderPipelineColorAttachmentSettings
{
public:
    static constexpr const char* kClassName = "MTLRenderPipelineColorAttachmentDescriptor";
    MTLRenderPipelineColorAttachmentDescriptor() : MTLObject(kClassName) {}
};

struct MTLRenderPipelineSettings
{
    MTLRenderPipelineColorAttachmentSettings colorAttachments[MTLRenderPassDescriptor::kMaxColorAttachments];
    MTLVaderFormat depthAttachmentVaderFormat = MTLVaderFormatInvalid;
    MTLVaderFormat stencilAttachmentVaderFormat = MTLVaderFormatInvalid;
    uint32_t sampleCount = 1;
};

// What a function's declaration says: its kind, the attributes of its stage_in structure and
// the argument indices it reads.
struct MTLFunctionSignature
{
    std::string name;
    MTLFunctionType functionType = MTLFunctionTypeVertex;
    std::vector<uint32_t> stageInAttributes;
    std::vector<uint32_t> bufferIndices;
    std::vector<uint32_t> textureIndices;
    std::vector<uint32_t> samplerIndices;
};

class MTLFunction : public MTLObject, public MTLFunctionSignature
{
public:
    const std::string& name() const { return MTLFunctionSignature::name; }
    MTLFunctionType functionType() const { return MTLFunctionSignature::functionType; }

private:
    friend class MTLLibrary;
    explicit MTLFunction(const MTLFunctionSignature& signature) : MTLObject("MTLFunction"), MTLFunctionSignature(signature)
    {
    }
};

class MTLRenderPipelineDescriptor : public MTLObject, public MTLRenderPipelineSettings
{
public:
    static constexpr const char* kClassName = "MTLRenderPipelineDescriptor";
    MTLRenderPipelineDescriptor() : MTLObject(kClassName) {}
    // The setters retain; the attachment's and the vertex descriptor's values are copied.
    void setVertexFunction(MTLFunction* function) { MTLAssign(m_VertexFunction, function); }
    void setFragmentFunction(MTLFunction* function) { MTLAssign(m_FragmentFunction, function); }
    void setVertexDescriptor(const MTLVertexDescriptor* descriptor);
    void setColorAttachment(int index, const MTLRenderPipelineColorAttachmentDescriptor* attachment);
    MTLFunction* vertexFunction() const { return m_VertexFunction; }
    MTLFunction* fragmentFunction() const { return m_FragmentFunction; }
    const MTLVertexDescriptorSettings& vertexDescriptor() const { return m_VertexDescriptor; }

protected:
    void Dealloc() override
    {
        MTLClear(m_VertexFunction);
        MTLClear(m_FragmentFunction);
    }

private:
    MTLFunction* m_VertexFunction = nullptr;
    MTLFunction* m_FragmentFunction = nullptr;
    MTLVertexDescriptorSettings m_VertexDescriptor;
};

// An error or warning the framework reports through an out argument (+1 to the caller).
class NSError : public MTLObject
{
public:
    NSError(std::string description, std::string failureReason)
        : MTLObject("NSError"), m_Description(std::move(description)), m_FailureReason(std::move(failureReason))
    {
    }
    const std::string& localizedDescription() const { return m_Description; }
    const std::string& localizedFailureReason() const { return m_FailureReason; }

private:
    std::string m_Description;
    std::string m_FailureReason;
};

// A class of the loaded framework: its name and how an instance is made.
struct MTLClass
{
    const char* name;
    MTLObject* (*newInstance)();
};

// The loaded framework bundle: classes by name (null for an unknown name).
class MTLBundle : public MTLObject
{
public:
    MTLBundle() : MTLObject("NSBundle", false) {}
    const MTLClass* classNamed(const char* name) const;
};

// An instance of cls when it is the class T, else null with a validation error.
template <class T>
T* MTLNewInstance(const MTLClass* cls)
{
    if (cls == nullptr || std::string(cls->name) != T::kClassName)
    {
        MetalValidationError("no class %s in the bundle's class table", T::kClassName);
        return nullptr;
    }
    return static_cast<T*>(cls->newInstance());
}

// ---- resources -----------------------------------------------------------------------------

class MTLTexture : public MTLObject
{
public:
    MTLTextureType textureType() const { return m_Desc.textureType; }
    MTLVaderFormat vaderFormat() const { return m_Desc.vaderFormat; }
    uint32_t width() const { return m_Desc.width; }
    uint32_t height() const { return m_Desc.height; }
    uint32_t depth() const { return m_Desc.depth; }
    uint32_t mipmapLevelCount() const { return m_Desc.mipmapLevelCount; }
    uint32_t sampleCount() const { return m_Desc.sampleCount; }
    uint32_t arrayLength() const { return m_Desc.arrayLength; }
    bool framebufferOnly() const { return m_Desc.framebufferOnly; }
    void setFramebufferOnly(bool value) { m_Desc.framebufferOnly = value; }
    // Faces of a cube, 1 otherwise.
    uint32_t sliceCount() const;
    uint32_t levelWidth(uint32_t level) const;
    uint32_t levelHeight(uint32_t level) const;
    uint32_t levelDepth(uint32_t level) const;

    // CPU writes and reads; PVRTC takes 0 for both byte counts. Regions outside the level,
    // multisample textures and framebuffer-only reads are validation errors.
    void replaceRegion(const MTLRegion& region, uint32_t level, uint32_t slice, const void* bytes,
                       uint32_t bytesPerRow, uint32_t bytesPerImage);
    void replaceRegion(const MTLRegion& region, uint32_t level, const void* bytes, uint32_t bytesPerRow)
    {
        replaceRegion(region, level, 0, bytes, bytesPerRow, 0);
    }
    void getBytes(void* bytes, uint32_t bytesPerRow, const MTLRegion& region, uint32_t level) const;

    // The stored image of (slice, level), for the work the command buffers run (the GPU lock held).
    std::vector<uint8_t>& Storage(uint32_t slice, uint32_t level);

private:
    friend class MTLDevice;
    explicit MTLTexture(const MTLTextureSettings& desc);
    void Dealloc() override;
    bool CheckRegion(const MTLRegion& region, uint32_t level, uint32_t slice, const char* method) const;

    MTLTextureSettings m_Desc;
    std::vector<std::vector<uint8_t>> m_Images; // slice-major, one per level
};

class MTLBuffer : public MTLObject
{
public:
    void* contents() { return m_Bytes.data(); }
    size_t length() const { return m_Bytes.size(); }

private:
    friend class MTLDevice;
    explicit MTLBuffer(size_t length) : MTLObject("MTLBuffer"), m_Bytes(length, 0) {}
    void Dealloc() override { std::vector<uint8_t>().swap(m_Bytes); }
    std::vector<uint8_t> m_Bytes;
};

class MTLSamplerState : public MTLObject
{
public:
    const MTLSamplerSettings& descriptor() const { return m_Desc; }

private:
    friend class MTLDevice;
    explicit MTLSamplerState(const MTLSamplerSettings& desc) : MTLObject("MTLSamplerState"), m_Desc(desc) {}
    MTLSamplerSettings m_Desc;
};

class MTLDepthStencilState : public MTLObject
{
public:
    uint32_t depthCompareFunction() const { return m_DepthCompare; }
    bool depthWriteEnabled() const { return m_DepthWrite; }
    const MTLStencilSettings& frontFaceStencil() const { return m_Front; }
    const MTLStencilSettings& backFaceStencil() const { return m_Back; }

private:
    friend class MTLDevice;
    explicit MTLDepthStencilState(const MTLDepthStencilDescriptor& descriptor);
    uint32_t m_DepthCompare;
    bool m_DepthWrite;
    MTLStencilSettings m_Front;
    MTLStencilSettings m_Back;
};

class MTLRenderPipelineState : public MTLObject
{
public:
    const MTLRenderPipelineSettings& descriptor() const { return m_Desc; }
    const MTLVertexDescriptorSettings& vertexDescriptor() const { return m_VertexDescriptor; }
    MTLFunction* vertexFunction() const { return m_VertexFunction; }
    MTLFunction* fragmentFunction() const { return m_FragmentFunction; }

private:
    friend class MTLDevice;
    explicit MTLRenderPipelineState(const MTLRenderPipelineDescriptor& desc);
    void Dealloc() override
    {
        MTLClear(m_VertexFunction);
        MTLClear(m_FragmentFunction);
    }
    MTLRenderPipelineSettings m_Desc;
    MTLVertexDescriptorSettings m_VertexDescriptor;
    MTLFunction* m_VertexFunction = nullptr;   // retained
    MTLFunction* m_FragmentFunction = nullptr; // retained
};

// No shader compiler exists here: the source is checked as far as the driver's first steps go
// (balanced braces, #error and #warning lines) and each entry point's declaration is read.
class MTLLibrary : public MTLObject
{
public:
    const std::string& source() const { return m_Source; }
    // +1, or null when the library declares no such function.
    MTLFunction* newFunctionWithName(const std::string& name) const;
    const std::vector<MTLFunctionSignature>& functions() const { return m_Functions; }

private:
    friend class MTLDevice;
    MTLLibrary(std::string source, std::vector<MTLFunctionSignature> functions)
        : MTLObject("MTLLibrary"), m_Source(std::move(source)), m_Functions(std::move(functions))
    {
    }
    std::string m_Source;
    std::vector<MTLFunctionSignature> m_Functions;
};

// What the source of a library says, as the stand-in reads it: null reason when it compiles.
struct MTLSourceCheck
{
    bool failed = false;
    std::string warnings;
    std::string errors;
    std::vector<MTLFunctionSignature> functions;
};
MTLSourceCheck CheckMetalSource(const std::string& source);

// ---- encoders and command buffers ----------------------------------------------------------

class MTLCommandEncoder : public MTLObject
{
public:
    void endEncoding();
    bool isEnded() const { return m_Ended; }

protected:
    MTLCommandEncoder(const char* className, MTLCommandBuffer& buffer);
    // False (a validation error) once endEncoding ran.
    bool CheckOpen(const char* method) const;
    MTLCommandBuffer* m_Buffer;
    bool m_Ended = false;
};

class MTLRenderCommandEncoder : public MTLCommandEncoder
{
public:
    void setViewport(const MTLViewport& viewport);
    void setScissorRect(const MTLScissorRect& rect);
    void setRenderPipelineState(MTLRenderPipelineState* state);
    void setDepthStencilState(MTLDepthStencilState* state);
    void setFragmentTexture(MTLTexture* texture, uint32_t index);
    void setFragmentSamplerState(MTLSamplerState* sampler, uint32_t index);
    void setVertexTexture(MTLTexture* texture, uint32_t index);
    void setVertexSamplerState(MTLSamplerState* sampler, uint32_t index);
    void setVertexBuffer(MTLBuffer* buffer, uint32_t offset, uint32_t index);
    void setFragmentBuffer(MTLBuffer* buffer, uint32_t offset, uint32_t index);
    void setVertexBufferOffset(uint32_t offset, uint32_t index);
    void setCullMode(MTLCullMode mode);
    void setFrontFacingWinding(MTLWinding winding);
    void setDepthBias(float depthBias, float slopeScale, float clamp);
    void setTriangleFillMode(MTLTriangleFillMode mode);
    void setStencilReferenceValue(uint32_t value);
    // Validated as the driver would (a pipeline of the pass's formats, every argument the
    // functions declare bound, fetches and indices inside their buffers), then logged and
    // counted; nothing is rasterised.
    void drawPrimitives(MTLPrimitiveType type, uint32_t vertexStart, uint32_t vertexCount);
    void drawIndexedPrimitives(MTLPrimitiveType type, uint32_t indexCount, MTLIndexType indexType,
                               MTLBuffer* indexBuffer, uint32_t indexBufferOffset);

    const MTLViewport& viewport() const { return m_Viewport; }
    const MTLScissorRect& scissorRect() const { return m_Scissor; }
    uint32_t targetWidth() const { return m_TargetWidth; }
    uint32_t targetHeight() const { return m_TargetHeight; }

private:
    friend class MTLCommandBuffer;
    struct BoundBuffer
    {
        MTLBuffer* buffer = nullptr; // held by the command buffer
        uint32_t offset = 0;
        bool set = false;
    };
    MTLRenderCommandEncoder(MTLCommandBuffer& buffer, uint32_t width, uint32_t height,
                            const MTLRenderPipelineSettings& passFormats);
    // False with a validation error when the draw may not be encoded.
    bool CheckDraw(const char* method, uint32_t maxVertex, bool anyVertex);
    void LogDraw(MTLPrimitiveType type, uint32_t vertexStart, uint32_t count, bool indexed, MTLBuffer* indexBuffer,
                 uint32_t indexOffset);
    void HoldResource(MTLObject* object);

    MTLViewport m_Viewport;
    MTLScissorRect m_Scissor;
    uint32_t m_TargetWidth;
    uint32_t m_TargetHeight;
    MTLRenderPipelineSettings m_PassFormats;
    MTLRenderPipelineState* m_Pipeline = nullptr; // held by the command buffer
    MTLDepthStencilState* m_DepthStencil = nullptr; // held by the command buffer
    BoundBuffer m_VertexBuffers[kMTLMaxBufferIndex + 1];
    BoundBuffer m_FragmentBuffers[kMTLMaxBufferIndex + 1];
    uint32_t m_VertexTextures = 0;   // bit per bound index
    uint32_t m_FragmentTextures = 0;
    uint32_t m_VertexSamplers = 0;
    uint32_t m_FragmentSamplers = 0;
    MTLCullMode m_CullMode = MTLCullModeNone;
    MTLWinding m_Winding = MTLWindingClockwise;
    MTLTriangleFillMode m_FillMode = MTLTriangleFillModeFill;
    float m_DepthBias = 0.0f;
    float m_SlopeScale = 0.0f;
    uint32_t m_StencilReference = 0;
};

// One encoded draw as the log keeps it: what was drawn, the state it was drawn with, the
// buffers bound at the indices its functions declare and a copy of their bytes from the bound
// offset (at most kMetalLoggedConstantBytes each).
constexpr uint32_t kMetalLoggedConstantBytes = 2048;
struct MetalDrawRecord
{
    struct Binding
    {
        uint32_t index = 0;
        const MTLBuffer* buffer = nullptr; // identity only: the buffer may be gone
        uint32_t offset = 0;
        std::vector<uint8_t> bytes;
    };
    MTLPrimitiveType primitive = MTLPrimitiveTypeTriangle;
    bool indexed = false;
    uint32_t vertexStart = 0;
    uint32_t count = 0; // vertices, or indices when indexed
    const MTLBuffer* indexBuffer = nullptr;
    uint32_t indexBufferOffset = 0;
    const MTLRenderPipelineState* pipeline = nullptr;
    std::string vertexFunction;
    std::string fragmentFunction;
    MTLRenderPipelineSettings pipelineFormats;
    MTLVertexDescriptorSettings vertexDescriptor;
    std::string depthStencilLabel;
    MTLStencilSettings frontStencil;
    MTLStencilSettings backStencil;
    uint32_t stencilReference = 0;
    MTLCullMode cullMode = MTLCullModeNone;
    MTLWinding winding = MTLWindingClockwise;
    MTLTriangleFillMode fillMode = MTLTriangleFillModeFill;
    float depthBias = 0.0f;
    float slopeScale = 0.0f;
    std::vector<Binding> vertexBuffers;   // by index: stage_in layouts and declared buffers
    std::vector<Binding> fragmentBuffers; // declared buffers
    std::vector<uint32_t> fragmentTextures;
    // Every buffer index bound at the draw, declared or not (bit per index).
    uint32_t boundVertexBuffers = 0;
    uint32_t boundFragmentBuffers = 0;

    // The binding of index, null when the draw had none.
    const Binding* VertexBuffer(uint32_t index) const;
    const Binding* FragmentBuffer(uint32_t index) const;
};
// The last draws (at most 1024), oldest first; cleared by ResetMetalStandInCounters too.
std::vector<MetalDrawRecord> GetMetalDrawLog();
void ClearMetalDrawLog();

class MTLBlitCommandEncoder : public MTLCommandEncoder
{
public:
    void generateMipmapsForTexture(MTLTexture* texture);
    void copyFromTexture(MTLTexture* source, uint32_t sourceSlice, uint32_t sourceLevel, MTLOrigin sourceOrigin,
                         MTLSize sourceSize, MTLTexture* destination, uint32_t destinationSlice,
                         uint32_t destinationLevel, MTLOrigin destinationOrigin);

private:
    friend class MTLCommandBuffer;
    explicit MTLBlitCommandEncoder(MTLCommandBuffer& buffer);
};

class CAMetalDrawable;
class MTLCommandQueue;

class MTLCommandBuffer : public MTLObject
{
public:
    using CompletedHandler = std::function<void(MTLCommandBuffer*)>;

    // Borrowed encoders, valid until the buffer ends; one may be open at a time. Attachments
    // that are missing or of unequal sizes, and resolves that do not match, give null.
    MTLRenderCommandEncoder* renderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor* descriptor);
    MTLBlitCommandEncoder* blitCommandEncoder();
    void presentDrawable(CAMetalDrawable* drawable);
    void addCompletedHandler(CompletedHandler handler);
    // Sends the work to the queue's thread, which runs it, then the completion handlers.
    void commit();
    void waitUntilCompleted();
    MTLCommandBufferStatus status() const { return m_Status.load(); }

    // Recording (encoders): work run in order at execution, with the GPU lock held; what the
    // work touches is held until the buffer ends.
    void Record(std::function<void()> work);
    void Hold(MTLObject* object);
    bool HasOpenEncoder() const { return m_OpenEncoder != nullptr && !m_OpenEncoder->isEnded(); }

private:
    friend class MTLCommandQueue;
    friend class MTLCommandEncoder;
    explicit MTLCommandBuffer(MTLCommandQueue& queue);
    void Dealloc() override;
    bool CanEncode(const char* method);
    void EncoderEnded(MTLCommandEncoder& encoder);
    void Execute();

    // The store actions of the open render pass, recorded when it ends.
    std::function<void()> m_PendingStores;
    std::vector<MTLObject*> m_Held;

    MTLCommandQueue* m_Queue;
    std::vector<std::function<void()>> m_Work;
    std::vector<CompletedHandler> m_Handlers;
    std::vector<MTLCommandEncoder*> m_Encoders; // owned
    MTLCommandEncoder* m_OpenEncoder = nullptr;
    std::atomic<MTLCommandBufferStatus> m_Status{MTLCommandBufferStatusNotEnqueued};
    std::mutex m_StatusMutex;
    std::condition_variable m_StatusChanged;
};

// Runs committed buffers in commit order on a thread of its own.
class MTLCommandQueue : public MTLObject
{
public:
    // A new buffer (+1); the queue does not keep it.
    MTLCommandBuffer* commandBuffer();

private:
    friend class MTLDevice;
    friend class MTLCommandBuffer;
    MTLCommandQueue();
    ~MTLCommandQueue() override;
    void Dealloc() override;
    void Enqueue(MTLCommandBuffer* buffer);
    void Run();

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<MTLCommandBuffer*> m_Pending;
    bool m_Stop = false;
    std::thread m_Thread;
};

class MTLDevice : public MTLObject
{
public:
    const std::string& name() const { return m_Name; }
    // Each answers +1, or null with a validation error for a description the driver rejects.
    MTLCommandQueue* newCommandQueue();
    MTLTexture* newTextureWithDescriptor(const MTLTextureDescriptor* descriptor);
    MTLSamplerState* newSamplerStateWithDescriptor(const MTLSamplerDescriptor* descriptor);
    MTLBuffer* newBufferWithLength(size_t length);
    MTLBuffer* newBufferWithBytes(const void* bytes, size_t length);
    MTLDepthStencilState* newDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor* descriptor);
    // A descriptor the driver refuses (function kinds, a stage_in attribute without a valid
    // attribute and layout, formats that cannot be attached there) gives null and an error.
    MTLRenderPipelineState* newRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor* descriptor,
                                                                 NSError** error);
    // Null and an error for a source that does not compile; a library and an error object
    // for one with warnings. The error is +1 for the caller (null when there is none).
    MTLLibrary* newLibraryWithSource(const std::string& source, NSError** error);

private:
    friend MTLDevice* MTLCreateSystemDefaultDevice();
    MTLDevice();
    // Reports the objects still alive, then "Metal stand-in: <n> draws, <n> validation errors".
    void Dealloc() override;
    std::string m_Name;
};

// ---- the layer -----------------------------------------------------------------------------

class CAMetalDrawable : public MTLObject
{
public:
    MTLTexture* texture() const { return m_Texture; }

private:
    friend class CAMetalLayer;
    CAMetalDrawable(MTLTexture* texture, class CAMetalLayer& layer, int index);
    void Dealloc() override;
    MTLTexture* m_Texture; // retained
    CAMetalLayer* m_Layer; // retained
    int m_Index;
    friend class MTLCommandBuffer;
};

// Off-screen drawables of drawableSize in vaderFormat, three in turn; the last one presented
// stays readable for screenshots.
class CAMetalLayer : public MTLObject
{
public:
    CAMetalLayer() : MTLObject("CAMetalLayer", false) {}

    void setDevice(MTLDevice* device) { MTLAssign(m_Device, device); }
    MTLDevice* device() const { return m_Device; }
    void setVaderFormat(MTLVaderFormat format) { m_Format = format; }
    MTLVaderFormat vaderFormat() const { return m_Format; }
    void setDrawableSize(uint32_t width, uint32_t height);
    uint32_t drawableWidth() const { return m_Width; }
    uint32_t drawableHeight() const { return m_Height; }
    void setFramebufferOnly(bool value) { m_FramebufferOnly = value; }
    bool framebufferOnly() const { return m_FramebufferOnly; }
    bool presentsWithTransaction = false;
    bool drawsAsynchronously = false;

    // +1; null without a device or a size.
    CAMetalDrawable* nextDrawable();
    // The texture of the drawable presented last (borrowed), null before the first present.
    MTLTexture* lastPresentedTexture() const;
    int presentedCount() const { return m_PresentedCount.load(); }

private:
    friend class MTLCommandBuffer;
    friend class CAMetalDrawable;
    void Dealloc() override;
    void Presented(MTLTexture* texture);

    MTLDevice* m_Device = nullptr;
    MTLVaderFormat m_Format = MTLVaderFormatBGRA8Unorm;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    bool m_FramebufferOnly = true;
    MTLTexture* m_Textures[3] = {};
    // Held by a drawable not yet ended.
    std::atomic<bool> m_InUse[3] = {};
    int m_Next = 0;
    mutable std::mutex m_PresentMutex;
    MTLTexture* m_LastPresented = nullptr;
    std::atomic<int> m_PresentedCount{0};
};

// ---- the framework -------------------------------------------------------------------------

// Whether the framework is found on this machine (the program's --metal switch turns it on).
void SetMetalFrameworkAvailable(bool available);
bool IsMetalFrameworkAvailable();
// The bundle at path (+1): the Metal framework's when available; null otherwise.
MTLBundle* LoadMetalFrameworkBundle(const char* path);
// The system's device (+1), null without the framework.
MTLDevice* MTLCreateSystemDefaultDevice();
// Frees the ended objects still kept addressable (process end, tests).
void DestroyMetalZombies();
