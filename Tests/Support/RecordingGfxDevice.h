// A threadable graphics device for tests: every operation the base leaves abstract is
// recorded by name (immediate-mode calls with their arguments), matrices and a few
// states are kept, and state objects come from the shared per-description caches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/RenderSurfaceBase.h"
#include "Runtime/gfxdevice/StateObjectCache.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/VertexBuffer.h"

// Calls as a test reads them, one line each. A call is kept as its name and the numbers it
// received; its line is written the first time the list is read, so recording costs no text
// formatting. Reads like a vector of strings (size, indexing, iteration, comparison).
class RecordedCallList
{
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    // How a call's line is written.
    enum Style : uint8_t
    {
        kNameOnly,   // Name
        kValueList,  // Name(v,v,): integers as %d / %u, floats as %f, each followed by a comma
        kPrintf,     // Name(v,v): integers as %d / %u, floats as %g
        kBytes,      // Name(index,hexbytes)
        kOwnText,    // a line given as text
    };

    size_t size() const { return m_Records.size(); }
    bool empty() const { return m_Records.empty(); }
    void clear()
    {
        m_Records.clear();
        m_Values.clear();
        m_OwnTexts.clear();
        m_Lines.clear();
    }
    const std::vector<std::string>& Lines() const;
    operator const std::vector<std::string>&() const { return Lines(); }
    const std::string& operator[](size_t index) const { return Lines()[index]; }
    const std::string& front() const { return Lines().front(); }
    const std::string& back() const { return Lines().back(); }
    const_iterator begin() const { return Lines().begin(); }
    const_iterator end() const { return Lines().end(); }
    friend bool operator==(const RecordedCallList& a, const RecordedCallList& b) { return a.Lines() == b.Lines(); }
    friend bool operator==(const RecordedCallList& a, const std::vector<std::string>& b) { return a.Lines() == b; }
    friend std::ostream& operator<<(std::ostream& out, const RecordedCallList& list);

    // A line given as text.
    void push_back(std::string line);
    // A call by its name (a string that outlives the list), then its values.
    void Begin(const char* name, Style style)
    {
        m_Records.push_back({name, style, static_cast<uint32_t>(m_Values.size()), 0});
    }
    void Add(int value) { Push(Value::kInt).i = value; }
    void Add(bool value) { Push(Value::kInt).i = value ? 1 : 0; }
    void Add(unsigned value) { Push(Value::kUnsigned).u = value; }
    void Add(float value) { Push(Value::kFloat).f = value; }
    void Add(const float* values, int count)
    {
        for (int i = 0; i < count; ++i)
            Add(values[i]);
    }
    void AddBytes(const void* bytes, size_t size);
    // The last call recorded, once more (the same line in a second list).
    void CopyLastOf(const RecordedCallList& other);

private:
    struct Value
    {
        enum Kind : uint8_t
        {
            kInt,
            kUnsigned,
            kFloat,
            kByte,
        } kind;
        union
        {
            int32_t i;
            uint32_t u;
            float f;
        };
    };
    struct Record
    {
        const char* name;
        Style style;
        uint32_t firstValue;
        uint32_t valueCount;
    };
    Value& Push(Value::Kind kind)
    {
        m_Values.push_back(Value{kind, {0}});
        ++m_Records.back().valueCount;
        return m_Values.back();
    }
    std::string Format(const Record& record) const;

    std::vector<Record> m_Records;
    std::vector<Value> m_Values;
    // Lines given as text, in order; a kOwnText record's first value indexes them.
    std::vector<std::string> m_OwnTexts;
    // The lines written so far: those of the first m_Lines.size() records.
    mutable std::vector<std::string> m_Lines;
};

class RecordingVBO : public BufferedVBO
{
public:
    void UpdateVertexData(const VertexBufferData& data) override
    {
        ++vertexUploads;
        BufferVertexData(data);
    }
    void UpdateIndexData(const IndexBufferData& data) override
    {
        ++indexUploads;
        uploadedIndexCount = data.count;
    }
    struct Draw
    {
        uint32_t firstIndexByte;
        uint32_t indexCount;
        uint32_t firstVertex;
        uint32_t vertexCount;
    };
    // Also reported to the current device when it is a recording one (RecordingGfxDevice::onDraw).
    void DrawVBO(const ChannelBindings&, uint32_t firstIndexByte, uint32_t indexCount, PrimitiveTopology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelBindings&, const uint16_t*, uint32_t, PrimitiveTopology, uint32_t, uint32_t,
                           uint32_t) override
    {
    }
    void Recreate() override { ++recreateCount; }
    bool IsVertexBufferLost() const override { return lost; }
    void MarkBuffersLost() override { lost = true; }

    int recreateCount = 0;
    bool lost = false;
    int vertexUploads = 0;
    int indexUploads = 0;
    uint64_t uploadedIndexCount = 0;
    std::vector<Draw> draws;
};

// Refuses every chunk unless acceptChunks is set; then it hands out memory of the asked size
// and keeps what each released chunk held and whether it was drawn.
class RecordingDynamicVBO : public DynamicVBO
{
public:
    struct Chunk
    {
        uint32_t channelMask = 0;
        DrawMode drawMode = kDrawIndexedTriangles;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        std::vector<uint8_t> vertices; // vertexCount x the stride of the channels
        std::vector<uint16_t> indices;
        int draws = 0;
    };

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DrawMode drawMode,
                  void** vertices, void** indices) override
    {
        *vertices = nullptr;
        *indices = nullptr;
        if (!acceptChunks)
            return false;
        m_Pending = Chunk();
        m_Pending.channelMask = channelMask;
        m_Pending.drawMode = drawMode;
        m_Stride = 0;
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
            if (channelMask & (1u << channel))
                m_Stride += GetDefaultChannelByteSize(channel);
        m_VertexSpace.assign(static_cast<size_t>(m_Stride) * maxVertices, 0);
        m_IndexSpace.assign(maxIndices, 0);
        *vertices = m_VertexSpace.data();
        *indices = m_IndexSpace.data();
        return true;
    }
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override
    {
        m_Pending.vertexCount = vertexCount;
        m_Pending.indexCount = indexCount;
        m_Pending.vertices.assign(m_VertexSpace.begin(), m_VertexSpace.begin() + static_cast<size_t>(m_Stride) * vertexCount);
        m_Pending.indices.assign(m_IndexSpace.begin(), m_IndexSpace.begin() + indexCount);
        chunks.push_back(m_Pending);
    }
    void DrawChunk(const ChannelBindings&) override
    {
        if (!chunks.empty())
            ++chunks.back().draws;
    }
    void Recreate() override { ++recreateCount; }

    int recreateCount = 0;
    bool acceptChunks = false;
    std::vector<Chunk> chunks;

private:
    Chunk m_Pending;
    std::vector<uint8_t> m_VertexSpace;
    std::vector<uint16_t> m_IndexSpace;
};

class RecordingGfxDevice : public GfxThreadableDevice
{
public:
    explicit RecordingGfxDevice(int renderer = kGfxRendererOpenGLES20);

    // Calls since construction or the last ClearCalls.
    RecordedCallList calls;
    // What reached the device as draws, for tests that follow a render loop's batching: a
    // recording vertex buffer drawn on its own (count 0, with the world matrix it drew under and
    // the indices it drew), or a static or dynamic batch drawn as one (count: the meshes or
    // sprites in it).
    struct DrawReport
    {
        int batchCount;
        const float* world;
        // A buffer drawn on its own, and the first byte of the indices it drew.
        const VBO* buffer;
        uint32_t firstIndexByte;
    };
    void (*onDraw)(void* listener, const DrawReport& report) = nullptr;
    void* drawListener = nullptr;
    void ReportBufferDraw(const VBO& buffer, uint32_t firstIndexByte);
    void ClearCalls() { calls.clear(); }
    // The calls above that take values, each with every value it received (records as their
    // bytes, padding included): what a forwarding device must pass on unchanged.
    RecordedCallList arguments;
    int invalidateCount = 0;
    int fogMode = kFogDisabled;
    float ambient[4] = {};

    // What the last SetShadersThreadable received, values copied.
    struct BoundShaders
    {
        const ChannelBindings* channels = nullptr;
        GpuProgram* programs[kShaderTypeCount] = {};
        const ProgramParamList* params[kShaderTypeCount] = {};
        std::vector<uint8_t> values[kShaderTypeCount];
    } bound;
    // The programs the entries given to DestroySubProgram held, in order (the entries are freed,
    // as a device frees them).
    std::vector<const GpuProgram*> destroyedPrograms;

    int GetCurrentFogMode() const override { return fogMode; }

    void InvalidateState() override;
    void Clear(uint32_t flags, const float* color, float depth, int stencil) override
    {
        Note("Clear");
        NoteArguments("Clear", flags, color, 4, depth, stencil);
    }
    BlendStateObject* CreateBlendState(const BlendStateDesc& desc) override { return m_Blend.FindOrCreate(desc); }
    DepthStateObject* CreateDepthState(const DepthStateDesc& desc) override { return m_Depth.FindOrCreate(desc); }
    StencilStateObject* CreateStencilState(const StencilStateDesc& desc) override
    {
        return m_Stencil.FindOrCreate(desc);
    }
    RasterStateObject* CreateRasterState(const RasterStateDesc& desc) override { return m_Raster.FindOrCreate(desc); }
    void SetBlendState(const BlendStateObject*, float) override { Note("SetBlendState"); }
    void SetRasterState(const RasterStateObject*) override { Note("SetRasterState"); }
    void SetDepthState(const DepthStateObject*) override { Note("SetDepthState"); }
    void SetStencilState(const StencilStateObject*, int) override { Note("SetStencilState"); }
    void SetSRGBWrite(bool on) override { Note(on ? "SetSRGBWrite(1)" : "SetSRGBWrite(0)"); }
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool) override { Note("SetUserBackfaceMode"); }
    void SetWireframe(bool) override { Note("SetWireframe"); }
    bool GetWireframe() const override { return false; }
    void BeginStaticBatching(const ChannelBindings& channels, PrimitiveTopology topology) override;
    void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                         uint32_t indexCount) override;
    void EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, int channelMask) override;
    void BeginDynamicBatching(const ChannelBindings& channels, uint32_t availableChannels, uint32_t maxVertices,
                              uint32_t maxIndices, PrimitiveTopology topology) override;
    void DynamicBatchMesh(const float matrix[16], const VertexBufferData& vertices, uint32_t firstVertex,
                          uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                          uint32_t indexCount) override;
    void DynamicBatchSprite(const float matrix[16], const SpriteRenderDataView* sprite, uint32_t color) override;
    void EndDynamicBatching(int transformType) override;
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    const float* GetMatrix() override { return m_World; }
    const float* GetWorldMatrix() const override { return m_World; }
    const float* GetViewMatrix() const override { return m_View; }
    const float* GetProjectionMatrix() const override { return m_Projection; }
    const float* GetDeviceProjectionMatrix() const override { return m_Projection; }
    void SetNormalizationBackface(int mode, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override
    {
        Note("SetFFLighting");
        NoteArguments("SetFFLighting", on, separateSpecular, colorMaterial);
    }
    void SetMaterial(const float* ambient, const float* diffuse, const float* specular, const float* emissive,
                     float shininess) override
    {
        Note("SetMaterial");
        NoteArguments("SetMaterial", ambient, 4, diffuse, 4, specular, 4, emissive, 4, shininess);
    }
    void SetColor(const float* color) override
    {
        Note("SetColor");
        NoteArguments("SetColor", color, 4);
    }
    void SetViewport(int x, int y, int width, int height) override
    {
        Note("SetViewport");
        NoteArguments("SetViewport", x, y, width, height);
    }
    void GetViewport(int out[4]) const override { out[0] = out[1] = out[2] = out[3] = 0; }
    void SetScissorRect(int x, int y, int width, int height) override
    {
        Note("SetScissorRect");
        NoteArguments("SetScissorRect", x, y, width, height);
    }
    void DisableScissor() override { Note("DisableScissor"); }
    bool IsScissorEnabled() const override { return false; }
    void GetScissorRect(int out[4]) const override { out[0] = out[1] = out[2] = out[3] = 0; }
    // Fixed-function passes run only when this is set; by default the device makes no
    // combiners and such passes are unsupported.
    bool makesCombiners = false;
    TextureCombiners* CreateTextureCombiners(int count, const TextureCombinerDesc* descriptions,
                                             const ShaderLab::PropertySheet*, uint32_t) override
    {
        return makesCombiners ? new TextureCombiners{count, descriptions} : nullptr;
    }
    void DeleteTextureCombiners(TextureCombiners*& combiners) override
    {
        delete combiners;
        combiners = nullptr;
    }
    void SetTextureCombiners(TextureCombiners*, const ShaderLab::PropertySheet*) override {}
    void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int aniso, bool hasMipMap,
                          int colorSpace) override
    {
        textureParams.push_back({texture, dimension, filter, wrap, aniso, hasMipMap, colorSpace});
    }
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void SetTextureName(TextureID, const char*) override {}
    void SetShadersMainThread(GpuProgramStageEntry* const*, const ShaderLab::PropertySheet*) override;
    bool IsShaderActive(int) const override { return false; }
    void DestroySubProgram(GpuProgramStageEntry* entry) override;
    void DisableLights(int) override {}
    void SetLight(int index, const GfxVertexLight& light) override
    {
        SetupVertexLightParams(m_BuiltinValues, index, light);
        NoteBytes("SetLight", index, &light, sizeof(light));
    }
    void SetAmbient(const float* color) override
    {
        std::copy(color, color + 4, ambient);
        NoteArguments("SetAmbient", color, 4);
    }
    void EnableFog(const GfxFogParams& fog) override
    {
        fogMode = fog.mode;
        NoteBytes("EnableFog", 0, &fog, sizeof(fog));
    }
    void DisableFog() override
    {
        fogMode = kFogDisabled;
        NoteArguments("DisableFog");
    }
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override { delete vbo; }
    DynamicVBO& GetDynamicVBO() override { return m_DynamicVBO; }
    RecordingDynamicVBO& GetRecordingDynamicVBO() { return m_DynamicVBO; }
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const void*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const float*) override {}
    // Surfaces are made only when makeSurfaces is set (records without storage); otherwise
    // creation fails as on a device without render textures.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int format, uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int, int) override;
    void ResolveColorSurface(RenderSurfaceHandle, RenderSurfaceHandle) override {}
    void DiscardContents(RenderSurfaceHandle& surface) override { discards.push_back(surface.object); }
    RenderSurfaceHandle GetActiveRenderColorSurface(int) override { return m_ActiveColor; }
    RenderSurfaceHandle GetActiveRenderDepthSurface() override { return m_ActiveDepth; }
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t flags, int skippedLevels, int usageMode, int colorSpace,
                         int) override;
    void UploadTextureSubData2D(TextureID, const uint8_t*, int, int, int, int, int, int, int, int) override {}
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t flags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t flags) override;
    void DeleteTexture(TextureID texture) override { deletedTextures.push_back(texture); }
    int GetPresentMode() override { return 1; }
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override { Note("PresentFrame"); }
    bool IsValidState() override { return true; }
    void FinishRendering() override {}
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override
    {
        Note("ImmediateColor");
        NoteArguments("ImmediateColor", r, g, b, a);
    }
    void ImmediateTexCoordAll(float x, float y, float z) override
    {
        Note("ImmediateTexCoordAll");
        NoteArguments("ImmediateTexCoordAll", x, y, z);
    }
    void ImmediateTexCoord(int unit, float x, float y, float z) override
    {
        Note("ImmediateTexCoord");
        NoteArguments("ImmediateTexCoord", unit, x, y, z);
    }
    void ImmediateBegin(PrimitiveTopology topology) override;
    void ImmediateEnd() override { Note("ImmediateEnd"); }
    bool CaptureScreenshot(int, int, int, int, uint8_t*) override { return false; }
    bool ReadbackImage(ImageReference&, int, int, int, int, int, int) override { return false; }
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override
    {
        grabs.push_back({color.object, depth.object, x, y, width, height});
    }
    void BeforeDrawCall(bool) override {}
    bool IsPositionRequiredForTexGenUnit(int) const override { return false; }
    bool IsNormalRequiredForTexGenUnit(int) const override { return false; }
    bool IsPositionRequiredForTexGen() const override { return false; }
    bool IsNormalRequiredForTexGen() const override { return false; }
    void ResetDynamicResources() override {}
    bool IsCombineModeSupported(uint32_t) override { return true; }
    void SetTextureCombinersThreadable(TextureCombiners*, const TexEnvBinding*, const float (*)[4]) override {}
    void SetShadersThreadable(const ChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                              const ProgramParamList* const params[kShaderTypeCount],
                              const uint8_t* const buffers[kShaderTypeCount]) override;
    void CreateShaderParameters(GpuProgramStageEntry* entry, int fogMode) override;

    // Texture uploads with their arguments and bytes (dataSize bytes: one image, the six faces,
    // the whole volume), sampler settings and deletions, in call order.
    struct TextureUpload
    {
        int kind = 2; // 2 plain, 4 cube, 3 volume
        TextureID texture = 0;
        int dimension = 0;
        int dataSize = 0;
        int faceDataSize = 0;
        int width = 0;
        int height = 0;
        int depth = 1;
        int format = 0;
        int mipCount = 0;
        uint32_t flags = 0;
        int skippedLevels = 0;
        int usageMode = 0;
        int colorSpace = 0;
        std::vector<uint8_t> bytes;
    };
    struct TextureParams
    {
        TextureID texture = 0;
        int dimension = 0;
        int filter = 0;
        int wrap = 0;
        int aniso = 0;
        bool hasMipMap = false;
        int colorSpace = 0;
    };
    std::vector<TextureUpload> textureUploads;
    std::vector<TextureParams> textureParams;
    std::vector<TextureID> deletedTextures;

    // Render surfaces: made while makeSurfaces is set, with their creation arguments in the
    // record (colour surfaces' format in the flags' place is not kept).
    bool makeSurfaces = false;
    struct SurfaceRecord : RenderSurfaceBase
    {
        int dimension = 0;
        int format = 0;
    };
    std::vector<std::unique_ptr<SurfaceRecord>> surfaces;
    int liveSurfaces = 0;
    struct Grab
    {
        RenderSurfaceBase* color;
        RenderSurfaceBase* depth;
        int x, y, width, height;
    };
    std::vector<Grab> grabs;
    std::vector<RenderSurfaceBase*> discards;

    // Made by CreateShaderParameters for entries that have no list yet.
    std::vector<std::unique_ptr<ProgramParamList>> createdParams;

private:
    // Names are string literals: the lists keep the pointers.
    void Note(const char* call) { calls.Begin(call, RecordedCallList::kNameOnly); }
    // A call line with its values as "Name(v,v)" (integers, floats as %g).
    template <class... Values> void NotePrintf(const char* name, Values... values)
    {
        calls.Begin(name, RecordedCallList::kPrintf);
        (calls.Add(values), ...);
    }
    template <class... Values> void NoteArguments(const char* name, Values... values)
    {
        arguments.Begin(name, RecordedCallList::kValueList);
        AddValues(values...);
    }
    void NoteBytes(const char* name, int index, const void* bytes, size_t size);
    void AddValues() {}
    template <class... Rest> void AddValues(const float* values, int count, Rest... rest)
    {
        arguments.Add(values, count);
        AddValues(rest...);
    }
    template <class Value, class... Rest> void AddValues(Value value, Rest... rest)
    {
        arguments.Add(value);
        AddValues(rest...);
    }

    StateObjectCache<BlendStateDesc, BlendStateObject> m_Blend;
    StateObjectCache<DepthStateDesc, DepthStateObject> m_Depth;
    StateObjectCache<StencilStateDesc, StencilStateObject> m_Stencil;
    StateObjectCache<RasterStateDesc, RasterStateObject> m_Raster;
    RecordingDynamicVBO m_DynamicVBO;
    RenderSurfaceHandle m_ActiveColor;
    RenderSurfaceHandle m_ActiveDepth;
    float m_World[16] = {};
    // Meshes or sprites of the batch in progress; -1 outside one.
    int m_BatchedCount = -1;
    float m_View[16] = {};
    float m_Projection[16] = {};
};

// Makes a recording device the main device for a scope, then restores the previous one.
class ScopedRecordingGfxDevice
{
public:
    explicit ScopedRecordingGfxDevice(int renderer = kGfxRendererOpenGLES20)
        : m_Previous(GetGfxDevicePointer()), m_Device(new RecordingGfxDevice(renderer))
    {
        SetGfxDevice(m_Device);
    }
    ~ScopedRecordingGfxDevice()
    {
        SetGfxDevice(m_Previous);
        delete m_Device;
    }
    ScopedRecordingGfxDevice(const ScopedRecordingGfxDevice&) = delete;
    ScopedRecordingGfxDevice& operator=(const ScopedRecordingGfxDevice&) = delete;

    RecordingGfxDevice& operator*() const { return *m_Device; }
    RecordingGfxDevice* operator->() const { return m_Device; }

private:
    GfxDevice* m_Previous;
    RecordingGfxDevice* m_Device;
};
