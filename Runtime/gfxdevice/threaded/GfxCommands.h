// The threaded device's wire format, shared by the client that writes the command stream
// and the worker that reads it: command ids and the argument records that follow them.
// Writer and reader live in one process, so records carry raw pointers; both sides are built
// from these definitions and the sizes below are asserted, so a change that moves a field
// fails to compile rather than desynchronising the two threads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/gfxdevice/SkinningJobs.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/shaders/TexEnv.h"

class VBO;
class ThreadedDisplayList;

// WriteCommand puts an id on the wire as an int32 aligned to 4, and the arguments come after it.
// The values are spelled out and leave gaps (10002, 10007 and 10096 have no name), so an id minus
// kGfxCmd_First runs from 0 to 162 without every index being a command. Code that turns an id into
// a table index has to allow for the holes.
enum GfxCommand : int32_t
{
    // A bound, not a command of its own: it shares its value with the enumerator below.
    kGfxCmd_First = 10001,
    kGfxCmd_InvalidateState = 10001,
    kGfxCmd_ReservedOp5 = 10003,
    kGfxCmd_Clear = 10004,
    kGfxCmd_SetUserBackfaceMode = 10005,
    kGfxCmd_SetInvertProjectionMatrix = 10006,
    kGfxCmd_CreateBlendState = 10008,
    kGfxCmd_CreateDepthState = 10009,
    kGfxCmd_CreateStencilState = 10010,
    kGfxCmd_CreateRasterState = 10011,
    kGfxCmd_SetBlendState = 10012,
    kGfxCmd_SetDepthState = 10013,
    kGfxCmd_SetStencilState = 10014,
    kGfxCmd_SetRasterState = 10015,
    kGfxCmd_SetSRGBWrite = 10016,
    kGfxCmd_SetWorldMatrix = 10017,
    kGfxCmd_SetViewMatrix = 10018,
    kGfxCmd_SetProjectionMatrix = 10019,
    kGfxCmd_SetInverseScale = 10020,
    kGfxCmd_SetNormalizationBackface = 10021,
    kGfxCmd_SetFFLighting = 10022,
    kGfxCmd_SetMaterial = 10023,
    kGfxCmd_SetColor = 10024,
    kGfxCmd_SetViewport = 10025,
    kGfxCmd_SetScissorRect = 10026,
    kGfxCmd_DisableScissor = 10027,
    kGfxCmd_CreateTextureCombiners = 10028,
    kGfxCmd_DeleteTextureCombiners = 10029,
    kGfxCmd_SetTextureCombiners = 10030,
    kGfxCmd_SetTexture = 10031,
    kGfxCmd_SetTextureParams = 10032,
    kGfxCmd_SetTextureTransform = 10033,
    kGfxCmd_SetTextureName = 10034,
    kGfxCmd_SetMaterialProperties = 10035,
    kGfxCmd_CreateGpuProgram = 10036,
    kGfxCmd_SetShaders = 10037,
    kGfxCmd_CreateShaderParameters = 10038,
    kGfxCmd_DestroySubProgram = 10039,
    kGfxCmd_SetConstantBufferInfo = 10040,
    kGfxCmd_DisableLights = 10041,
    kGfxCmd_SetLight = 10042,
    kGfxCmd_SetAmbient = 10043,
    kGfxCmd_EnableFog = 10044,
    kGfxCmd_DisableFog = 10045,
    kGfxCmd_BeginSkinning = 10046,
    kGfxCmd_SkinMesh = 10047,
    kGfxCmd_EndSkinning = 10048,
    kGfxCmd_BeginStaticBatching = 10049,
    kGfxCmd_StaticBatchMesh = 10050,
    kGfxCmd_EndStaticBatching = 10051,
    kGfxCmd_BeginDynamicBatching = 10052,
    kGfxCmd_DynamicBatchMesh = 10053,
    kGfxCmd_DynamicBatchSprite = 10054,
    kGfxCmd_EndDynamicBatching = 10055,
    kGfxCmd_AddBatchingStats = 10056,
    kGfxCmd_CreateRenderColorSurface = 10057,
    kGfxCmd_CreateRenderDepthSurface = 10058,
    kGfxCmd_DestroyRenderSurface = 10059,
    kGfxCmd_DiscardContents = 10060,
    kGfxCmd_SetRenderTargets = 10061,
    kGfxCmd_SetRenderTargetsWithFlags = 10062,
    kGfxCmd_ResolveColorSurface = 10063,
    kGfxCmd_ResolveDepthIntoTexture = 10064,
    kGfxCmd_SetSurfaceFlags = 10065,
    kGfxCmd_UploadTexture2D = 10066,
    kGfxCmd_UploadTextureSubData2D = 10067,
    kGfxCmd_UploadTextureCube = 10068,
    kGfxCmd_UploadTexture3D = 10069,
    kGfxCmd_DeleteTexture = 10070,
    kGfxCmd_ReservedOp110 = 10071,
    kGfxCmd_ReservedOp111 = 10072,
    kGfxCmd_BeginFrame = 10073,
    kGfxCmd_EndFrame = 10074,
    kGfxCmd_PresentFrame = 10075,
    kGfxCmd_HandleInvalidState = 10076,
    kGfxCmd_FinishRendering = 10077,
    kGfxCmd_InsertCPUFence = 10078,
    kGfxCmd_ImmediateVertex = 10079,
    kGfxCmd_ImmediateNormal = 10080,
    kGfxCmd_ImmediateColor = 10081,
    kGfxCmd_ImmediateTexCoordAll = 10082,
    kGfxCmd_ImmediateTexCoord = 10083,
    kGfxCmd_ImmediateBegin = 10084,
    kGfxCmd_ImmediateEnd = 10085,
    kGfxCmd_CaptureScreenshot = 10086,
    kGfxCmd_ReadbackImage = 10087,
    kGfxCmd_GrabIntoRenderTexture = 10088,
    kGfxCmd_ReservedOp143 = 10089,
    kGfxCmd_ResetFrameStats = 10090,
    kGfxCmd_BeginFrameStats = 10091,
    kGfxCmd_EndFrameStats = 10092,
    kGfxCmd_GetFrameStats = 10093,
    kGfxCmd_RestoreFrameStats = 10094,
    kGfxCmd_SynchronizeStats = 10095,
    kGfxCmd_SetWireframe = 10097,
    // The client's destructor writes this to the main stream and then blocks until the worker
    // signals, so the worker has to answer it before its thread ends or the destructor never
    // returns.
    kGfxCmd_Quit = 10099,
    kGfxCmd_VBO_UpdateVertexData = 10100,
    kGfxCmd_VBO_UpdateIndexData = 10101,
    kGfxCmd_VBO_Draw = 10102,
    kGfxCmd_VBO_DrawCustomIndexed = 10103,
    kGfxCmd_VBO_Recreate = 10104,
    kGfxCmd_VBO_UnmapVertexStream = 10105,
    kGfxCmd_VBO_SetVertexStreamMode = 10107,
    kGfxCmd_VBO_SetIndicesDynamic = 10108,
    kGfxCmd_VBO_Constructor = 10113,
    kGfxCmd_VBO_Destructor = 10114,
    kGfxCmd_VBO_SpareSlot20 = 10115,
    kGfxCmd_DynVBO_Chunk = 10116,
    kGfxCmd_DynVBO_DrawChunk = 10117,
    kGfxCmd_DisplayList_Call = 10118,
    // EndRecording writes this as the last command of a level, before the level's bytes are handed
    // to the ThreadedDisplayList, so what a list replays closes with this id.
    kGfxCmd_DisplayList_End = 10119,
    kGfxCmd_ReleaseThreadOwnership = 10126,
    kGfxCmd_AcquireThreadOwnership = 10127,
    kGfxCmd_IssuePluginEvent = 10137,
    kGfxCmd_ReservedOp163 = 10138,
    kGfxCmd_ReservedOp164 = 10139,
    kGfxCmd_ReservedOp165 = 10140,
    kGfxCmd_ReservedOp166 = 10141,
    kGfxCmd_ReservedOp167 = 10142,
    kGfxCmd_ReservedOp168 = 10143,
    kGfxCmd_ReservedOp169 = 10144,
    kGfxCmd_ReservedOp170 = 10145,
    kGfxCmd_ReservedOp171 = 10146,
    kGfxCmd_ReservedOp172 = 10147,
    kGfxCmd_ReservedOp173 = 10148,
    kGfxCmd_ReservedOp174 = 10149,
    kGfxCmd_ReservedOp175 = 10150,
    kGfxCmd_ReservedOp176 = 10151,
    kGfxCmd_ReservedOp177 = 10152,
    kGfxCmd_ReservedOp178 = 10153,
    kGfxCmd_ReservedOp179 = 10154,
    kGfxCmd_ReadDeviceCaps = 10155,
    kGfxCmd_DeleteGPUSkinningInfo = 10157,
    kGfxCmd_SkinOnGPU = 10158,
    kGfxCmd_UpdateSkinSourceData = 10159,
    kGfxCmd_UpdateSkinBonePoses = 10160,
    kGfxCmd_SetStereoTarget = 10162,
    kGfxCmd_SetDisplayTarget = 10163,
    // Upper bound, equal to the highest command above. Giving a command a higher id means moving
    // this value along with it.
    kGfxCmd_Last = 10163,
};

// Blocks of more than half the ring travel in chunks of this size, each followed by a marker.
constexpr uint32_t kGfxStreamChunkSize = 4096;
// Lists of the reserved compute operations hold at most this many entries.
constexpr uint32_t kGfxMaxListEntries = 16;
// Display-list calls nest at most this deep on the worker.
constexpr int kGfxMaxCallDepth = 4;
// 8 MiB (8,388,608 bytes), taken when the caller passes a stream size of 0. Half of it, 4,194,304
// bytes, is then the largest block WriteBufferData still sends inline.
constexpr uint32_t kGfxDefaultStreamSize = 0x800000;

// The embedded records are copied byte for byte; their sizes are part of the format.
static_assert(sizeof(ChannelBindings) == 40, "channel assignment travels as 40 bytes");
static_assert(sizeof(VertexBufferData) == 88, "vertex-data record travels as 88 bytes");
static_assert(sizeof(IndexBufferData) == 16, "index-data record travels as 16 bytes");
static_assert(sizeof(TexEnvBinding) == 88, "texture-unit binding travels as 88 bytes");
static_assert(sizeof(SkinMeshInfo) == 120, "skin record travels as 120 bytes");
static_assert(sizeof(PropertyBlockEntry) == 16, "property entry travels as 16 bytes");

// The light travels in a 64-byte record: the light, then zeroed room.
struct GfxCmdLightRecord
{
    GfxVertexLight light;
    // The filler shrinks as the light grows, so the record stays at 64 bytes. The light itself has
    // to stay smaller than 64: at exactly 64 the array would have no elements, and above that the
    // unsigned subtraction wraps.
    uint8_t reserved[64 - sizeof(GfxVertexLight)];
};
static_assert(sizeof(GfxCmdLightRecord) == 64, "light record travels as 64 bytes");

// What PresentFrameWithInfo hands to the host, opaque to the device.
struct GfxPresentInfo
{
    uint8_t bytes[40];
};
static_assert(sizeof(GfxPresentInfo) == 40, "present info travels as 40 bytes");

// Records after the command id. Pointers and 64-bit fields make a record 8-aligned.
struct GfxCmdClear
{
    // Seven 4-byte values, 28 bytes in all. No member needs 8-byte alignment, so WriteRecord
    // places this record on a 4-byte boundary, and the reader has to step to the same boundary.
    uint32_t clearFlags;
    float color[4];
    float depth;
    int32_t stencil;
};
static_assert(sizeof(GfxCmdClear) == 28);

struct GfxCmdSetNormalizationBackface
{
    int32_t normalizationMode;
    int32_t backface;
};
static_assert(sizeof(GfxCmdSetNormalizationBackface) == 8);

struct GfxCmdSetFFLighting
{
    uint8_t on;
    uint8_t separateSpecular;
    // Names the two bytes that would otherwise be compiler padding in front of the int32, so the
    // writer can give them a value: 1 + 1 + 2 + 4 makes the 8 bytes asserted below.
    uint8_t zero[2];
    int32_t colorMaterialMode;
};
static_assert(sizeof(GfxCmdSetFFLighting) == 8);

struct GfxCmdSetMaterial
{
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emissive[4];
    float shininess;
};
static_assert(sizeof(GfxCmdSetMaterial) == 68);

struct GfxCmdRect
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
static_assert(sizeof(GfxCmdRect) == 16);

struct GfxCmdCreateTextureCombiners
{
    int32_t count;
    uint32_t flags;
};
static_assert(sizeof(GfxCmdCreateTextureCombiners) == 8);

struct GfxCmdSetTexture
{
    int32_t shaderType;
    int32_t unit;
    int32_t samplerUnit;
    // Three int32 values end at byte 12, and the 64-bit id needs a multiple of 8. The named filler
    // takes it to 16, and the record comes to 16 + 8 + 4 + 4 = 32 bytes.
    uint32_t padding;
    uint64_t textureId;
    int32_t dimension;
    float mipBias;
};
static_assert(sizeof(GfxCmdSetTexture) == 32 && alignof(GfxCmdSetTexture) == 8);

struct GfxCmdSetTextureParams
{
    uint64_t textureId;
    int32_t dimension;
    int32_t filter;
    int32_t wrap;
    int32_t anisoLevel;
    uint8_t hasMipMap;
    // Fills the bool out to four bytes so that colorSpace lands at offset 28; the 8-byte id then
    // makes 32 bytes without tail padding.
    uint8_t zero[3];
    int32_t colorSpace;
};
static_assert(sizeof(GfxCmdSetTextureParams) == 32);

struct GfxCmdSetTextureTransform
{
    int32_t unit;
    int32_t dimension;
    int32_t texGenMode;
    int32_t identity;
    float matrix[16];
};
static_assert(sizeof(GfxCmdSetTextureTransform) == 80);

struct GfxCmdSetTextureName
{
    uint64_t textureId;
    // A name of five characters counts as 6 here. The record holds only the length and no pointer
    // to the text.
    int32_t length; // with the terminating zero
    uint32_t padding;
};
static_assert(sizeof(GfxCmdSetTextureName) == 16);

struct GfxCmdSetMaterialProperties
{
    int32_t propertyCount;
    int32_t floatCount;
};
static_assert(sizeof(GfxCmdSetMaterialProperties) == 8);

struct GfxCmdCreateGpuProgram
{
    // The three fields point into memory of the requesting side, and the stream copies only the
    // addresses. What they point at has to stay alive until the worker has finished the command,
    // so the writer must wait for the answer before it leaves the scope that owns them.
    const char* source;
    void* output; // CreateGpuProgramOutput
    void** result;
};
static_assert(sizeof(GfxCmdCreateGpuProgram) == 24);

struct GfxCmdSetShaders
{
    // One slot for each shader type costs 8 + 8 + 4 = 20 bytes, so the asserted 120 holds only
    // while kShaderTypeCount is 6. A seventh type would bring 140 bytes, rounded up to 144, and
    // stop the build here.
    void* programs[kShaderTypeCount];
    const void* params[kShaderTypeCount];
    int32_t bufferSize[kShaderTypeCount];
};
static_assert(sizeof(GfxCmdSetShaders) == 120);

struct GfxCmdCreateShaderParameters
{
    void* entry;
    int32_t fogMode;
    uint32_t padding;
};
static_assert(sizeof(GfxCmdCreateShaderParameters) == 16);

struct GfxCmdEnableFog
{
    // The same record feeds GfxDeviceClient::SetFogState, which copies these fields into the
    // client's own fog copy, so a field added here has to be carried over there too.
    int32_t fogMode;
    float color[4];
    float start;
    float end;
    float density;
};
static_assert(sizeof(GfxCmdEnableFog) == 32);

struct GfxCmdSkinMesh
{
    // The only member, so the record's size is the 120 bytes asserted for SkinMeshInfo above.
    SkinMeshInfo skin;
};

struct GfxCmdBeginStaticBatching
{
    // 40 + 4 gives 44 bytes, which is no multiple of 8. The record therefore has an alignment of
    // at most 4, unlike the batching records below that hold a pointer or a 64-bit field.
    ChannelBindings channels;
    int32_t primitiveType;
};
static_assert(sizeof(GfxCmdBeginStaticBatching) == 44);

struct GfxCmdStaticBatchMesh
{
    int32_t firstVertex;
    int32_t vertexCount;
    IndexBufferData indices;
    // A byte offset, not an index number: with the 16-bit indices StaticBatchMesh takes, the tenth
    // index starts at byte 18.
    int32_t firstIndexByte;
    int32_t indexCount;
};
static_assert(sizeof(GfxCmdStaticBatchMesh) == 32);

struct GfxCmdEndStaticBatching
{
    // The address of the cell rather than of the buffer. The client can write this command before
    // a real buffer exists, and the worker looks into the cell when it gets here, so the cell has
    // to outlive each command that names it.
    VBO** cell;
    float matrix[16];
    int32_t transformType;
    int32_t channelMask;
};
static_assert(sizeof(GfxCmdEndStaticBatching) == 80);

struct GfxCmdBeginDynamicBatching
{
    ChannelBindings channels;
    uint32_t availableChannels;
    // The channels and the mask end at byte 44; this moves the 64-bit limits to 48. padding2 does
    // the same for the tail, giving 72 bytes.
    uint32_t padding;
    // Wider than the uint32_t that BeginDynamicBatching takes, so an argument is widened on its
    // way into the record and nothing is lost.
    uint64_t maxVertices;
    uint64_t maxIndices;
    int32_t primitiveType;
    uint32_t padding2;
};
static_assert(sizeof(GfxCmdBeginDynamicBatching) == 72);

struct GfxCmdDynamicBatchMesh
{
    // Layout by offset: the matrix takes 0 to 63, the vertex record 64 to 151, the two vertex
    // values end at 160, the index record at 176 and the index range at 184.
    float matrix[16];
    VertexBufferData vertices;
    int32_t firstVertex;
    int32_t vertexCount;
    IndexBufferData indices;
    int32_t firstIndexByte;
    int32_t indexCount;
};
static_assert(sizeof(GfxCmdDynamicBatchMesh) == 184);

struct GfxCmdDynamicBatchSprite
{
    float matrix[16];
    uint64_t spriteVertices;
    int32_t spriteVertexCount;
    uint32_t padding;
    uint64_t spriteIndices;
    int32_t spriteIndexCount;
    uint32_t color;
};
static_assert(sizeof(GfxCmdDynamicBatchSprite) == 96);

struct GfxCmdAddBatchingStats
{
    int32_t batchedTriangles;
    int32_t batchedVertices;
    int32_t batchedCalls;
};
static_assert(sizeof(GfxCmdAddBatchingStats) == 12);

struct GfxCmdCreateRenderColorSurface
{
    uint64_t textureId;
    int32_t width;
    int32_t height;
    int32_t samples;
    int32_t dimension;
    int32_t format;
    uint32_t flags;
    int32_t reserved; // the seventh 32-bit argument: none on this interface
    // Seven 32-bit values after the id end at byte 36, so four more are needed for a multiple of
    // 8. The depth record below has six, ends at 32 and needs no filler.
    uint32_t padding;
};
static_assert(sizeof(GfxCmdCreateRenderColorSurface) == 40);

struct GfxCmdCreateRenderDepthSurface
{
    uint64_t textureId;
    int32_t width;
    int32_t height;
    int32_t samples;
    int32_t dimension;
    int32_t depthFormat;
    uint32_t flags;
};
static_assert(sizeof(GfxCmdCreateRenderDepthSurface) == 32);

struct GfxCmdSetRenderTargets
{
    // Four slots, as many as the client keeps in m_ActiveColorSurfaces. Changing one number means
    // changing the other, and the asserted size with it.
    void* colors[4];
    void* depth;
    int32_t count;
    int32_t mipLevel;
    int32_t face;
    uint32_t padding;
};
static_assert(sizeof(GfxCmdSetRenderTargets) == 56);

struct GfxCmdSurfacePair
{
    void* color;
    void* depth;
};
static_assert(sizeof(GfxCmdSurfacePair) == 16);

struct GfxCmdSetSurfaceFlags
{
    void* surface;
    uint32_t flags;
    uint32_t keepFlags;
};
static_assert(sizeof(GfxCmdSetSurfaceFlags) == 16);

struct GfxCmdUploadTexture2D
{
    uint64_t textureId;
    int32_t dimension;
    int32_t dataSize;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t masterTextureLimit;
    int32_t usageMode;
    int32_t colorSpace;
};
static_assert(sizeof(GfxCmdUploadTexture2D) == 48);

struct GfxCmdUploadTextureSubData2D
{
    uint64_t textureId;
    int32_t dataSize;
    int32_t mipLevel;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t colorSpace;
};
static_assert(sizeof(GfxCmdUploadTextureSubData2D) == 40);

struct GfxCmdUploadTextureCube
{
    uint64_t textureId;
    int32_t dataSize;
    int32_t faceDataSize;
    int32_t size;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
    // The same arithmetic as in the 3D record below: 8 bytes of id and seven 32-bit values make
    // 36, and the filler completes 40.
    uint32_t padding;
};
static_assert(sizeof(GfxCmdUploadTextureCube) == 40);

struct GfxCmdUploadTexture3D
{
    uint64_t textureId;
    int32_t dataSize;
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    uint32_t padding;
};
static_assert(sizeof(GfxCmdUploadTexture3D) == 40);

struct GfxCmdReservedOp110
{
    uint64_t value;
    int32_t arguments[5];
    uint32_t padding;
    // The answer is written through this pointer into the requester's memory, so the two integers
    // have to exist until the worker is done. The filler before it lifts the offset from 28 to 32,
    // as a pointer needs.
    int32_t* reply; // two int32, preset to 1 and 1
};
static_assert(sizeof(GfxCmdReservedOp110) == 40);

struct GfxCmdReservedOp111
{
    uint64_t value;
    int32_t arguments[3];
    int32_t dataSize;
    int32_t last;
    uint32_t padding;
};
static_assert(sizeof(GfxCmdReservedOp111) == 32);

struct GfxCmdPresentFrame
{
    uint8_t signalWhenPresented;
    uint8_t hasInfo;
    uint8_t zero[2];
    uint32_t presentCount;
};
static_assert(sizeof(GfxCmdPresentFrame) == 8);

struct GfxCmdImmediateTexCoord
{
    int32_t unit;
    float x;
    float y;
    float z;
};
static_assert(sizeof(GfxCmdImmediateTexCoord) == 16);

struct GfxCmdCaptureScreenshot
{
    int32_t left;
    int32_t bottom;
    int32_t width;
    int32_t height;
    // Pixels and the success byte go straight into the caller's memory instead of back through a
    // stream, so both have to stay valid until the worker has answered.
    uint8_t* rgba32;
    uint8_t* success;
};
static_assert(sizeof(GfxCmdCaptureScreenshot) == 32);

struct GfxCmdReadbackImage
{
    void* image; // ImageReference
    int32_t left;
    int32_t bottom;
    int32_t width;
    int32_t height;
    int32_t destX;
    int32_t destY;
    // One byte written from the other thread; it means nothing to the requester until the wait for
    // the worker is over.
    uint8_t* success;
};
static_assert(sizeof(GfxCmdReadbackImage) == 40);

struct GfxCmdGrabIntoRenderTexture
{
    void* color;
    void* depth;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
static_assert(sizeof(GfxCmdGrabIntoRenderTexture) == 32);

// Threaded vertex buffers: every record names the buffer by its real-buffer cell.
struct GfxCmdVBODraw
{
    VBO** cell;
    ChannelBindings channels;
    int32_t arguments[5];
    // Cell, channels and five arguments end at 8 + 40 + 20 = 68; the pointer's alignment asks for
    // 72.
    uint32_t padding;
};
static_assert(sizeof(GfxCmdVBODraw) == 72);

struct GfxCmdVBODrawCustomIndexed
{
    VBO** cell;
    ChannelBindings channels;
    int32_t indexCount;
    // The fields end at byte 68 here too, but the four bytes up to 72 are unnamed tail padding,
    // which the reader skips only because both sides use sizeof of this struct.
    int32_t arguments[4];
};
static_assert(sizeof(GfxCmdVBODrawCustomIndexed) == 72);

struct GfxCmdVBOStreamValue
{
    VBO** cell;
    int32_t stream;
    int32_t value;
};
static_assert(sizeof(GfxCmdVBOStreamValue) == 16);

struct GfxCmdDynamicChunk
{
    // No cell is named here, in contrast to the records above. The five int32 values need an
    // alignment of 4 only.
    int32_t channelMask;
    int32_t stride;
    int32_t vertexCount;
    int32_t indexCount;
    int32_t renderMode;
};
static_assert(sizeof(GfxCmdDynamicChunk) == 20);

// The client's record of a state object: its description, then the real object the worker
// or a direct call made from it.
template <class Desc, class Object> struct ClientDeviceState
{
    Desc description;
    // Not owned: the client's destructor deletes the record and leaves the object behind this
    // pointer alone.
    Object* realState = nullptr;
};

// Small records of several commands.
struct GfxMatrixRecord
{
    float m[16];
};
static_assert(sizeof(GfxMatrixRecord) == 64);

struct GfxVectorRecord
{
    float v[4];
};
static_assert(sizeof(GfxVectorRecord) == 16);

struct GfxVector3Record
{
    // Three floats without a fourth for alignment. Rounding this up to 16 bytes would move
    // everything the reader takes after it.
    float x;
    float y;
    float z;
};
static_assert(sizeof(GfxVector3Record) == 12);
