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

class MTLDepthStencilDescriptor : public MTLObject
{
public:
    static constexpr const char* kClassName = "MTLDepthStencilDescriptor";
    MTLDepthStencilDescriptor() : MTLObject(kClassName) {}
    uint32_t depthCompareFunction = 7;
    bool depthWriteEnabled = false;
};

struct MTLRenderPipelineSettings
{
    MTLVaderFormat colorFormats[MTLRenderPassDescriptor::kMaxColorAttachments] = {};
    MTLVaderFormat depthAttachmentVaderFormat = MTLVaderFormatInvalid;
    MTLVaderFormat stencilAttachmentVaderFormat = MTLVaderFormatInvalid;
    uint32_t sampleCount = 1;
    std::string vertexFunction;
    std::string fragmentFunction;
};

class MTLRenderPipelineDescriptor : public MTLObject, public MTLRenderPipelineSettings
{
public:
    static constexpr const char* kClassName = "MTLRenderPipelineDescriptor";
    MTLRenderPipelineDescriptor() : MTLObject(kClassName) {}
};

class MTLVertexDescriptor : public MTLObject
{
public:
    static constexpr const char* kClassName = "MTLVertexDescriptor";
    MTLVertexDescriptor() : MTLObject(kClassName) {}
    struct Attribute
    {
        uint32_t format = 0;
        uint32_t offset = 0;
        uint32_t bufferIndex = 0;
    };
    struct Layout
    {
        uint32_t stride = 0;
        uint32_t stepFunction = 1;
    };
    Attribute attributes[16];
    Layout layouts[8];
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
private:
    friend class MTLDevice;
    MTLDepthStencilState() : MTLObject("MTLDepthStencilState") {}
};

class MTLRenderPipelineState : public MTLObject
{
public:
    const MTLRenderPipelineSettings& descriptor() const { return m_Desc; }

private:
    friend class MTLDevice;
    explicit MTLRenderPipelineState(const MTLRenderPipelineSettings& desc)
        : MTLObject("MTLRenderPipelineState"), m_Desc(desc)
    {
    }
    MTLRenderPipelineSettings m_Desc;
};

// Source kept as given: no shader compiler exists here, so functions are known by name only.
class MTLLibrary : public MTLObject
{
public:
    const std::string& source() const { return m_Source; }
    // True when the source names the function.
    bool hasFunctionNamed(const std::string& name) const;

private:
    friend class MTLDevice;
    explicit MTLLibrary(std::string source) : MTLObject("MTLLibrary"), m_Source(std::move(source)) {}
    std::string m_Source;
};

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
    // Counted once validated; nothing is rasterised.
    void drawPrimitives(MTLPrimitiveType type, uint32_t vertexStart, uint32_t vertexCount);

    const MTLViewport& viewport() const { return m_Viewport; }
    const MTLScissorRect& scissorRect() const { return m_Scissor; }
    uint32_t targetWidth() const { return m_TargetWidth; }
    uint32_t targetHeight() const { return m_TargetHeight; }

private:
    friend class MTLCommandBuffer;
    MTLRenderCommandEncoder(MTLCommandBuffer& buffer, uint32_t width, uint32_t height);
    MTLViewport m_Viewport;
    MTLScissorRect m_Scissor;
    uint32_t m_TargetWidth;
    uint32_t m_TargetHeight;
    MTLRenderPipelineState* m_Pipeline = nullptr; // not retained: valid while encoding
};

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
    MTLRenderPipelineState* newRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor* descriptor);
    MTLLibrary* newLibraryWithSource(const std::string& source);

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
