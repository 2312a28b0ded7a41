// The one door to the GPU: the GfxDevice operation table with the bodies the base
// shares with every back-end, the state common to all devices, and the process-wide
// registry through which code reaches the device. Back-ends derive from
// GfxThreadableDevice and register their creation functions (GfxDeviceCreation.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDeviceStats.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"

// The header uses these types only through pointers and references, so declarations are enough and
// an includer does not pull in their definitions. Code that reaches into one, or deletes it, has
// to include its real header. Keep class or struct here as in the definition, because MSVC encodes
// the keyword in mangled names and a mismatch can end in link errors.
class VBO;
class DynamicVBO;
class ChannelBindings;
class GpuProgram;
class ProgramParamList;
class CreateGpuProgramOutput;
namespace ShaderLab
{
class PropertySheet;
}
struct GpuProgramStageEntry;
struct VertexBufferData;
struct TextureCombiners;
struct TextureCombinerDesc;
struct GPUSkinningInfo;
struct SkinMeshInfo;
struct SpriteRenderDataView;
struct ImageReference;

// Link of the device's list of live vertex buffers; every VBO carries one.
struct VBOListNode
{
    // Both links are null while the node is in no list. Neighbours hold the address of this node,
    // so it must not move in memory while it is linked.
    VBOListNode* previous = nullptr;
    VBOListNode* next = nullptr;

    // Membership is read from next alone. For the last node to answer true as well, its next
    // cannot be null, so the list has to close into a ring through the device's own node.
    // Unlinking has to set next back to null, or a removed buffer would still count as listed.
    bool IsInList() const { return next != nullptr; }
    void RemoveFromList();
};

// Single bits, combined with or into the clearFlags argument of Clear: color and depth give 1 + 2
// = 3, all three give 7. The enum is unscoped with a uint32_t base, so a combination passes
// without a cast. A new flag needs the next free bit, 8.
enum ClearFlags : uint32_t
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
};

// Values for the shape argument of ImmediateShape. That parameter is a plain int, so the compiler
// does not reject a number outside this enum.
enum ImmediateShapeKind : int32_t
{
    kImmediateShapeCube = 0,
    kImmediateShapeSphere = 1,
};

// Abstract base: an operation marked = 0 must be supplied by the back-end before it can be
// instantiated, while the others have a base version that may be inherited. A back-end that
// replaces an inherited one also replaces whatever shared bookkeeping the base body did.
class GfxDevice
{
public:
    GfxDevice();
    // Copying is deleted, and with it the implicit move. The linked vertex buffers point back at
    // the list node inside this object, so a copy would hold links into a ring that still runs
    // through the original.
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Devices live under the graphics device memory label.
    static void* operator new(size_t size);
    // Back-ends inherit this pair. Because the destructor is virtual, delete through a GfxDevice
    // pointer looks up operator delete in the dynamic type, so memory from the operator new above
    // goes back to the matching place. A back-end that declares its own new must declare its own
    // delete too.
    static void operator delete(void* pointer);

    // Virtual, so that a device held as GfxDevice can be deleted whatever back-end it is. It takes
    // two numbers because the Itanium C++ ABI gives a virtual destructor two table entries, one
    // that only destroys and one that also frees. The numbers follow declaration order, so an
    // operation inserted in the middle shifts the ones after it.
    virtual ~GfxDevice();                                                              // 0, 1
    virtual void InvalidateState() = 0;                                                // 2
    virtual void BeforePluginEvent();                                                  // 3
    virtual void AfterPluginEvent();                                                   // 4
    // The ReservedOp entries are not pure, so a back-end can leave them alone. Each still occupies
    // its place in the virtual order; deleting one would move the operations that follow.
    virtual void ReservedOp5(int value);                                               // 5
    // The bounds in array parameters such as color[4] or matrix[16] are only a note to the reader:
    // the parameter is a pointer, and the compiler accepts a shorter array. Callers must really
    // supply that many floats.
    virtual void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) = 0; // 6
    // Goes with m_InvertProjectionMatrix, which GetInvertProjectionMatrix reads. A back-end that
    // stores an already flipped device projection has to rebuild it when this changes, or the
    // stored matrix keeps the old orientation.
    virtual void SetInvertProjectionMatrix(bool invert);                               // 7
    // The four Create calls for state objects have no delete counterpart in this table, unlike the
    // texture combiners. Callers therefore hold the returned pointer for use with the matching Set
    // call and do not free it.
    virtual BlendStateObject* CreateBlendState(const BlendStateDesc& desc) = 0;        // 8
    virtual DepthStateObject* CreateDepthState(const DepthStateDesc& desc) = 0;        // 9
    virtual StencilStateObject* CreateStencilState(const StencilStateDesc& desc) = 0;  // 10
    virtual RasterStateObject* CreateRasterState(const RasterStateDesc& desc) = 0;     // 11
    // Recording counterpart of SetBlendState. It takes the reference and the sheet instead of a
    // finished number, so the alpha reference can still be looked up later. SetBlendState wants
    // the float already resolved; ApplyBlendState chooses between the two.
    virtual void RecordSetBlendState(const BlendStateObject* state, const FloatPropertyRef& alphaRef,
                                     const ShaderLab::PropertySheet* sheet);                      // 12
    virtual void SetBlendState(const BlendStateObject* state, float alphaRef) = 0;     // 13
    virtual void SetRasterState(const RasterStateObject* state) = 0;                   // 14
    virtual void SetDepthState(const DepthStateObject* state) = 0;                     // 15
    // The stencil reference travels beside the state object, as alphaRef does for blending. One
    // object can thus serve draws that differ only in the reference, for example 1 for one draw
    // and 2 for the next.
    virtual void SetStencilState(const StencilStateObject* state, int stencilRef) = 0; // 16
    virtual void SetSRGBWrite(bool enable) = 0;                                        // 17
    virtual bool GetSRGBWrite() = 0;                                                   // 18
    virtual void SetUserBackfaceMode(bool enable) = 0;                                 // 19
    virtual void SetWireframe(bool wire) = 0;                                          // 20
    virtual bool GetWireframe() const = 0;                                             // 21
    virtual void SetWorldMatrixAndType(const float matrix[16], int transformType);     // 22
    virtual void SetWorldMatrix(const float matrix[16]) = 0;                           // 23
    virtual void SetViewMatrix(const float matrix[16]) = 0;                            // 24
    virtual void SetProjectionMatrix(const float matrix[16]) = 0;                      // 25
    virtual const float* GetMatrix() = 0;                                              // 26
    virtual const float* GetWorldMatrix() const = 0;                                   // 27
    virtual const float* GetViewMatrix() const = 0;                                    // 28
    virtual const float* GetProjectionMatrix() const = 0;                              // 29
    // Can differ from GetProjectionMatrix once CalculateDeviceProjectionMatrix has been applied.
    // That function edits its argument in place, so it must start from the unconverted matrix each
    // time. With w = 2 it maps depth -2, 0, 2 to 0, 1, 2; a second pass over the result would give
    // 1, 1.5, 2 and squeeze the depth range into its far half.
    virtual const float* GetDeviceProjectionMatrix() const = 0;                        // 30
    virtual void SetInverseScale(float invScale);                                      // 31
    virtual void SetNormalizationBackface(int normalizationMode, bool backface) = 0;   // 32
    virtual void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) = 0; // 33
    // Takes all five values unresolved together with one sheet. SetMaterial below is the resolved
    // form: four arrays of four floats and one plain float.
    virtual void RecordSetMaterial(const VectorPropertyRef& ambient, const VectorPropertyRef& diffuse,
                                   const VectorPropertyRef& specular, const VectorPropertyRef& emissive,
                                   const FloatPropertyRef& shininess, const ShaderLab::PropertySheet* sheet); // 34
    virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                             const float emissive[4], float shininess) = 0;            // 35
    virtual void RecordSetColor(const VectorPropertyRef& color, const ShaderLab::PropertySheet* sheet); // 36
    virtual void SetColor(const float color[4]) = 0;                                   // 37
    virtual void SetViewport(int x, int y, int width, int height) = 0;                 // 38
    virtual void GetViewport(int out[4]) const = 0;                                    // 39
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;              // 40
    virtual void DisableScissor() = 0;                                                 // 41
    virtual bool IsScissorEnabled() const = 0;                                         // 42
    virtual void GetScissorRect(int out[4]) const = 0;                                 // 43
    virtual TextureCombiners* CreateTextureCombiners(int count, const TextureCombinerDesc* descs,
                                                     const ShaderLab::PropertySheet* sheet, uint32_t flags) = 0; // 44
    // The pointer is taken by reference, which lets the implementation clear the caller's
    // variable. Other copies of the same pointer are not reached and must not be used after this
    // call.
    virtual void DeleteTextureCombiners(TextureCombiners*& combiners) = 0;             // 45
    virtual void SetTextureCombiners(TextureCombiners* combiners, const ShaderLab::PropertySheet* sheet) = 0; // 46
    virtual void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                            float mipBias) = 0;                                        // 47
    virtual void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                  bool hasMipMap, int colorSpace) = 0;                 // 48
    virtual void SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                                     const float matrix[16]) = 0;                      // 49
    virtual void SetTextureName(TextureID texture, const char* name) = 0;              // 50
    virtual void SetMaterialProperties(const MaterialPropertyBlockView& block);        // 51
    virtual GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output); // 52
    // Works on whole stage entries, one slot per shader type, and reads values through the
    // property sheet. GfxThreadableDevice::SetShadersThreadable is the form for values that have
    // already been gathered into buffers.
    virtual void SetShadersMainThread(GpuProgramStageEntry* const entries[kShaderTypeCount],
                                      const ShaderLab::PropertySheet* sheet) = 0;                 // 53
    virtual bool IsShaderActive(int shaderType) const = 0;                             // 54
    // Destroys the entry's program and frees the entry (null is ignored).
    virtual void DestroySubProgram(GpuProgramStageEntry* entry) = 0;                   // 55
    virtual void DestroyGpuProgram(GpuProgram* program);                               // 56
    virtual void SetConstantBufferInfo(int bufferId, int size);                        // 57
    virtual void DisableLights(int startLight) = 0;                                    // 58
    virtual void SetLight(int index, const GfxVertexLight& light) = 0;                 // 59
    virtual void SetAmbient(const float color[4]) = 0;                                 // 60
    virtual void RecordEnableFog(int fogMode, const FloatPropertyRef& start, const FloatPropertyRef& end,
                                 const FloatPropertyRef& density, const VectorPropertyRef& color,
                                 const ShaderLab::PropertySheet* sheet);                          // 61
    virtual void EnableFog(const GfxFogParams& fog) = 0;                               // 62
    virtual void DisableFog() = 0;                                                     // 63
    virtual VBO* CreateVBO() = 0;                                                      // 64
    virtual void DeleteVBO(VBO* vbo) = 0;                                              // 65
    virtual DynamicVBO& GetDynamicVBO() = 0;                                           // 66
    // Shared bodies of skinning (SkinningJobs.cpp) and batching (GfxDeviceBatching.cpp).
    virtual void BeginSkinning(int maxSkinCount);                                      // 67
    // Called between BeginSkinning and EndSkinning, once per mesh. The count given to
    // BeginSkinning is a maximum, so it must cover the calls that follow. The bool result has to
    // be looked at, since a mesh may not have been skinned.
    virtual bool SkinMesh(const SkinMeshInfo& skin, VBO* destination);                 // 68
    virtual void EndSkinning();                                                        // 69
    // Opens a static batch: one StaticBatchMesh per piece, then EndStaticBatching. The pieces
    // carry no matrix or buffer of their own; a single vertex buffer and a single world matrix
    // arrive at the end, so only meshes that share both can go into one batch.
    virtual void BeginStaticBatching(const ChannelBindings& channels, PrimitiveTopology topology); // 70
    // The start is given in bytes but the length in indices. Indices are 16 bits wide, so a piece
    // that begins at index 30 and has 12 indices passes firstIndexByte 60 and indexCount 12.
    virtual void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                 uint32_t firstIndexByte, uint32_t indexCount);        // 71
    virtual void EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, int channelMask); // 72
    // Opens a dynamic batch. Unlike the static kind, each mesh brings its own matrix and vertex
    // data, and EndDynamicBatching takes only a transform type. The vertex and index maxima are
    // fixed here, before the first mesh, so the sums over the whole batch must stay within them.
    virtual void BeginDynamicBatching(const ChannelBindings& channels, uint32_t availableChannels,
                                      uint32_t maxVertices, uint32_t maxIndices, PrimitiveTopology topology); // 73
    virtual void DynamicBatchMesh(const float matrix[16], const VertexBufferData& vertices, uint32_t firstVertex,
                                  uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                                  uint32_t indexCount);                                // 74
    virtual void EndDynamicBatching(int transformType);                                // 75
    virtual void DynamicBatchSprite(const float matrix[16], const SpriteRenderDataView* sprite, uint32_t color); // 76
    virtual void AddBatchingStats(int batchedTriangles, int batchedVertices, int batchedCalls); // 77
    // The record is created first, then filled by UpdateSkinSourceData and UpdateSkinBonePoses,
    // then used by SkinOnGPU, and finally handed back to DeleteGPUSkinningInfo of the same device.
    virtual GPUSkinningInfo* CreateGPUSkinningInfo() = 0;                              // 78
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo* info) = 0;                     // 79
    virtual void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) = 0;             // 80
    virtual void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* boneInfluences,
                                      bool dirty) = 0;                                 // 81
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* boneMatrices) = 0; // 82
    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                         int dimension, int format, uint32_t flags) = 0; // 83
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                         int dimension, int depthFormat, uint32_t flags) = 0; // 84
    // Takes the handle by reference, so the implementation can reset the caller's copy. Handles
    // copied elsewhere keep their old value and must be dropped by whoever holds them.
    virtual void DestroyRenderSurface(RenderSurfaceHandle& surface) = 0;               // 85
    // colors points to count handles, while there is one depth handle, one mip level and one face
    // for the whole set. The version with flags below has a base body, so a back-end without use
    // for the flags need not override it.
    virtual void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  int mipLevel, int face) = 0;                         // 86
    virtual void SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                           int mipLevel, int face, uint32_t flags);    // 87
    virtual void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) = 0; // 88
    virtual void DiscardContents(RenderSurfaceHandle& surface) = 0;                    // 89
    virtual void ResetActiveTargetsContentState();                                     // 90
    virtual void ResetSurfaceContentState(RenderSurfaceHandle surface);                // 91
    virtual void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle); // 92
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int index) = 0;            // 93
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() = 0;                     // 94
    virtual RenderSurfaceHandle GetBackBufferColorSurface();                           // 95
    virtual RenderSurfaceHandle GetBackBufferDepthSurface();                           // 96
    virtual void SetBackBufferColorSurface(RenderSurfaceHandle surface);               // 97
    virtual void SetBackBufferDepthSurface(RenderSurfaceHandle surface);               // 98
    virtual bool IsRenderTargetSizeSupported(int width, int height) const;             // 99
    virtual void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags); // 100
    // The base version draws from the same counter as CreateTextureIDWithoutDevice, so ids taken
    // before the device existed cannot clash with those taken after. An override has to keep clear
    // of the ids already handed out by that function.
    virtual TextureID CreateTextureID();                                               // 101
    virtual void FreeTextureID(TextureID texture);                                     // 102
    // First of two steps: it wraps a native texture in a record, and RegisterNativeTexture then
    // ties that record to a TextureID. The record is an untyped pointer, so it should go only to
    // the device that made it.
    virtual void* CreateNativeTextureRecord(void* nativeTexture);                      // 103
    virtual void RegisterNativeTexture(TextureID texture, void* record);               // 104
    virtual void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                                 int height, int format, int mipCount, uint32_t uploadFlags, int masterTextureLimit,
                                 int usageMode, int colorSpace, int options) = 0;     // 105
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                        int y, int width, int height, int format, int colorSpace) = 0; // 106
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                   int format, int mipCount, uint32_t uploadFlags, int colorSpace) = 0; // 107
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                 int depth, int format, int mipCount, uint32_t uploadFlags) = 0; // 108
    virtual void DeleteTexture(TextureID texture) = 0;                                 // 109
    virtual std::pair<int32_t, int32_t> ReservedOp110(uint64_t handle, int a, int b, int c, int d, int e); // 110
    virtual void ReservedOp111(uint64_t handle, int a, int b, int c, const void* data, int dataSize, int value); // 111
    virtual int GetPresentMode() = 0;                                                  // 112
    // A frame runs BeginFrame, EndFrame, PresentFrame. IsInsideFrame reports the state in between;
    // it has no public setter, so only the device classes themselves can change it.
    virtual void BeginFrame() = 0;                                                     // 113
    virtual void EndFrame() = 0;                                                       // 114
    virtual void PresentFrame() = 0;                                                   // 115
    virtual void PresentFrameWithInfo(const void* presentInfo);                        // 116
    virtual bool IsValidState() = 0;                                                   // 117
    virtual bool HandleInvalidState();                                                 // 118
    virtual void ReservedOp119();                                                      // 119
    virtual void FinishRendering() = 0;                                                // 120
    // Returns the number to pass to WaitOnCPUFence. The base class has a version of all three
    // fence calls, so code can use them without asking whether the device is threaded.
    virtual uint32_t InsertCPUFence();                                                 // 121
    virtual uint32_t GetNextCPUFence();                                                // 122
    virtual void WaitOnCPUFence(uint32_t fence);                                       // 123
    virtual void AcquireThreadOwnership();                                             // 124
    virtual void ReleaseThreadOwnership();                                             // 125
    virtual void ImmediateShape(float x, float y, float z, float scale, int shape);    // 126
    // Vertices go between ImmediateBegin and ImmediateEnd. Normal, color and texture coordinates
    // are set before the vertex they belong to, since the vertex call carries only a position.
    virtual void ImmediateVertex(float x, float y, float z) = 0;                       // 127
    virtual void ImmediateNormal(float x, float y, float z) = 0;                       // 128
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;               // 129
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;                  // 130
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;           // 131
    virtual void ImmediateBegin(PrimitiveTopology topology) = 0;                       // 132
    virtual void ImmediateEnd() = 0;                                                   // 133
    // The caller provides the memory, four bytes per pixel: a 64 by 32 region needs 64 * 32 * 4 =
    // 8192 bytes. No size is passed, so the callee cannot check it. The rectangle is given from
    // its left and bottom edges.
    virtual bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) = 0; // 134
    virtual bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                               int destY) = 0;                                         // 135
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y,
                                       int width, int height) = 0;                     // 136
    virtual void BeforeDrawCall(bool immediateMode) = 0;                               // 137
    virtual void ReservedOp138();                                                      // 138
    virtual bool IsPositionRequiredForTexGenUnit(int unit) const = 0;                  // 139
    virtual bool IsNormalRequiredForTexGenUnit(int unit) const = 0;                    // 140
    virtual bool IsPositionRequiredForTexGen() const = 0;                              // 141
    virtual bool IsNormalRequiredForTexGen() const = 0;                                // 142
    virtual void ReservedOp143(uint64_t value);                                        // 143
    virtual void ResetFrameStats();                                                    // 144
    virtual void BeginFrameStats();                                                    // 145
    virtual void EndFrameStats();                                                      // 146
    // Returns a reference, not a snapshot. A caller that compares two frames must copy the numbers
    // before the next frame updates them.
    virtual const GfxDeviceStats& GetFrameStats();                                     // 147
    virtual const GfxDeviceStats& RestoreFrameStats();                                 // 148
    virtual void SynchronizeStats();                                                   // 149
    virtual int GetCurrentTargetWidth() const;                                         // 150
    virtual int GetCurrentTargetHeight() const;                                        // 151
    virtual void ReservedOp152();                                                      // 152
    virtual void ReservedOp153();                                                      // 153
    virtual void ResetDynamicResources() = 0;                                          // 154
    virtual int GetDefaultRTFormat() const;                                            // 155
    virtual int GetDefaultHDRRTFormat() const;                                         // 156
    virtual void* GetNativeGfxDevice();                                                // 157
    // Native textures can be asked for as a pointer here or as a 32-bit number through
    // GetNativeTextureID, because graphics APIs differ: OpenGL names textures by integer, Direct3D
    // by object pointer.
    virtual void* GetNativeTexture(TextureID texture);                                 // 158
    virtual uint32_t GetNativeTextureID(TextureID texture);                            // 159
    virtual void IssuePluginEvent(int eventId);                                        // 160
    virtual uint64_t ReservedOp161();                                                  // 161
    virtual void ReservedOp162(uint64_t id);                                           // 162
    virtual void ReservedOp163(uint64_t id, const void* data, size_t size);            // 163
    virtual void ReservedOp164(uint64_t id, void* destination, size_t destinationSize); // 164
    virtual void ReservedOp165(uint64_t firstId, uint64_t secondId, uint32_t offset);  // 165
    virtual void ReservedOp166(int index, uint64_t value);                             // 166
    virtual void ReservedOp167(int index, uint64_t id);                                // 167
    virtual void ReservedOp168();                                                      // 168
    virtual GfxResourceHandle ReservedOp169(const uint8_t* data, size_t size);         // 169
    virtual void ReservedOp170(GfxResourceHandle& handle);                             // 170
    virtual void ReservedOp171(unsigned count, const uint32_t* sizes, GfxResourceHandle* out); // 171
    virtual void ReservedOp172(unsigned count, GfxResourceHandle* handles);            // 172
    virtual void ReservedOp173(uint64_t id, size_t first, size_t second, uint32_t value); // 173
    virtual void ReservedOp174(uint64_t id);                                           // 174
    virtual void ReservedOp175(unsigned count, GfxResourceHandle* handles, uint32_t mask, size_t dataSize,
                               const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                               const int* indices);                                    // 175
    // The arguments form four groups, each a count followed by the arrays it measures. The word
    // group alone has no index array, and the pair group has two value arrays that run in
    // parallel.
    virtual void ReservedOp176(int valueCount, const uint64_t* values, const int* valueIndices, int wordCount,
                               const uint32_t* words, int idCount, const uint64_t* ids, const int* idIndices,
                               int pairCount, const uint64_t* pairIds, const uint64_t* pairValues,
                               const int* pairIndices);                                // 176
    virtual void ReservedOp177(GfxResourceHandle handle, unsigned a, unsigned b, unsigned c); // 177
    virtual void ReservedOp178(uint32_t a, uint32_t b, uint32_t c);                    // 178
    virtual void ReservedOp179(uint32_t value, uint64_t id, uint32_t offset);          // 179
    virtual void SetStereoTarget(int eye);                                             // 180
    virtual uint64_t ReservedOp181();                                                  // 181
    virtual bool SetDisplayTarget(int display);                                        // 182

    // Base operations of the vertex-buffer list.
    void AddVBOToList(VBO* vbo);
    // Static, because unlinking needs only the node's own two neighbours; the caller does not have
    // to know which device the buffer is listed in. Adding needs the device, whose node anchors
    // the list.
    static void RemoveVBOFromList(VBO* vbo);
    // Reaches only buffers that are in this device's list, so a buffer that was never added keeps
    // its old contents. MarkAllVBOsLost below covers the same list.
    void RecreateAllVBOs();
    void MarkAllVBOsLost();

    bool GetInvertProjectionMatrix() const { return m_InvertProjectionMatrix; }
    BuiltinParamValues& GetBuiltinParamValues() { return m_BuiltinValues; }
    const BuiltinParamValues& GetBuiltinParamValues() const { return m_BuiltinValues; }
    // Indexes the array without a check, so shaderType must lie in 0 to kShaderTypeCount - 1.
    const BuiltinParamIndices* GetBuiltinParamIndices(int shaderType) const { return m_BuiltinParamIndices[shaderType]; }
    // Hands out the counters for writing. GetFrameStats gives read-only access instead.
    GfxDeviceStats& GetLiveFrameStats() { return m_LiveStats; }
    const MaterialPropertyBlockView GetPendingMaterialProperties() const;
    int GetRenderer() const { return m_Renderer; }
    bool IsThreadable() const { return m_IsThreadable; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    bool IsRecording() const { return m_IsRecording; }
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    int GetSpareSetting() const { return m_SpareSetting; }
    int GetFramebufferDepthFormat() const { return m_FramebufferDepthFormat; }
    void* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    // Only stores the pointer. It binds no surface and takes no reference, so whoever owns the
    // texture has to clear this before destroying it.
    void SetActiveRenderTexture(void* renderTexture) { m_ActiveRenderTexture = renderTexture; }
    // Fixed-function values given as literals or property references: while recording a display
    // list the references are recorded unresolved; otherwise resolved against sheet and set.
    void ApplyBlendState(const BlendStateObject* state, const FloatPropertyRef& alphaRef,
                         const ShaderLab::PropertySheet* sheet);
    // Each of the five references is settled by itself, so literals and properties can be mixed: a
    // shininess with nameId -1 is used as written while the diffuse color beside it is looked up
    // in the sheet.
    void ApplyMaterial(const VectorPropertyRef& ambient, const VectorPropertyRef& diffuse,
                       const VectorPropertyRef& specular, const VectorPropertyRef& emissive,
                       const FloatPropertyRef& shininess, const ShaderLab::PropertySheet* sheet);
    void ApplyColor(const VectorPropertyRef& color, const ShaderLab::PropertySheet* sheet);
    void ApplyFog(int fogMode, const FloatPropertyRef& start, const FloatPropertyRef& end,
                  const FloatPropertyRef& density, const VectorPropertyRef& color,
                  const ShaderLab::PropertySheet* sheet);

    // Fog mode of the fixed-function state; the parameter lists are chosen by it.
    virtual int GetCurrentFogMode() const { return kFogDisabled; }

    // The shared record whose entries all read "absent".
    static const BuiltinParamIndices& GetDefaultBuiltinParamIndices();

protected:
    // Back-end constructors run it again after installing their own tables.
    void ResetCommonState();

    BuiltinParamValues m_BuiltinValues;
    GfxDeviceStats m_LiveStats;
    GfxDeviceStats m_ReportedStats;
    bool m_InsideFrame = false;
    // Decides which way the Apply functions go. If it were left set after a recording ends, later
    // state changes would be recorded instead of reaching the device.
    bool m_IsRecording = false;
    // Plain data, not worked out from the type. The initializer is false, so deriving from
    // GfxThreadableDevice does not by itself make IsThreadable answer true.
    bool m_IsThreadable = false;
    void* m_ActiveRenderTexture = nullptr;
    // Pointers to const records, not copies, so a record has to outlive its use here. The default
    // record is shared by whoever points to it; giving a shader type its own indices means storing
    // another pointer, not editing that record.
    const BuiltinParamIndices* m_BuiltinParamIndices[kShaderTypeCount] = {};
    // Belongs with m_PendingPropertyValues: the two must be filled and emptied together. Growing a
    // vector can move its storage, so pointers into either one do not survive the next addition.
    std::vector<PropertyBlockEntry> m_PendingPropertyEntries;
    std::vector<float> m_PendingPropertyValues;
    bool m_InvertProjectionMatrix = false;
    int32_t m_Renderer = kGfxRendererNone;
    // Settles whether CalculateDeviceProjectionMatrix does anything: when true the matrix stays as
    // it is, and even a requested Y flip is not applied.
    bool m_UsesOpenGLTextureCoords = false;
    bool m_UsesHalfTexelOffset = false;
    int32_t m_SpareSetting = 0;
    int32_t m_FramebufferDepthFormat = 0;
    RenderSurfaceHandle m_BackBufferColorSurface;
    RenderSurfaceHandle m_BackBufferDepthSurface;
    // The device's own node, the anchor of the list and not a buffer itself. Its address is stored
    // in the first and last buffers, so buffers still linked when the device goes away would point
    // into freed memory.
    VBOListNode m_VertexBuffers;
};

// A device able to run on the render thread offers these to the threaded machinery.
class GfxThreadableDevice : public GfxDevice
{
public:
    virtual void OnDeviceCreated(bool onRenderThread);                                 // 183
    virtual bool IsCombineModeSupported(uint32_t combineMode) = 0;                     // 184
    // Receives bindings and colors that are already resolved, where SetTextureCombiners takes a
    // property sheet. The render thread thus does not read a sheet the main thread may be
    // changing. textureColors points to rows of four floats, so textureColors[2][3] is the fourth
    // component of the third row.
    virtual void SetTextureCombinersThreadable(TextureCombiners* combiners, const TexEnvBinding* unitData,
                                               const float (*textureColors)[4]) = 0;   // 185
    // The three arrays run in parallel by shader type: programs[t], params[t] and buffers[t]
    // belong together. The buffers are raw bytes, so they must have been written with the same
    // parameter list that is passed beside them.
    virtual void SetShadersThreadable(const ChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                                      const ProgramParamList* const params[kShaderTypeCount],
                                      const uint8_t* const buffers[kShaderTypeCount]) = 0; // 186
    // The fog mode is an argument because an entry's parameter lists depend on it. An entry needs
    // its parameters created for a mode before it is drawn with that mode.
    virtual void CreateShaderParameters(GpuProgramStageEntry* entry, int fogMode) = 0; // 187
};

// Registry: the main thread's device and the device a render thread registered.
GfxDevice& GetGfxDevice();
// The form for code that may run before a device exists: a pointer can be null, while the
// reference from GetGfxDevice cannot express that there is none. IsGfxDeviceCreated answers the
// same question without fetching the device.
GfxDevice* GetGfxDevicePointer();
GfxDevice& GetRealGfxDevice();
bool IsGfxDeviceCreated();
// The next value of the process-wide texture id counter (first 1) that the base
// GfxDevice::CreateTextureID answers; objects made before a device exists take theirs here.
TextureID CreateTextureIDWithoutDevice();
// A literal (nameId -1) or the float of a property as seen from sheet.
float ResolveFloatPropertyRef(const FloatPropertyRef& value, const ShaderLab::PropertySheet* sheet);
// The vector property's four floats, or each component resolved by itself.
void ResolveVectorPropertyRef(const VectorPropertyRef& vector, const ShaderLab::PropertySheet* sheet, float result[4]);

// Registers the device that GetGfxDevice returns. SetRealGfxDevice fills the other slot. With a
// client in between the two are different objects, so replacing one does not replace the other.
void SetGfxDevice(GfxDevice* device);
void SetRealGfxDevice(GfxDevice* device);
// Marks the calling thread, so it has to run on the render thread itself and not on the thread
// that starts it. IsRenderThreadCurrent then compares its own caller with that mark.
void SetRenderThreadToCurrent();
bool IsRenderThreadCurrent();
// Destroys the registered real device, if any.
void DestroyRealGfxDevice();

// 0 direct, 1 client with render thread, 2 client without.
void SetGfxThreadingMode(int mode);
int GetGfxThreadingMode();

// Leaves matrix unchanged for OpenGL texture coordinates; otherwise optionally flips Y
// and maps clip depth -w..w to 0..w.
void CalculateDeviceProjectionMatrix(float matrix[16], bool usesOpenGLTextureCoords, bool invertY);

// Fills the built-in light vectors of one fixed-function light from the view matrix.
void SetupVertexLightParams(BuiltinParamValues& values, int index, const GfxVertexLight& light);

// Binds one texture unit of the real device from a prepared binding.
void ApplyTexEnvToDevice(int unit, int samplerUnit, const TexEnvBinding& binding);
