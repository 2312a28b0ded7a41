// The procedural generator kit: a linker that combines packages of generator graphs into a
// linked binary, kit handles over such a binary with their input descriptions, and a renderer
// of one output into RGBA32 pixels. Every call returns 0 on success. Nothing of the engine.
//
// Package (little-endian, every count and size checked against the bytes that remain):
//   u32 magic "PKG1" (0x31474B50), u32 prototype count (at most 256), then per prototype:
//   u32 name length (at most 1024) and the name's bytes; u32 output count (at most 64) and
//   per output 24 bytes: u32 identifier, u32 generator (0 a colour read from a float-4 input,
//   1 a two-colour checker), u32 input identifier (the colour's), u8 colour A [4], u8 colour B
//   [4], u32 checker cell in pixels (at least 1); u32 input count (at most 64) and per input
//   24 bytes: u32 identifier, u32 kit type (0..10), f32 default value [4].
//
// Linked binary (written by ProceduralKitLink, read back by ProceduralKitCreateHandle):
//   u32 magic "PKL1" (0x314C4B50); u32 node count, nodes as the package's outputs (24 bytes);
//   u32 output count, per output 80 bytes: u32 identifier, u32 format code, u32 mip count,
//   four channel entries {u32 source node, u32 source channel, f32 scale, f32 bias}, u32 flag
//   (1: the entries' scale and bias apply); u32 input count, per input 44 bytes: u32
//   identifier, u32 kit type, f32 default [4], u32 fixed (0 or 1), i32 fixed value [4].
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ProceduralKitLinkerContext;
struct ProceduralKitLinker;
struct ProceduralKitContext;
struct ProceduralKitHandle;

enum ProceduralKitResult : int
{
    kProceduralKitOK = 0,
    kProceduralKitInvalidArgument = 1,
    kProceduralKitInvalidData = 2,
    kProceduralKitUnknownIdentifier = 3,
    kProceduralKitUnsupportedFormat = 4,
    kProceduralKitIndexOutOfRange = 5,
};

constexpr uint32_t kProceduralKitVersion = 0x10001;
// The callback kind that reports identifiers renamed when pushed packages collide.
constexpr int kProceduralKitCollisionCallback = 4;
// Kinds a collision callback is called with.
constexpr int kProceduralKitCollisionOutput = 0;
constexpr int kProceduralKitCollisionInput = 1;
// Selection modes.
constexpr int kProceduralKitSelect = 1;
constexpr int kProceduralKitUnselectAll = 2;
// Output format codes the shuffle takes; the compressed ones are not made by this kit.
constexpr int kProceduralKitFormatRGBA = 0;
constexpr int kProceduralKitFormatDXT1 = 1;
constexpr int kProceduralKitFormatPVRTC = 7;
constexpr int kProceduralKitFormatETC = 11;
constexpr int kProceduralKitFormatDXT5 = 17;

enum ProceduralKitGenerator : uint32_t
{
    kProceduralKitColourGenerator = 0,
    kProceduralKitCheckerGenerator = 1,
};

using ProceduralKitCollisionFunction = void (*)(int kind, uint32_t oldIdentifier, uint32_t newIdentifier);

// One entry of a shuffle's channel map, in the layout the shuffle reads.
struct ProceduralKitChannel
{
    uint32_t output;
    uint32_t channel;
    float scale;
    float bias;
};
static_assert(sizeof(ProceduralKitChannel) == 16, "a channel entry is 16 bytes");

struct ProceduralKitChannelMap
{
    ProceduralKitChannel channels[4]; // in the order of the output's bytes
    uint32_t useScaleAndBias;
};

struct ProceduralKitInputDescription
{
    uint32_t identifier; // first word, as linkers of packages read it
    uint32_t kitType;
};

// Linker.
int ProceduralKitCreateLinkerContext(ProceduralKitLinkerContext** context, uint32_t version, uint32_t options);
int ProceduralKitSetLinkerCallback(ProceduralKitLinkerContext* context, int kind,
                                   ProceduralKitCollisionFunction callback);
int ProceduralKitCreateLinker(ProceduralKitLinker** linker, ProceduralKitLinkerContext* context);
int ProceduralKitPushPackage(ProceduralKitLinker* linker, const void* data, size_t size);
int ProceduralKitShuffleOutput(ProceduralKitLinker* linker, uint32_t* newIdentifier, int formatCode, int mipCount,
                               int mode, const ProceduralKitChannelMap* map);
int ProceduralKitSetConstantInput(ProceduralKitLinker* linker, uint32_t identifier, const int32_t values[4]);
int ProceduralKitSelectOutputs(ProceduralKitLinker* linker, int mode, uint32_t identifier);
// The binary stays valid until the linker is released.
int ProceduralKitLink(ProceduralKitLinker* linker, const void** binary, size_t* size);
int ProceduralKitReleaseLinker(ProceduralKitLinker* linker);
int ProceduralKitReleaseLinkerContext(ProceduralKitLinkerContext* context);

// Handles. The binary must outlive the handle.
int ProceduralKitCreateContext(ProceduralKitContext** context);
int ProceduralKitReleaseContext(ProceduralKitContext* context);
int ProceduralKitCreateHandle(ProceduralKitHandle** handle, ProceduralKitContext* context, const void* binary,
                              size_t size, void* reserved);
// Non-zero past the last input; fixed inputs are not described.
int ProceduralKitGetInputDescription(const ProceduralKitHandle* handle, uint32_t index,
                                     ProceduralKitInputDescription* description);
int ProceduralKitSetInput(ProceduralKitHandle* handle, uint32_t index, const float value[4]);
int ProceduralKitGetOutputCount(const ProceduralKitHandle* handle, uint32_t* count);
// Renders one output at width x height into width * height * 4 bytes of RGBA32.
int ProceduralKitRenderOutput(const ProceduralKitHandle* handle, uint32_t identifier, int width, int height,
                              uint8_t* pixels);
int ProceduralKitReleaseHandle(ProceduralKitHandle* handle);

// Package descriptions, for the tools and tests that make packages.
struct ProceduralKitOutputDescription
{
    uint32_t identifier = 0;
    uint32_t generator = kProceduralKitColourGenerator;
    uint32_t input = 0;
    uint8_t colourA[4] = {0, 0, 0, 255};
    uint8_t colourB[4] = {255, 255, 255, 255};
    uint32_t cell = 1;
};

struct ProceduralKitPackageInput
{
    uint32_t identifier = 0;
    uint32_t kitType = 3;
    float value[4] = {0, 0, 0, 0};
};

struct ProceduralKitPrototype
{
    std::string name;
    std::vector<ProceduralKitOutputDescription> outputs;
    std::vector<ProceduralKitPackageInput> inputs;
};

std::vector<uint8_t> WriteProceduralKitPackage(const std::vector<ProceduralKitPrototype>& prototypes);
// False for data that is not a whole, valid package.
bool ReadProceduralKitPackage(const void* data, size_t size, std::vector<ProceduralKitPrototype>& prototypes);
