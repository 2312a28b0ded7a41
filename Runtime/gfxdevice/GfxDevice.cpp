/*
 * Supplies the common base of the graphics devices: state reset, built-in values, statistics, the
 * vertex buffer list and plain defaults for optional operations. The Apply methods take property
 * references; while recording they hand them on unresolved, otherwise they resolve them against a
 * property sheet and call the matching setter with plain numbers. Vertex buffers sit in a circular
 * doubly linked list around a sentinel, which has to be linked before anything walks the list.
 * Texture ids and the default built-in indices are shared by all devices.
 */
#include "Runtime/gfxdevice/GfxDevice.h"

#include <atomic>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDeviceBatching.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/PropertyRefValues.h"
#include "Runtime/gfxdevice/RenderPluginEvents.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/shaders/PropertySheet.h"

namespace
{
std::atomic<uint32_t> gTextureIdCounter{0};
std::atomic<uint64_t> gReservedIdCounter{0};

const char* const kRecordingUnsupportedMessage = "GfxDevice does not support recording";

// One record for the whole process. Devices keep pointers to it, so it is reset in place and its
// address stays the same.
BuiltinParamIndices& SharedDefaultBuiltinParamIndices()
{
    static BuiltinParamIndices indices;
    return indices;
}
} // namespace

// A null next marks a node that is in no list, which makes a second removal harmless. The
// neighbours are joined first, because the node's own links are needed to find them; clearing the
// links then restores the mark.
void VBOListNode::RemoveFromList()
{
    if (next == nullptr)
        return;
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
}

void* GfxDevice::operator new(size_t size)
{
    return AllocateWithLabel(size, 16, kMemGfxDevice, 0, __FILE__, __LINE__);
}

void GfxDevice::operator delete(void* pointer)
{
    FreeWithLabel(pointer, kMemGfxDevice);
}

const BuiltinParamIndices& GfxDevice::GetDefaultBuiltinParamIndices()
{
    return SharedDefaultBuiltinParamIndices();
}

GfxDevice::GfxDevice()
{
    // Empty list: the sentinel links to itself.
    m_VertexBuffers.previous = &m_VertexBuffers;
    m_VertexBuffers.next = &m_VertexBuffers;
    SharedDefaultBuiltinParamIndices() = BuiltinParamIndices();
    // Must follow the linking above: the reset walks the list until it is back at the sentinel.
    ResetCommonState();
}

GfxDevice::~GfxDevice()
{
    // Buffers still listed outlive the device; they are only detached.
    while (m_VertexBuffers.next != &m_VertexBuffers)
        m_VertexBuffers.next->RemoveFromList();
    ReleaseStaticBatchIndexBuffer();
}

void GfxDevice::ResetCommonState()
{
    m_LiveStats.ClearCounters();
    m_ReportedStats.ClearCounters();
    m_ActiveRenderTexture = nullptr;
    m_InsideFrame = false;
    m_IsRecording = false;
    m_IsThreadable = false;
    m_InvertProjectionMatrix = false;
    m_FramebufferDepthFormat = 0;
    for (const BuiltinParamIndices*& indices : m_BuiltinParamIndices)
        indices = &SharedDefaultBuiltinParamIndices();
    // Detaches the buffers without deleting them. Each removal moves the sentinel's next on to the
    // following node, so the loop ends when the sentinel points at itself.
    while (m_VertexBuffers.next != &m_VertexBuffers)
        m_VertexBuffers.next->RemoveFromList();
    TextureIdMap::Setup();
}

// State is invalidated on both sides of the event, here and in AfterPluginEvent, because a plugin
// may issue graphics calls that the device does not track.
void GfxDevice::BeforePluginEvent()
{
    InvalidateState();
}

void GfxDevice::AfterPluginEvent()
{
    InvalidateState();
}

void GfxDevice::ReservedOp5(int value)
{
    m_SpareSetting = value;
}

void GfxDevice::SetInvertProjectionMatrix(bool invert)
{
    // The sign flips below are relative, so a repeated call with the same value has to stop here;
    // a second pass would undo the first.
    if (invert == m_InvertProjectionMatrix)
        return;
    m_InvertProjectionMatrix = invert;
    m_BuiltinValues.GetVector(kBuiltinProjectionParams).x = invert ? -1.0f : 1.0f;
    // The matrix is column-major, so the elements negated below are 5 (1 + 1 * 4) and 13 (1 + 3 *
    // 4), the y scale and the y offset.
    float* projection = m_BuiltinValues.GetMatrix(kBuiltinMatrixProjection);
    // Row 1 of columns 1 and 3.
    projection[1 + 1 * 4] = -projection[1 + 1 * 4];
    projection[1 + 3 * 4] = -projection[1 + 3 * 4];
}

// The Record methods of this base log an error and drop the state, so a device that turns
// recording on needs its own versions.
void GfxDevice::RecordSetBlendState(const BlendStateObject*, const FloatPropertyRef&, const ShaderLab::PropertySheet*)
{
    LogError(kRecordingUnsupportedMessage);
}

// Unpacks transformType: bits 0 and 1 go on as the normalization value, bit 2 as the backface
// flag. A value of 6 gives 2 and true.
void GfxDevice::SetWorldMatrixAndType(const float matrix[16], int transformType)
{
    SetWorldMatrix(matrix);
    SetNormalizationBackface(transformType & 3, ((transformType >> 2) & 1) != 0);
}

void GfxDevice::SetInverseScale(float invScale)
{
    m_BuiltinValues.objectScale = {0.0f, 0.0f, 0.0f, invScale};
}

void GfxDevice::RecordSetMaterial(const VectorPropertyRef&, const VectorPropertyRef&, const VectorPropertyRef&,
                                  const VectorPropertyRef&, const FloatPropertyRef&, const ShaderLab::PropertySheet*)
{
    LogError(kRecordingUnsupportedMessage);
}

void GfxDevice::RecordSetColor(const VectorPropertyRef&, const ShaderLab::PropertySheet*)
{
    LogError(kRecordingUnsupportedMessage);
}

// Copies both arrays over the previous block, so the caller's memory is not needed after the call.
// An empty block clears what was pending.
void GfxDevice::SetMaterialProperties(const MaterialPropertyBlockView& block)
{
    m_PendingPropertyEntries.assign(block.entries, block.entries + block.entryCount);
    m_PendingPropertyValues.assign(block.values, block.values + block.valueCount);
}

// The view points into the device's own vectors, so it must not be used after the next
// SetMaterialProperties call.
const MaterialPropertyBlockView GfxDevice::GetPendingMaterialProperties() const
{
    return {m_PendingPropertyEntries.data(), m_PendingPropertyEntries.size(), m_PendingPropertyValues.data(),
            m_PendingPropertyValues.size()};
}

GpuProgram* GfxDevice::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    return CreateGpuProgramFromSource(source, output);
}

void GfxDevice::DestroyGpuProgram(GpuProgram* program)
{
    delete program;
}

void GfxDevice::SetConstantBufferInfo(int, int) {}

void GfxDevice::RecordEnableFog(int, const FloatPropertyRef&, const FloatPropertyRef&, const FloatPropertyRef&,
                                const VectorPropertyRef&, const ShaderLab::PropertySheet*)
{
    LogError(kRecordingUnsupportedMessage);
}

// One call stands for one batch, however many draw calls it merged: merging 5 adds 1 to batches
// and 5 to batchedDrawCalls.
void GfxDevice::AddBatchingStats(int batchedTriangles, int batchedVertices, int batchedCalls)
{
    m_LiveStats.batches += 1;
    m_LiveStats.batchedDrawCalls += batchedCalls;
    m_LiveStats.batchedTriangles += batchedTriangles;
    m_LiveStats.batchedVertices += batchedVertices;
}

void GfxDevice::SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                          int mipLevel, int face, uint32_t)
{
    SetRenderTargets(count, colors, depth, mipLevel, face);
}

void GfxDevice::ResetActiveTargetsContentState() {}
void GfxDevice::ResetSurfaceContentState(RenderSurfaceHandle) {}
void GfxDevice::ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) {}

RenderSurfaceHandle GfxDevice::GetBackBufferColorSurface()
{
    return m_BackBufferColorSurface;
}

RenderSurfaceHandle GfxDevice::GetBackBufferDepthSurface()
{
    return m_BackBufferDepthSurface;
}

void GfxDevice::SetBackBufferColorSurface(RenderSurfaceHandle surface)
{
    m_BackBufferColorSurface = surface;
}

void GfxDevice::SetBackBufferDepthSurface(RenderSurfaceHandle surface)
{
    m_BackBufferDepthSurface = surface;
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const
{
    const int maximum = GetDeviceCapabilities().maxRenderTextureSize;
    return width <= maximum && height <= maximum;
}

void GfxDevice::SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) {}

TextureID CreateTextureIDWithoutDevice()
{
    // fetch_add returns the old count, so adding 1 makes the first id 1 rather than 0.
    return gTextureIdCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

TextureID GfxDevice::CreateTextureID()
{
    return CreateTextureIDWithoutDevice();
}

void GfxDevice::FreeTextureID(TextureID) {}

// The base wraps nothing: the native pointer is itself the record, and RegisterNativeTexture
// stores its value in the id map, where GetNativeTextureID looks it up.
void* GfxDevice::CreateNativeTextureRecord(void* nativeTexture)
{
    return nativeTexture;
}

void GfxDevice::RegisterNativeTexture(TextureID texture, void* record)
{
    TextureIdMap::Register(texture, reinterpret_cast<uintptr_t>(record));
}

std::pair<int32_t, int32_t> GfxDevice::ReservedOp110(uint64_t, int, int, int, int, int)
{
    return {1, 1};
}

void GfxDevice::ReservedOp111(uint64_t, int, int, int, const void*, int, int) {}

void GfxDevice::PresentFrameWithInfo(const void*)
{
    PresentFrame();
}

bool GfxDevice::HandleInvalidState()
{
    return true;
}

void GfxDevice::ReservedOp119() {}

uint32_t GfxDevice::InsertCPUFence()
{
    return 0;
}

uint32_t GfxDevice::GetNextCPUFence()
{
    return 0;
}

void GfxDevice::WaitOnCPUFence(uint32_t) {}
void GfxDevice::AcquireThreadOwnership() {}
void GfxDevice::ReleaseThreadOwnership() {}
void GfxDevice::ReservedOp138() {}
void GfxDevice::ReservedOp143(uint64_t) {}

void GfxDevice::ResetFrameStats()
{
    m_LiveStats.ClearCounters();
}

void GfxDevice::BeginFrameStats()
{
    m_LiveStats.timing = true;
    m_LiveStats.timerStart = GetTimeSinceStartup();
}

void GfxDevice::EndFrameStats()
{
    m_LiveStats.timing = false;
    // Adds to frameTime instead of setting it, so several begin/end pairs sum up: spans of 4 and 3
    // add 7. The start must come from a preceding BeginFrameStats.
    m_LiveStats.frameTime += static_cast<float>(GetTimeSinceStartup() - m_LiveStats.timerStart);
}

// Takes a snapshot of the live counters, which go on counting. The returned reference shows that
// copy until the next call overwrites it; RestoreFrameStats copies the other way.
const GfxDeviceStats& GfxDevice::GetFrameStats()
{
    m_ReportedStats.CopyCountersFrom(m_LiveStats);
    return m_ReportedStats;
}

const GfxDeviceStats& GfxDevice::RestoreFrameStats()
{
    m_LiveStats.CopyCountersFrom(m_ReportedStats);
    return m_LiveStats;
}

void GfxDevice::SynchronizeStats() {}

int GfxDevice::GetCurrentTargetWidth() const
{
    return 0;
}

int GfxDevice::GetCurrentTargetHeight() const
{
    return 0;
}

void GfxDevice::ReservedOp152() {}
void GfxDevice::ReservedOp153() {}

int GfxDevice::GetDefaultRTFormat() const
{
    return 0;
}

int GfxDevice::GetDefaultHDRRTFormat() const
{
    return 2;
}

void* GfxDevice::GetNativeGfxDevice()
{
    return nullptr;
}

void* GfxDevice::GetNativeTexture(TextureID)
{
    return nullptr;
}

// Keeps only the low 32 bits of the registered value, which fits integer texture names but not
// 64-bit pointers.
uint32_t GfxDevice::GetNativeTextureID(TextureID texture)
{
    return static_cast<uint32_t>(TextureIdMap::Query(texture));
}

void GfxDevice::IssuePluginEvent(int eventId)
{
    IssueRenderPluginEvent(eventId);
}

uint64_t GfxDevice::ReservedOp161()
{
    return gReservedIdCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::ReservedOp162(uint64_t) {}
void GfxDevice::ReservedOp163(uint64_t, const void*, size_t) {}
void GfxDevice::ReservedOp164(uint64_t, void*, size_t) {}
void GfxDevice::ReservedOp165(uint64_t, uint64_t, uint32_t) {}
void GfxDevice::ReservedOp166(int, uint64_t) {}
void GfxDevice::ReservedOp167(int, uint64_t) {}
void GfxDevice::ReservedOp168() {}

GfxResourceHandle GfxDevice::ReservedOp169(const uint8_t*, size_t)
{
    return 0;
}

void GfxDevice::ReservedOp170(GfxResourceHandle&) {}
void GfxDevice::ReservedOp171(unsigned, const uint32_t*, GfxResourceHandle*) {}
void GfxDevice::ReservedOp172(unsigned, GfxResourceHandle*) {}
void GfxDevice::ReservedOp173(uint64_t, size_t, size_t, uint32_t) {}
void GfxDevice::ReservedOp174(uint64_t) {}
void GfxDevice::ReservedOp175(unsigned, GfxResourceHandle*, uint32_t, size_t, const uint8_t*, const uint32_t*,
                              const uint32_t*, const int*)
{
}
void GfxDevice::ReservedOp176(int, const uint64_t*, const int*, int, const uint32_t*, int, const uint64_t*,
                              const int*, int, const uint64_t*, const uint64_t*, const int*)
{
}
void GfxDevice::ReservedOp177(GfxResourceHandle, unsigned, unsigned, unsigned) {}
void GfxDevice::ReservedOp178(uint32_t, uint32_t, uint32_t) {}
void GfxDevice::ReservedOp179(uint32_t, uint64_t, uint32_t) {}
void GfxDevice::SetStereoTarget(int) {}

uint64_t GfxDevice::ReservedOp181()
{
    return 0;
}

bool GfxDevice::SetDisplayTarget(int)
{
    return false;
}

void GfxDevice::AddVBOToList(VBO* vbo)
{
    // Unlinking first lets a listed buffer be added again, which moves it to the front. Without
    // this, a buffer already at the front would become its own next and the walks would never get
    // back to the sentinel.
    vbo->RemoveFromList();
    vbo->previous = &m_VertexBuffers;
    vbo->next = m_VertexBuffers.next;
    m_VertexBuffers.next->previous = vbo;
    m_VertexBuffers.next = vbo;
}

void GfxDevice::RemoveVBOFromList(VBO* vbo)
{
    vbo->RemoveFromList();
}

void GfxDevice::RecreateAllVBOs()
{
    // Goes from the most recently added buffer to the oldest. The next link is read after Recreate
    // returns, so Recreate must not take its buffer out of the list. The sentinel is not a VBO;
    // the loop stops before casting it.
    for (VBOListNode* node = m_VertexBuffers.next; node != &m_VertexBuffers; node = node->next)
        static_cast<VBO*>(node)->Recreate();
    // A device restoring its buffers before (or without) being registered has no main
    // device whose dynamic buffer could be recreated.
    if (GfxDevice* mainDevice = GetGfxDevicePointer())
        mainDevice->GetDynamicVBO().Recreate();
}

void GfxDevice::MarkAllVBOsLost()
{
    for (VBOListNode* node = m_VertexBuffers.next; node != &m_VertexBuffers; node = node->next)
        static_cast<VBO*>(node)->MarkBuffersLost();
}

void GfxThreadableDevice::OnDeviceCreated(bool) {}

// A name id of -1 selects the literal value. Any other id is looked up through the sheet, and a
// property that is not found gives 0, not the literal.
float ResolveFloatPropertyRef(const FloatPropertyRef& value, const ShaderLab::PropertySheet* sheet)
{
    if (value.nameId == -1)
        return value.value;
    const PropertyLookup found = ShaderLab::PropertySheet::FindFloatSource(sheet, value.nameId);
    return found.value != nullptr ? *found.value : 0.0f;
}

// A name for the whole vector wins, and the components are then not looked at. Without one, each
// component is either a literal or a named float of its own.
void ResolveVectorPropertyRef(const VectorPropertyRef& vector, const ShaderLab::PropertySheet* sheet, float result[4])
{
    if (vector.nameId != -1)
    {
        const PropertyLookup found = ShaderLab::PropertySheet::FindVectorSource(sheet, vector.nameId);
        for (int i = 0; i < 4; ++i)
            result[i] = found.value != nullptr ? found.value[i] : 0.0f;
        return;
    }
    const FloatPropertyRef* components = vector.components;
    // Literal colours are the common case: ids are all -1 exactly when their AND is.
    if ((components[0].nameId & components[1].nameId & components[2].nameId & components[3].nameId) == -1)
    {
        for (int i = 0; i < 4; ++i)
            result[i] = components[i].value;
        return;
    }
    // Reached when at least one component is named: ids -1, 7, -1, -1 AND to 7, so y is looked up
    // while x, z and w stay literal.
    for (int i = 0; i < 4; ++i)
        result[i] = ResolveFloatPropertyRef(components[i], sheet);
}

// While recording, the reference goes on together with its sheet instead of as a number, and the
// early return keeps the state from also being set at once. The other Apply methods follow the
// same pattern.
void GfxDevice::ApplyBlendState(const BlendStateObject* state, const FloatPropertyRef& alphaRef,
                                const ShaderLab::PropertySheet* sheet)
{
    if (m_IsRecording)
    {
        RecordSetBlendState(state, alphaRef, sheet);
        return;
    }
    SetBlendState(state, ResolveLiteralFirstFloat(alphaRef, sheet));
}

void GfxDevice::ApplyMaterial(const VectorPropertyRef& ambient, const VectorPropertyRef& diffuse,
                              const VectorPropertyRef& specular, const VectorPropertyRef& emissive,
                              const FloatPropertyRef& shininess, const ShaderLab::PropertySheet* sheet)
{
    if (m_IsRecording)
    {
        RecordSetMaterial(ambient, diffuse, specular, emissive, shininess, sheet);
        return;
    }
    float values[4][4];
    ResolveLiteralFirstVector(ambient, sheet, values[0]);
    ResolveLiteralFirstVector(diffuse, sheet, values[1]);
    ResolveLiteralFirstVector(specular, sheet, values[2]);
    ResolveLiteralFirstVector(emissive, sheet, values[3]);
    SetMaterial(values[0], values[1], values[2], values[3], ResolveLiteralFirstFloat(shininess, sheet));
}

void GfxDevice::ApplyColor(const VectorPropertyRef& color, const ShaderLab::PropertySheet* sheet)
{
    if (m_IsRecording)
    {
        RecordSetColor(color, sheet);
        return;
    }
    float value[4];
    ResolveLiteralFirstVector(color, sheet, value);
    SetColor(value);
}

void GfxDevice::ApplyFog(int fogMode, const FloatPropertyRef& start, const FloatPropertyRef& end,
                         const FloatPropertyRef& density, const VectorPropertyRef& color,
                         const ShaderLab::PropertySheet* sheet)
{
    if (m_IsRecording)
    {
        RecordEnableFog(fogMode, start, end, density, color, sheet);
        return;
    }
    GfxFogParams fog;
    fog.mode = fogMode;
    ResolveLiteralFirstVector(color, sheet, fog.color);
    fog.start = ResolveLiteralFirstFloat(start, sheet);
    fog.end = ResolveLiteralFirstFloat(end, sheet);
    fog.density = ResolveLiteralFirstFloat(density, sheet);
    EnableFog(fog);
}
