// The device the main thread draws with when rendering runs threaded: every operation is
// written as a command (GfxCommands.h) for the render worker, or called on the real device
// directly when nothing is serialised; queries the client can answer from what it sent are
// answered here, without a round trip. Also records display lists (ThreadedDisplayList.h).
// Created through CreateClientGfxDevice (GfxDeviceCreation.h).
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "Runtime/core/threads/ThreadedStreamBuffer.h"
#include "Runtime/gfxdevice/GPUSkinningInfo.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/RenderSurfaceBase.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/threaded/GfxCommands.h"

class GfxDeviceWorker;
class ThreadedDynamicVBO;
class ThreadedDisplayList;

// A render surface handed out by the client. The head carries what callers read; the real
// surface is filled in by the worker or the direct path (null in a back-buffer record stands
// for the real device's back buffer).
struct ClientRenderSurface : RenderSurfaceBase
{
    // Commands can carry the address of the client's record before this is filled in, which is why
    // callers hold the record and not the real surface.
    RenderSurfaceBase* realSurface = nullptr;
    int32_t depthFormat = 0;
};

// Texture combiners handed out by the client: the real ones once made, and a copy of the
// descriptions (the worker creates from the copy, long after the caller's may be gone).
struct ClientTextureCombiners : TextureCombiners
{
    // A plain pointer without a destructor to free it: deleting the client's object does not
    // delete the real combiners.
    TextureCombiners* realCombiners = nullptr;
    std::vector<TextureCombinerDesc> descriptions;
};

// The cells of the reserved resource operations.
struct ReservedSizedCell
{
    // Zero until a handle has been stored, so a new cell can be told from a filled one.
    GfxResourceHandle handle = 0;
    uint32_t size = 0;
};
void FreeReservedHandleCell(GfxResourceHandle* cell);
void FreeReservedSizedCell(ReservedSizedCell* cell);
// The heap cell through which a threaded vertex buffer's commands name its real buffer.
VBO** AllocateThreadedVBOCell();
// Frees the cell and not the buffer it points to; null is accepted. A command still waiting in the
// stream may hold the cell's address, so the cell can go only after the last such command has been
// read.
void FreeThreadedVBOCell(VBO** cell);

// Wraps the real device's GPU skinning record. Callers fill the proxy's fields; the client
// brings them to the real record before the render thread uses it.
struct ClientGPUSkinningInfo : GPUSkinningInfo
{
    // Wraps the record without taking it over: the proxy has no destructor of its own, so deleting
    // the proxy leaves realInfo to be deleted separately.
    explicit ClientGPUSkinningInfo(GPUSkinningInfo* real) : realInfo(real) {}
    // The three overrides do nothing on purpose of the data path: skinning work goes through the
    // device's UpdateSkinSourceData, UpdateSkinBonePoses and SkinOnGPU, which take the proxy as an
    // argument. Calling these on the proxy directly has no effect on the real record.
    void UpdateSourceData(const void*, const void*, bool) override {}
    void UpdateSourceBones(int, const float*) override {}
    void SkinOnGPU(bool) override {}

    GPUSkinningInfo* realInfo;
};

// A level of commands: level 0 the main stream, level 1 a display list being recorded.
struct RecordingLevel
{
    // Makes a level ready for the next recording. EndRecording calls it once the list has been
    // built from the level, since the stream bytes, patches and called lists are gone afterwards.
    // It uses ResetGrowable, so it belongs to the recording level and not to the main ring.
    void Reset();

    // Created by the client's constructor in one of two modes: a ring shared with the worker for
    // level 0, when threaded, and a growable buffer for level 1.
    ThreadedStreamBuffer stream;
    GfxPatchTable patches;
    // Stays set once raised, until Reset. One command that cannot be replayed therefore makes
    // EndRecording refuse the whole list, even if everything after it recorded well.
    bool recordingFailed = false;
    // Cleared when a recording begins although shaderActive is copied over, so inherited flags can
    // be told from shaders set by the recording itself.
    bool shadersSet = false;
    // Each level has its own flags. BeginRecording copies the outer level's, and when the
    // recording ends the outer level's are current again, untouched by what was recorded.
    uint8_t shaderActive[kShaderTypeCount] = {};
    // -1 no fog command recorded, -2 fog disabled last, else the offset of the fog record.
    int32_t fogRecordPosition = -1;
    // Lists called while recording: the recorded calls hold one reference each, which the
    // finished list keeps until it goes.
    std::vector<ThreadedDisplayList*> calledLists;
};

// Orders state descriptions for the maps by comparing raw memory. Every byte counts, padding
// included, so a description has to be filled in completely before the lookup or two equal ones
// get separate entries. The order is not numeric: on a little-endian machine 256 (bytes 00 01 00
// 00) sorts before 1 (01 00 00 00), which is fine for a map key. 0.0f and -0.0f are different
// keys.
struct ByteOrderLess
{
    template <class T> bool operator()(const T& a, const T& b) const { return memcmp(&a, &b, sizeof(T)) < 0; }
};

// An operation has two ways to go, chosen by m_Serialize: write a command to the current stream,
// or call m_RealDevice on this thread. State the client answers queries from is kept in members
// here and has to be updated either way, because the worker does not report it back. The streams,
// the level pointers and these copies carry no lock, so one thread at a time may use the client.
class GfxDeviceClient : public GfxDevice
{
public:
    // With noWorker set, m_Worker stays null, and CreateRealDevice, which calls through it, must
    // not be used. A streamSize of 0 selects kGfxDefaultStreamSize; without threading the size is
    // not used at all.
    GfxDeviceClient(bool threaded, bool noWorker, uint32_t streamSize);
    // Waits for the worker to finish Quit before it frees anything, so it must not run on the
    // render thread.
    ~GfxDeviceClient() override;

    // Creates the real device through the worker; false when none could be made.
    bool CreateRealDevice(int rendererId, bool startThread);

    // Display lists: commands go to a recording level until EndRecording makes the list
    // (null and false when something recorded cannot be replayed).
    bool BeginRecording();
    // Also plays the new list once on the level that becomes current, so the caller sees the
    // recorded commands take effect without calling the list again. On failure outList is set to
    // null.
    bool EndRecording(ThreadedDisplayList** outList);

    // Restore operations after a display list call.
    void SetFogDisabledState() { m_Fog.mode = kFogDisabled; }
    // Changes only the client's copy, and writes no command: the list that was called has already
    // brought the real device to this state.
    void SetFogState(const GfxCmdEnableFog& fog);
    // Writes to the current level. If a list is called while another is being recorded, the
    // recording level's flags change and the main level's stay as they were.
    void SetShaderActiveFlags(const uint8_t flags[kShaderTypeCount]);
    int GetCurrentFogMode() const override { return m_Fog.mode; }

    // The stream layer.
    ThreadedStreamBuffer& GetCurrentStream() { return *m_CurrentStream; }
    // Level 0 even during a recording, for what has to reach the worker at once. Using
    // GetCurrentStream there would put it into the list instead.
    ThreadedStreamBuffer& GetMainStream() { return m_Levels[0].stream; }
    RecordingLevel& GetCurrentLevel() { return *m_CurrentLevel; }
    // True during a recording, threaded or not, and otherwise only for a threaded client that has
    // not taken the device over. For example, threaded with an ownership depth of 1 gives false
    // once EndRecording has returned to level 0.
    bool IsSerializing() const { return m_Serialize; }
    bool IsThreaded() const { return m_Threaded; }
    bool IsRecordingList() const { return m_RecordingDepth > 0; }
    // Null for a client built with noWorker, so callers test it, as SubmitAndWait does.
    GfxDeviceWorker* GetWorker() const { return m_Worker; }
    // Null until CreateRealDevice has succeeded. While the render thread owns the device, a call
    // through this pointer from another thread runs alongside the worker's own.
    GfxDevice* GetRealDevice() const { return m_RealDevice; }
    // Always aligned to 4, even if the record after it needs 8; the gap then falls between id and
    // record. The worker is told of the data by Submit, so a command without one may wait in the
    // stream.
    void WriteCommand(GfxCommand id) { m_CurrentStream->WriteValueType<int32_t>(id, 4); }
    template <class T> void WriteRecord(const T& record)
    {
        // Two alignments are used, whatever the type asks for: GfxCmdClear goes to a multiple of
        // 4, GfxCmdSetTexture with its 64-bit id to a multiple of 8. The reader has to apply the
        // same rule or it starts the record at the wrong byte. T has to be a plain type that
        // survives a byte copy.
        m_CurrentStream->WriteValueType(record, alignof(T) >= 8 ? 8 : 4);
    }
    // Sends the address and nothing behind it. In a 64-bit process it takes 8 bytes on an 8-byte
    // boundary.
    void WritePointer(const void* pointer) { WriteRecord(reinterpret_cast<uintptr_t>(pointer)); }
    // Inline like the writers above: the role sources call it for every small block.
    void WriteBytes(const void* data, uint32_t size, uint32_t alignment)
    {
        // The space is reserved even if nothing is copied, and an empty block never touches data,
        // which may then be null. Unlike WriteBufferData, this does not round the size up, so the
        // caller's next write has to bring its own alignment.
        void* target = m_CurrentStream->GetWritePointer(size, alignment);
        if (target != nullptr && size != 0)
            std::memcpy(target, data, size);
    }
    // Inline when it fits half the ring (or a display list is being recorded), else in chunks.
    void WriteBufferData(const void* data, uint32_t size);
    void Submit() { m_CurrentStream->WriteSubmitData(); }
    // Submits and waits for the worker's answer to a blocking command.
    void SubmitAndWait();
    // Does nothing outside a recording, so an operation that cannot be replayed may call it
    // without asking first whether a list is being made.
    void MarkRecordingFailed()
    {
        if (m_RecordingDepth > 0)
            m_CurrentLevel->recordingFailed = true;
    }

    void InvalidateState() override;
    // Empty on the client: the plugin event itself travels as a command of its own, and these two
    // calls send nothing to the worker.
    void BeforePluginEvent() override {}
    void AfterPluginEvent() override {}
    void ReservedOp5(int value) override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool invert) override;
    BlendStateObject* CreateBlendState(const BlendStateDesc& desc) override;
    DepthStateObject* CreateDepthState(const DepthStateDesc& desc) override;
    StencilStateObject* CreateStencilState(const StencilStateDesc& desc) override;
    RasterStateObject* CreateRasterState(const RasterStateDesc& desc) override;
    void RecordSetBlendState(const BlendStateObject* state, const FloatPropertyRef& alphaRef,
                             const ShaderLab::PropertySheet* sheet) override;
    void SetBlendState(const BlendStateObject* state, float alphaRef) override;
    void SetRasterState(const RasterStateObject* state) override;
    void SetDepthState(const DepthStateObject* state) override;
    void SetStencilState(const StencilStateObject* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override { return m_SRGBWrite != 0; }
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override { return m_Wireframe != 0; }
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    const float* GetMatrix() override;
    // This and the three getters after it return the client's live array, not a snapshot. A caller
    // that needs the matrix after setting another has to copy the 16 floats.
    const float* GetWorldMatrix() const override { return m_WorldMatrix; }
    const float* GetViewMatrix() const override { return m_ViewMatrix; }
    const float* GetProjectionMatrix() const override { return m_ProjectionMatrix; }
    const float* GetDeviceProjectionMatrix() const override { return m_DeviceProjectionMatrix; }
    void SetInverseScale(float invScale) override;
    void SetNormalizationBackface(int normalizationMode, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void RecordSetMaterial(const VectorPropertyRef& ambient, const VectorPropertyRef& diffuse,
                           const VectorPropertyRef& specular, const VectorPropertyRef& emissive,
                           const FloatPropertyRef& shininess, const ShaderLab::PropertySheet* sheet) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void RecordSetColor(const VectorPropertyRef& color, const ShaderLab::PropertySheet* sheet) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    // Copies four int32 values, 16 bytes, so out has to have room for all four. The same holds for
    // GetScissorRect.
    void GetViewport(int out[4]) const override { std::memcpy(out, m_Viewport, sizeof(m_Viewport)); }
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    // m_ScissorState starts at -1, so this answers false until a scissor state has been set; only
    // the value 1 counts as enabled.
    bool IsScissorEnabled() const override { return m_ScissorState == 1; }
    void GetScissorRect(int out[4]) const override { std::memcpy(out, m_ScissorRect, sizeof(m_ScissorRect)); }
    TextureCombiners* CreateTextureCombiners(int count, const TextureCombinerDesc* descs,
                                             const ShaderLab::PropertySheet* sheet, uint32_t flags) override;
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;
    void SetTextureCombiners(TextureCombiners* combiners, const ShaderLab::PropertySheet* sheet) override;
    void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMap,
                          int colorSpace) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void SetTextureName(TextureID texture, const char* name) override;
    void SetMaterialProperties(const MaterialPropertyBlockView& block) override;
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;
    void SetShadersMainThread(GpuProgramStageEntry* const entries[kShaderTypeCount],
                              const ShaderLab::PropertySheet* sheet) override;
    bool IsShaderActive(int shaderType) const override;
    // An entry's parameter set for the fog mode, made where the programs live: on the render
    // thread (waiting for it) or by the real device at once.
    void CreateShaderParametersOnWorker(GpuProgramStageEntry* entry, int fogMode);
    void DestroySubProgram(GpuProgramStageEntry* entry) override;
    void SetConstantBufferInfo(int bufferId, int size) override;
    void DisableLights(int startLight) override;
    void SetLight(int index, const GfxVertexLight& light) override;
    void SetAmbient(const float color[4]) override;
    void RecordEnableFog(int fogMode, const FloatPropertyRef& start, const FloatPropertyRef& end,
                         const FloatPropertyRef& density, const VectorPropertyRef& color,
                         const ShaderLab::PropertySheet* sheet) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    void BeginSkinning(int maxSkinCount) override;
    bool SkinMesh(const SkinMeshInfo& skin, VBO* destination) override;
    void EndSkinning() override;
    void BeginStaticBatching(const ChannelBindings& channels, PrimitiveTopology topology) override;
    void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                         uint32_t indexCount) override;
    void EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, int channelMask) override;
    void BeginDynamicBatching(const ChannelBindings& channels, uint32_t availableChannels, uint32_t maxVertices,
                              uint32_t maxIndices, PrimitiveTopology topology) override;
    void DynamicBatchMesh(const float matrix[16], const VertexBufferData& vertices, uint32_t firstVertex,
                          uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                          uint32_t indexCount) override;
    void EndDynamicBatching(int transformType) override;
    void DynamicBatchSprite(const float matrix[16], const SpriteRenderDataView* sprite, uint32_t color) override;
    void AddBatchingStats(int batchedTriangles, int batchedVertices, int batchedCalls) override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* boneInfluences,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* boneMatrices) override;
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int format, uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override;
    void SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                   int mipLevel, int face, uint32_t flags) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    // This and ResetSurfaceContentState write no command, and GfxCommands.h has no id for either,
    // so a call through the client does not reach the real device.
    void ResetActiveTargetsContentState() override {}
    void ResetSurfaceContentState(RenderSurfaceHandle) override {}
    void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    // Hands back the client's record, wrapped as a handle, and not the real surface. It can go
    // straight back into SetRenderTargets on this client, but it is not a surface the real device
    // knows.
    RenderSurfaceHandle GetActiveRenderDepthSurface() override { return {m_ActiveDepthSurface}; }
    bool IsRenderTargetSizeSupported(int width, int height) const override;
    void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags) override;
    void* CreateNativeTextureRecord(void* nativeTexture) override;
    void RegisterNativeTexture(TextureID texture, void* record) override;
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t uploadFlags, int masterTextureLimit, int usageMode,
                         int colorSpace, int options) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    std::pair<int32_t, int32_t> ReservedOp110(uint64_t handle, int a, int b, int c, int d, int e) override;
    void ReservedOp111(uint64_t handle, int a, int b, int c, const void* data, int dataSize, int value) override;
    int GetPresentMode() override;
    void BeginFrame() override;
    void EndFrame() override;
    // Shares the path of the call with information; null stands for having none, which the command
    // reports in its hasInfo byte.
    void PresentFrame() override { PresentFrameWithInfo(nullptr); }
    void PresentFrameWithInfo(const void* presentInfo) override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void ReservedOp119() override;
    void FinishRendering() override;
    uint32_t InsertCPUFence() override;
    uint32_t GetNextCPUFence() override;
    void WaitOnCPUFence(uint32_t fence) override;
    // Counted by m_OwnershipDepth, so each call needs its own ReleaseThreadOwnership. While the
    // depth is above 0, EndRecording turns serialising off and operations run on the real device
    // from this thread.
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(PrimitiveTopology topology) override;
    void ImmediateEnd() override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    // No command goes out for this, nor for ResetDynamicResources further down: neither has an id
    // in GfxCommands.h.
    void BeforeDrawCall(bool) override {}
    bool IsPositionRequiredForTexGenUnit(int unit) const override;
    bool IsNormalRequiredForTexGenUnit(int unit) const override;
    bool IsPositionRequiredForTexGen() const override;
    bool IsNormalRequiredForTexGen() const override;
    void ReservedOp143(uint64_t value) override;
    void ResetFrameStats() override;
    void BeginFrameStats() override;
    void EndFrameStats() override;
    const GfxDeviceStats& GetFrameStats() override;
    const GfxDeviceStats& RestoreFrameStats() override;
    void SynchronizeStats() override;
    void ResetDynamicResources() override {}
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
    void* GetNativeGfxDevice() override;
    void* GetNativeTexture(TextureID texture) override;
    uint32_t GetNativeTextureID(TextureID texture) override;
    void IssuePluginEvent(int eventId) override;
    void ReservedOp163(uint64_t id, const void* data, size_t size) override;
    void ReservedOp164(uint64_t id, void* destination, size_t destinationSize) override;
    void ReservedOp165(uint64_t firstId, uint64_t secondId, uint32_t offset) override;
    void ReservedOp166(int index, uint64_t value) override;
    void ReservedOp167(int index, uint64_t id) override;
    void ReservedOp168() override;
    GfxResourceHandle ReservedOp169(const uint8_t* data, size_t size) override;
    void ReservedOp170(GfxResourceHandle& handle) override;
    void ReservedOp171(unsigned count, const uint32_t* sizes, GfxResourceHandle* out) override;
    void ReservedOp172(unsigned count, GfxResourceHandle* handles) override;
    void ReservedOp173(uint64_t id, size_t first, size_t second, uint32_t value) override;
    void ReservedOp174(uint64_t id) override;
    void ReservedOp175(unsigned count, GfxResourceHandle* handles, uint32_t mask, size_t dataSize, const uint8_t* data,
                       const uint32_t* sizes, const uint32_t* offsets, const int* indices) override;
    void ReservedOp176(int valueCount, const uint64_t* values, const int* valueIndices, int wordCount,
                       const uint32_t* words, int idCount, const uint64_t* ids, const int* idIndices, int pairCount,
                       const uint64_t* pairIds, const uint64_t* pairValues, const int* pairIndices) override;
    void ReservedOp177(GfxResourceHandle handle, unsigned a, unsigned b, unsigned c) override;
    void ReservedOp178(uint32_t a, uint32_t b, uint32_t c) override;
    void ReservedOp179(uint32_t value, uint64_t id, uint32_t offset) override;
    void SetStereoTarget(int eye) override;
    bool SetDisplayTarget(int display) override;

private:
    void UpdateTexGenMasks(int unit, int texGenMode);
    void WriteFogRecord(const GfxCmdEnableFog& fog);
    void SyncSkinningInfo(ClientGPUSkinningInfo& proxy);
    RenderSurfaceHandle RealColorOrBackBuffer(const ClientRenderSurface* surface);
    RenderSurfaceHandle RealDepthOrBackBuffer(const ClientRenderSurface* surface);
    void WriteRenderTargets(GfxCommand command, uint32_t flags, bool withFlags);

    using BlendRecord = ClientDeviceState<BlendStateDesc, BlendStateObject>;
    using DepthRecord = ClientDeviceState<DepthStateDesc, DepthStateObject>;
    using StencilRecord = ClientDeviceState<StencilStateDesc, StencilStateObject>;
    using RasterRecord = ClientDeviceState<RasterStateDesc, RasterStateObject>;

    // Owned and deleted by the destructor, after Quit has been answered. It holds the address of
    // m_Levels[0].stream, so it has to be gone before the levels are.
    GfxDeviceWorker* m_Worker = nullptr;
    // Comes from the worker's Startup and is not deleted by this class.
    GfxDevice* m_RealDevice = nullptr;
    bool m_Threaded = false;
    // Starts out equal to m_Threaded. BeginRecording forces it to true, and EndRecording works it
    // out again from the recording depth and the ownership depth instead of restoring a saved
    // value, so a change of ownership during the recording is taken into account.
    bool m_Serialize = false;
    // Doubles as the index into m_Levels: 0 for the main stream, 1 while a list is recorded.
    int32_t m_RecordingDepth = 0;
    // The deepest recording allowed. BeginRecording uses m_Levels up to this index, so the array
    // needs one element more than this value: raising it to 2 calls for three levels, and the
    // constructor has to create the third stream.
    int32_t m_LevelCount = 1;
    // Points at the stream inside m_CurrentLevel and is switched together with it. The destructor
    // sets it to null after Quit, so nothing deleted after that may write commands.
    ThreadedStreamBuffer* m_CurrentStream = nullptr;
    RecordingLevel m_Levels[2];
    RecordingLevel* m_CurrentLevel = nullptr;
    // Made only for a threaded client; otherwise it stays null, and deleting it in the destructor
    // does nothing.
    ThreadedDynamicVBO* m_DynamicVBO = nullptr;
    // One record for each distinct description, owned by the map and deleted in the destructor.
    // The map stores pointers, so a record keeps its address when others are added, and commands
    // may refer to it for as long as the client lives.
    std::map<BlendStateDesc, BlendRecord*, ByteOrderLess> m_BlendStates;
    std::map<DepthStateDesc, DepthRecord*, ByteOrderLess> m_DepthStates;
    std::map<StencilStateDesc, StencilRecord*, ByteOrderLess> m_StencilStates;
    std::map<RasterStateDesc, RasterRecord*, ByteOrderLess> m_RasterStates;
    // The six matrices have no initialiser here; the constructor sets them all to the identity, so
    // a query before the first Set call still gets a valid matrix.
    float m_WorldMatrix[16];
    float m_ViewMatrix[16];
    float m_ProjectionMatrix[16];
    float m_DeviceProjectionMatrix[16];
    float m_ViewProjectionMatrix[16];
    float m_WorldViewMatrix[16];
    uint32_t m_MatrixDirty = 7;
    int32_t m_Viewport[4] = {};
    int32_t m_ScissorRect[4] = {};
    int32_t m_ScissorState = -1;
    // Slots hold client records, and null marks a slot without one. The records are not owned
    // through this array.
    ClientRenderSurface* m_ActiveColorSurfaces[4] = {};
    ClientRenderSurface* m_ActiveDepthSurface = nullptr;
    // Both back-buffer records are made by the constructor and deleted by the destructor, and the
    // base class holds handles to them in between. Their realSurface stays null, so it has to be
    // tested before use.
    ClientRenderSurface* m_BackBufferColor = nullptr;
    ClientRenderSurface* m_BackBufferDepth = nullptr;
    // Above 0 while this thread holds the real device. EndRecording reads it to decide whether a
    // threaded client goes back to writing commands.
    int32_t m_OwnershipDepth = 0;
    uint32_t m_FenceCount = 0;
    uint32_t m_PresentCount = 0;
    bool m_PresentPending = false;
    uint8_t m_Wireframe = 0;
    uint8_t m_SRGBWrite = 0;
    uint32_t m_TexGenPositionUnits = 0;
    uint32_t m_TexGenNormalUnits = 0;
    // The client's view of the fog, from which GetCurrentFogMode answers. Calling a display list
    // changes the fog on the real device without passing through EnableFog here, so SetFogState or
    // SetFogDisabledState has to follow to keep the two in step.
    GfxFogParams m_Fog;
    float m_Ambient[4] = {};
};

// Creates the client as CreateClientGfxDevice asks (flags other than 4).
GfxDevice* CreateGfxDeviceClient(int rendererId, unsigned flags, size_t streamSize, void* memory);
