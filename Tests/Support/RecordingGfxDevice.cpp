/*
 * Stores device calls as compact records and replays them as text, and stands in for a graphics
 * device whose effects a test can inspect. Two lists share one record format: calls gets a line
 * for most operations, while arguments gets the values of those that carry data. Text is produced
 * by Format when Lines is first read after a call. Draws take another path: a recording buffer
 * finds the current device and hands it the draw, and the batching overrides count meshes and
 * sprites between Begin and End. m_BatchedCount ties the two together, so a buffer drawn inside a
 * batch is not reported on its own.
 */
#include "Tests/Support/RecordingGfxDevice.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "Runtime/gfxdevice/GpuProgram.h"

RecordingGfxDevice::RecordingGfxDevice(int renderer)
{
    m_Renderer = renderer;
    m_IsThreadable = true;
    m_UsesOpenGLTextureCoords = renderer != kGfxRendererMetal;
    m_UsesHalfTexelOffset = false;
    // This runs after the fields above are set and leaves one "InvalidateState" line in calls, so
    // a test that wants an empty list calls ClearCalls first.
    InvalidateState();
    // The constructor's own invalidation is taken out of the count, so the counter starts at 0
    // even though its line stays in calls.
    invalidateCount = 0;
}

void RecordedCallList::push_back(std::string line)
{
    // For this style firstValue is an index into m_OwnTexts, not m_Values. It is taken before the
    // text is appended, so the third text gets index 2.
    m_Records.push_back({nullptr, kOwnText, static_cast<uint32_t>(m_OwnTexts.size()), 0});
    m_OwnTexts.push_back(std::move(line));
}

// Appends to the record opened by the last Begin, because Push raises the value count of the
// newest record. A null pointer adds no bytes, whatever size says.
void RecordedCallList::AddBytes(const void* bytes, size_t size)
{
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size && data != nullptr; ++i)
        Push(Value::kByte).u = data[i];
}

// The other list must hold at least one record and must not be this list, since references and
// iterators into it are used while this one grows.
void RecordedCallList::CopyLastOf(const RecordedCallList& other)
{
    const Record& last = other.m_Records.back();
    if (last.style == kOwnText)
    {
        push_back(other.m_OwnTexts[last.firstValue]);
        return;
    }
    // The values get a new start in this list. If the source record begins at value 6 with 2
    // values and this list already holds 10, the copy begins at 10 and still counts 2. The name
    // pointer is shared, which is why names must outlive both lists.
    m_Records.push_back({last.name, last.style, static_cast<uint32_t>(m_Values.size()), last.valueCount});
    m_Values.insert(m_Values.end(), other.m_Values.begin() + last.firstValue,
                    other.m_Values.begin() + last.firstValue + last.valueCount);
}

// Builds one line from a record. Values 0, 0, 64, 32 give "SetViewport(0,0,64,32,)" as a value
// list, while a printf record with the single value 1 gives "SetRenderTargets(1)" with no trailing
// comma.
std::string RecordedCallList::Format(const Record& record) const
{
    // This has to come before the name is used, because a text record has a null name.
    if (record.style == kOwnText)
        return m_OwnTexts[record.firstValue];
    std::string line = record.name;
    if (record.style == kNameOnly)
        return line;
    line += '(';
    // Large enough for the longest case: the greatest float in "%f" takes 39 digits before the
    // point and six after it.
    char number[512];
    for (uint32_t i = 0; i < record.valueCount; ++i)
    {
        const Value& value = m_Values[record.firstValue + i];
        const bool lastValue = i + 1 == record.valueCount;
        switch (value.kind)
        {
        case Value::kInt:
            std::snprintf(number, sizeof number, "%d", value.i);
            break;
        case Value::kUnsigned:
            std::snprintf(number, sizeof number, "%u", value.u);
            break;
        case Value::kFloat:
            // The same float reads differently by style: 0.5 becomes "0.500000" in a value list
            // and "0.5" in a printf line.
            std::snprintf(number, sizeof number, record.style == kValueList ? "%f" : "%g",
                          static_cast<double>(value.f));
            break;
        case Value::kByte:
            std::snprintf(number, sizeof number, "%02x", value.u);
            break;
        }
        line += number;
        // A value list ends each value with a comma; a printf line separates them; bytes run
        // together after the index's comma.
        if (record.style == kValueList || (record.style == kPrintf && !lastValue) ||
            (record.style == kBytes && i == 0))
            line += ',';
    }
    line += ')';
    return line;
}

// Formats just the records added since the last read, then returns the cached lines. A line is
// fixed once written, so reading a list between Begin and the last Add would freeze it without the
// later values. Reading again after new calls can move the strings, so iterators and references
// from an earlier read should not be kept.
const std::vector<std::string>& RecordedCallList::Lines() const
{
    for (size_t i = m_Lines.size(); i < m_Records.size(); ++i)
        m_Lines.push_back(Format(m_Records[i]));
    return m_Lines;
}

// Two lines print as { "A", "B" } and an empty list as { }, since the separator is written just
// before an element.
std::ostream& operator<<(std::ostream& out, const RecordedCallList& list)
{
    out << "{";
    const char* separator = " ";
    for (const std::string& line : list)
    {
        out << separator << '"' << line << '"';
        separator = ", ";
    }
    return out << " }";
}

// Writes to arguments alone. The index goes in first because Format puts the comma after value 0:
// index 2 with bytes 0a and ff reads "SetLight(2,0aff)".
void RecordingGfxDevice::NoteBytes(const char* name, int index, const void* bytes, size_t size)
{
    arguments.Begin(name, RecordedCallList::kBytes);
    arguments.Add(index);
    arguments.AddBytes(bytes, size);
}

void RecordingGfxDevice::DestroySubProgram(GpuProgramStageEntry* entry)
{
    // The program pointer is read before the entry is freed. A null entry still adds a null, so
    // the list has one element per call.
    destroyedPrograms.push_back(entry != nullptr ? entry->program : nullptr);
    delete entry;
}

void RecordingGfxDevice::InvalidateState()
{
    ++invalidateCount;
    Note("InvalidateState");
}

void RecordingGfxDevice::SetWorldMatrix(const float matrix[16])
{
    // The size comes from the member, 16 floats, because the parameter is really a pointer and its
    // sizeof would be that of a pointer.
    std::memcpy(m_World, matrix, sizeof(m_World));
    Note("SetWorldMatrix");
    NoteArguments("SetWorldMatrix", matrix, 16);
}

void RecordingGfxDevice::SetViewMatrix(const float matrix[16])
{
    std::memcpy(m_View, matrix, sizeof(m_View));
    // The view and projection matrices are kept twice: in the member that the getter returns and
    // in the built-in values. SetWorldMatrix updates its member alone.
    std::memcpy(m_BuiltinValues.GetMatrix(kBuiltinMatrixView), matrix, sizeof(m_View));
    Note("SetViewMatrix");
}

void RecordingGfxDevice::SetProjectionMatrix(const float matrix[16])
{
    std::memcpy(m_Projection, matrix, sizeof(m_Projection));
    std::memcpy(m_BuiltinValues.GetMatrix(kBuiltinMatrixProjection), matrix, sizeof(m_Projection));
    Note("SetProjectionMatrix");
}

void RecordingGfxDevice::SetNormalizationBackface(int mode, bool backface)
{
    NotePrintf("SetNormalizationBackface", mode, backface);
    // Copies the line just written to calls, so this must follow NotePrintf directly; another
    // recorded call in between would be copied instead.
    arguments.CopyLastOf(calls);
}

void RecordingGfxDevice::SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                                    float mipBias)
{
    // The cast selects the unsigned overload of Add, so the texture prints with "%u".
    NotePrintf("SetTexture", shaderType, unit, samplerUnit, static_cast<unsigned>(texture), dimension, mipBias);
    arguments.CopyLastOf(calls);
}

void RecordingGfxDevice::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float* matrix)
{
    NotePrintf("SetTextureTransform", unit, dimension, texGen, identity);
    // The matrix goes to arguments under its own name, and calls gets the other values. Sixteen
    // floats are read even when identity is true, so the pointer must be valid in both cases.
    NoteArguments("SetTextureTransformMatrix", matrix, 16);
}

void RecordingGfxDevice::SetShadersMainThread(GpuProgramStageEntry* const*, const ShaderLab::PropertySheet*)
{
    Note("SetShadersMainThread");
}

void RecordingVBO::DrawVBO(const ChannelBindings&, uint32_t firstIndexByte, uint32_t indexCount, PrimitiveTopology,
                           uint32_t firstVertex, uint32_t vertexCount)
{
    draws.push_back({firstIndexByte, indexCount, firstVertex, vertexCount});
    // The cast yields null when there is no current device or it is of another type; the draw is
    // then kept in draws without a report.
    if (auto* device = dynamic_cast<RecordingGfxDevice*>(GetGfxDevicePointer()))
        device->ReportBufferDraw(*this, firstIndexByte);
}

// The report carries a pointer to m_World, not a copy, so a listener that keeps the matrix past
// the callback must copy it.
void RecordingGfxDevice::ReportBufferDraw(const VBO& buffer, uint32_t firstIndexByte)
{
    // A static batch draws its buffer once, reported as the batch.
    if (m_BatchedCount < 0 && onDraw != nullptr)
        onDraw(drawListener, DrawReport{0, m_World, &buffer, firstIndexByte});
}

void RecordingGfxDevice::BeginStaticBatching(const ChannelBindings& channels, PrimitiveTopology topology)
{
    // Zero, not -1, marks a batch as open even before its first mesh, which is what holds back
    // single-buffer reports.
    m_BatchedCount = 0;
    GfxThreadableDevice::BeginStaticBatching(channels, topology);
}

void RecordingGfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                         uint32_t firstIndexByte, uint32_t indexCount)
{
    ++m_BatchedCount;
    GfxThreadableDevice::StaticBatchMesh(firstVertex, vertexCount, indices, firstIndexByte, indexCount);
}

void RecordingGfxDevice::EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, int channelMask)
{
    // The base ends the batch while the count is still 0 or more, so a draw of the buffer made in
    // there is not reported separately.
    GfxThreadableDevice::EndStaticBatching(vbo, matrix, transformType, channelMask);
    const int count = m_BatchedCount;
    // The batch is closed before the listener runs, so a draw the listener makes counts as one
    // outside a batch. Three meshes give a report with count 3 and a null buffer; an empty batch
    // reports count 0, and the null buffer tells it from a buffer drawn on its own.
    m_BatchedCount = -1;
    if (onDraw != nullptr)
        onDraw(drawListener, DrawReport{count, m_World, nullptr, 0});
}

void RecordingGfxDevice::BeginDynamicBatching(const ChannelBindings& channels, uint32_t availableChannels,
                                              uint32_t maxVertices, uint32_t maxIndices, PrimitiveTopology topology)
{
    m_BatchedCount = 0;
    GfxThreadableDevice::BeginDynamicBatching(channels, availableChannels, maxVertices, maxIndices, topology);
}

void RecordingGfxDevice::DynamicBatchMesh(const float matrix[16], const VertexBufferData& vertices,
                                          uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                          uint32_t firstIndexByte, uint32_t indexCount)
{
    ++m_BatchedCount;
    GfxThreadableDevice::DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, indices, firstIndexByte,
                                          indexCount);
}

void RecordingGfxDevice::DynamicBatchSprite(const float matrix[16], const SpriteRenderDataView* sprite, uint32_t color)
{
    // Sprites and meshes share one counter, so two meshes and one sprite end as a batch of 3.
    ++m_BatchedCount;
    GfxThreadableDevice::DynamicBatchSprite(matrix, sprite, color);
}

// Follows the same order as EndStaticBatching: base first, then the reset, then the report. The
// report is made whether or not the dynamic buffer granted a chunk.
void RecordingGfxDevice::EndDynamicBatching(int transformType)
{
    GfxThreadableDevice::EndDynamicBatching(transformType);
    const int count = m_BatchedCount;
    m_BatchedCount = -1;
    if (onDraw != nullptr)
        onDraw(drawListener, DrawReport{count, m_World, nullptr, 0});
}

// The caller gets a raw pointer and gives it back through DeleteVBO, which deletes it.
VBO* RecordingGfxDevice::CreateVBO()
{
    RecordingVBO* vbo = new RecordingVBO();
    AddVBOToList(vbo);
    return vbo;
}

void RecordingGfxDevice::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int,
                                          int)
{
    // Just the first colour target is remembered. With a count of 0 the array is not read, so it
    // may be null.
    m_ActiveColor = count > 0 ? colors[0] : RenderSurfaceHandle();
    m_ActiveDepth = depth;
    NotePrintf("SetRenderTargets", count);
}

RenderSurfaceHandle RecordingGfxDevice::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                                 int dimension, int format, uint32_t flags)
{
    if (!makeSurfaces)
        return {};
    // Each record is allocated separately so that the raw pointer in the handle stays valid when
    // the vector grows.
    auto surface = std::make_unique<SurfaceRecord>();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->samples = samples;
    surface->flags = flags;
    surface->colorSurface = true;
    surface->dimension = dimension;
    surface->format = format;
    surfaces.push_back(std::move(surface));
    ++liveSurfaces;
    return RenderSurfaceHandle{surfaces.back().get()};
}

RenderSurfaceHandle RecordingGfxDevice::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                                 int dimension, int depthFormat, uint32_t flags)
{
    if (!makeSurfaces)
        return {};
    // Differs from the colour version in leaving colorSurface at its default and storing the depth
    // format in the same format field.
    auto surface = std::make_unique<SurfaceRecord>();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->samples = samples;
    surface->flags = flags;
    surface->dimension = dimension;
    surface->format = depthFormat;
    surfaces.push_back(std::move(surface));
    ++liveSurfaces;
    return RenderSurfaceHandle{surfaces.back().get()};
}

// Drops the handle but keeps the record in surfaces, so pointers held in grabs and discards can
// still be read afterwards. Only a valid handle lowers liveSurfaces.
void RecordingGfxDevice::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    if (surface.IsValid())
        --liveSurfaces;
    // Both comparisons need the handle as it was passed, so it is cleared last.
    if (m_ActiveColor == surface)
        m_ActiveColor = RenderSurfaceHandle();
    if (m_ActiveDepth == surface)
        m_ActiveDepth = RenderSurfaceHandle();
    surface = RenderSurfaceHandle();
}

void RecordingGfxDevice::ImmediateVertex(float x, float y, float z)
{
    // Vertices and normals put their values in calls itself, for example
    // "ImmediateVertex(0.5,1,0)", unlike the colour and texture coordinate calls, whose values go
    // to arguments.
    NotePrintf("ImmediateVertex", x, y, z);
}

void RecordingGfxDevice::ImmediateNormal(float x, float y, float z)
{
    NotePrintf("ImmediateNormal", x, y, z);
}

void RecordingGfxDevice::ImmediateBegin(PrimitiveTopology topology)
{
    NotePrintf("ImmediateBegin", static_cast<int>(topology));
}

void RecordingGfxDevice::SetShadersThreadable(const ChannelBindings* channels,
                                              GpuProgram* const programs[kShaderTypeCount],
                                              const ProgramParamList* const params[kShaderTypeCount],
                                              const uint8_t* const buffers[kShaderTypeCount])
{
    bound.channels = channels;
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        bound.programs[stage] = programs[stage];
        bound.params[stage] = params[stage];
        // Cleared first so that a stage without a buffer or parameter list does not keep the bytes
        // of the previous call. Where both are present, the buffer must hold at least
        // GetValuesSize() bytes. The channels, programs and parameter lists are kept as pointers
        // and must outlive their use by the test.
        bound.values[stage].clear();
        if (buffers[stage] != nullptr && params[stage] != nullptr)
            bound.values[stage].assign(buffers[stage], buffers[stage] + params[stage]->GetValuesSize());
    }
    Note("SetShadersThreadable");
}

void RecordingGfxDevice::CreateShaderParameters(GpuProgramStageEntry* entry, int fogModeAsked)
{
    // A negative mode uses slot 0 but is logged as given: -1 fills params[0] and records
    // "CreateShaderParameters(-1)".
    const int index = fogModeAsked < 0 ? 0 : fogModeAsked;
    createdParams.push_back(std::make_unique<ProgramParamList>());
    // The device keeps ownership through createdParams and the entry just borrows the pointer, so
    // the list must not be used after the device is gone. A list already in the slot is replaced.
    entry->params[index] = createdParams.back().get();
    NotePrintf("CreateShaderParameters", fogModeAsked);
}

void RecordingGfxDevice::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize,
                                         int width, int height, int format, int mipCount, uint32_t flags,
                                         int skippedLevels, int usageMode, int colorSpace, int)
{
    TextureUpload upload;
    upload.texture = texture;
    upload.dimension = dimension;
    upload.dataSize = dataSize;
    upload.width = width;
    upload.height = height;
    upload.format = format;
    upload.mipCount = mipCount;
    upload.flags = flags;
    upload.skippedLevels = skippedLevels;
    upload.usageMode = usageMode;
    upload.colorSpace = colorSpace;
    // The bytes are copied, so the caller may reuse its buffer. With null data or a size of 0 or
    // less, bytes stays empty while dataSize keeps the number passed in.
    if (data != nullptr && dataSize > 0)
        upload.bytes.assign(data, data + dataSize);
    textureUploads.push_back(std::move(upload));
}

void RecordingGfxDevice::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                           int size, int format, int mipCount, uint32_t flags, int colorSpace)
{
    TextureUpload upload;
    upload.kind = 4;
    upload.texture = texture;
    upload.dimension = 4;
    upload.dataSize = dataSize;
    upload.faceDataSize = faceDataSize;
    // A cube has square faces, so one size fills both width and height.
    upload.width = upload.height = size;
    upload.format = format;
    upload.mipCount = mipCount;
    upload.flags = flags;
    upload.colorSpace = colorSpace;
    if (data != nullptr && dataSize > 0)
        upload.bytes.assign(data, data + dataSize);
    textureUploads.push_back(std::move(upload));
}

void RecordingGfxDevice::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                         int depth, int format, int mipCount, uint32_t flags)
{
    // Fields this call has no value for, such as skippedLevels, usageMode and colorSpace, keep
    // their default of 0.
    TextureUpload upload;
    upload.kind = 3;
    upload.texture = texture;
    upload.dimension = 3;
    upload.dataSize = dataSize;
    upload.width = width;
    upload.height = height;
    upload.depth = depth;
    upload.format = format;
    upload.mipCount = mipCount;
    upload.flags = flags;
    if (data != nullptr && dataSize > 0)
        upload.bytes.assign(data, data + dataSize);
    textureUploads.push_back(std::move(upload));
}
