// One rendering pass of a sub-shader: its render state with its GPU programs, the texture
// stages of fixed-function texturing, the vertex channel bindings, its name and tags. A draw
// applies it; a grab pass copies the screen into a texture instead. Shared by reference (plain
// count: main thread only).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/shaders/runtime/ShaderState.h"

class ShaderErrors;

namespace ShaderLab
{
struct ParserChannelBindings;
struct ParserGrabPass;
struct ParserPass;

enum PassKind
{
    kPassNormal = 0,
    kPassUsePassPlaceholder = 1,
    kPassGrab = 2,
};

enum LightMode
{
    kLightModeAlways = 0,
    kLightModeVertex,
    kLightModeVertexLM,
    kLightModeVertexLMRGBM,
    kLightModeForwardBase,
    kLightModeForwardAdd,
    kLightModePrePassBase,
    kLightModePrePassFinal,
    kLightModeShadowCaster,
    kLightModeShadowCollector,
    kLightModeCount,
};

// A fixed-function texture stage: the device's combiner description and the stage's texture
// matrix property (-1 none).
struct TextureStage
{
    TextureCombinerDesc combiner;
    int32_t matrixProperty = -1;
    bool hasConstantColor = false;

    TextureStage();
};

// Adds a property id to a pass's sorted list of used properties; -1 and built-in ids are not
// recorded.
void RecordPropertyUse(std::vector<int32_t>& usedProperties, int32_t propertyID);
// A state vector records its whole-vector id, else the ids of its components.
void RecordPropertyUse(std::vector<int32_t>& usedProperties, const StateVector& vector);

// The bindings a parsed pass or sub-program gives, with the default-wiring flag recomputed.
void InitChannelBindingsFromParsed(ChannelBindings& bindings, const ParserChannelBindings& parsed);

class Pass
{
public:
    explicit Pass(int kind);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    // An ordinary pass from its parsed form: render state, channel bindings, tags, name, GPU
    // programs and texture stages. Never null; one reference for the caller.
    static Pass* CreateFromParsed(const ParserPass& parsed, ShaderErrors& errors);
    // A grab pass: name, tags and the grab texture's property id (-1 for "_GrabTexture").
    static Pass* CreateGrabFromParsed(const ParserGrabPass& parsed);

    void Retain() { ++m_RefCount; }
    void Release();
    int GetRefCount() const { return m_RefCount; }

    bool IsSupported(const PropertySheet* sheet);
    // The light mode from the tags (bit 0 of the word: soft vegetation required).
    int ComputeLightMode();
    uint32_t GetLightModeWord() const { return m_LightModeWord; }
    // Sets everything for a draw: the channel bindings to draw with, or null (grab, placeholder).
    const ChannelBindings* Apply(int32_t key, const PropertySheet* sheet, Shader* shader);
    uint32_t PrepareChannelBindings(const PropertySheet* sheet);
    int32_t ComputeStateHash(uint64_t materialKeywords, const PropertySheet* sheet, Shader* shader) const;
    void ReleaseDeviceResources();

    ShaderState& GetState() { return m_State; }
    const ShaderState& GetState() const { return m_State; }
    ChannelBindings& GetChannels() { return m_Channels; }
    bool HasChannelBindings() const { return m_ChannelsGiven; }
    void SetChannelsGiven(bool given) { m_ChannelsGiven = given; }
    uint32_t GetProgramChannelMask() const { return m_ProgramChannelMask; }
    void AddProgramChannelMask(uint32_t mask) { m_ProgramChannelMask |= mask; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    int GetKind() const { return m_Kind; }
    // Stages must be complete before the first support test: the combiners refer to them.
    std::vector<TextureStage>& GetTextureStages() { return m_Stages; }
    std::map<int, int>& GetTags() { return m_Tags; }
    const std::map<int, int>& GetTags() const { return m_Tags; }
    int32_t GetGrabTextureName() const { return m_GrabTextureName; }
    void SetGrabTextureName(int32_t id) { m_GrabTextureName = id; }
    std::vector<int32_t>& GetUsedProperties() { return m_UsedProperties; }
    bool HasTextureCombiners() const { return m_Combiners != nullptr; }

private:
    ~Pass();
    bool HasProgram(int slot) const { return m_State.GetProgram(slot) != nullptr; }

    ShaderState m_State;
    ChannelBindings m_Channels;
    bool m_ChannelsGiven = false;
    uint32_t m_ProgramChannelMask = 0;
    std::string m_Name;
    int32_t m_Kind;
    std::vector<TextureStage> m_Stages;
    std::vector<TextureCombinerDesc> m_CombinerDescs;
    TextureCombiners* m_Combiners = nullptr;
    int m_RefCount = 1;
    uint32_t m_LightModeWord = 0;
    std::map<int, int> m_Tags;
    int32_t m_GrabTextureName = -1;
    std::vector<int32_t> m_UsedProperties;
};
} // namespace ShaderLab
