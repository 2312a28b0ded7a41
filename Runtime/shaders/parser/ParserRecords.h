// The parsed shader tree: plain records the grammar fills while it reads shader text, from
// which the runtime shader is built afterwards. Values that the text may give as a literal
// or as a material property are ParserValue pairs throughout. Uses property names and the
// vertex channel names.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/shaders/parser/ParserValue.h"

namespace ShaderLab
{
struct ParserColorValue
{
    // The referenced property's name, only while parsing.
    std::string name;
    ParserValue components[4] = {{0, -1}, {0, -1}, {0, -1}, {0, -1}};
    int32_t vectorPropertyID = -1;
};

// Tags as ids of the shader tag table (names and values alike), so keys that differ only in
// letter case are one key.
class ParserTags
{
public:
    // Adds the pair unless the key is present; true when added.
    bool InsertIfAbsent(int keyID, int valueID) { return m_Tags.emplace(keyID, valueID).second; }
    // Adds the pair or replaces the value of the key.
    void Set(int keyID, int valueID) { m_Tags[keyID] = valueID; }
    // The value id of the key text, or -1.
    int FindValue(const char* key) const;
    void Clear() { m_Tags.clear(); }

    bool empty() const { return m_Tags.empty(); }
    size_t size() const { return m_Tags.size(); }
    std::map<int, int>::const_iterator begin() const { return m_Tags.begin(); }
    std::map<int, int>::const_iterator end() const { return m_Tags.end(); }

private:
    std::map<int, int> m_Tags;
};

enum ParserPropertyKind
{
    kParserPropertyColor = 0,
    kParserPropertyVector = 1,
    kParserPropertyFloat = 2,
    kParserPropertyRange = 3,
    kParserPropertyTexture = 4,
};

enum ParserPropertyFlags
{
    kParserPropertyHideInInspector = 1 << 0,
    kParserPropertyPerRendererData = 1 << 1,
};

struct ParserProperty
{
    std::string name;
    std::string description;
    // Bracketed attributes in text order, without the two that became flags.
    std::vector<std::string> attributes;
    int kind = kParserPropertyColor;
    int flags = 0;
    // Colour and vector: the components; float: [0]; range: value, minimum, maximum.
    float defaultValue[4] = {0, 0, 0, 0};
    std::string textureMatrixName;
    std::string defaultTextureName;
    int textureDimension = 5;
    int texGenMode = 0;

    // Turns "HideInInspector" and "PerRendererData" (any letter case) into flags, keeps the rest.
    void SetAttributes(const std::vector<std::string>& written);
};

// Which mesh channel feeds each of the 29 vertex inputs (1 vertex, 2 colour, 3 normal,
// 4 all texture coordinates, 5-12 texture coordinates 0-7, 13-28 generic attributes).
struct ParserChannelBindings
{
    static constexpr int kTargetCount = 29;

    std::array<int, kTargetCount> sourceForTarget;
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;

    ParserChannelBindings() { sourceForTarget.fill(-1); }

    // Records the pair as written (sub-program "Bind" lines); a source of -1 binds nothing.
    void Bind(int source, int target);
    // Only pairs the fixed-function inputs can take; false (nothing bound) otherwise.
    static bool IsValidBinding(int source, int target);
    // Copies every bound target but 0, keeping the targets the other does not name.
    void Merge(const ParserChannelBindings& other);
};

struct ParserTextureStage
{
    int32_t texturePropertyID = -1;
    int32_t matrixPropertyID = -1;
    // Bits 24-31 scale, 16-23 first source, 8-15 operation, 0-7 second source.
    uint32_t colorCombiner = 0x1010000;
    uint32_t alphaCombiner = 0x1050004;
    // Four literal zeros unless "constantColor" gives one.
    ParserColorValue constantColor;
    bool hasConstantColor = false;
};

struct ParserValueParameter
{
    std::string name;
    int type; // 0 float, 1 int, 2 bool, 3 half, 4 short
    int index;
    int dimension;
};

struct ParserMatrixParameter
{
    std::string name;
    int type; // 0 float, 3 half
    int index;
    int rows;
};

struct ParserTextureParameter
{
    std::string name;
    int index;
    int samplerIndex;
    int dimension;
};

struct ParserBufferParameter
{
    std::string name;
    int index;
};

struct ParserConstantBuffer
{
    std::string name;
    std::vector<ParserMatrixParameter> matrixParameters;
    std::vector<ParserValueParameter> valueParameters;
    int size;
};

struct ParserConstantBufferBinding
{
    std::string name;
    int slot;
};

struct ParserSubProgram
{
    // The last string line of the body.
    std::string programText;
    ParserChannelBindings channels;
    // Names of the last "Keywords" block, in text order.
    std::vector<std::string> keywords;
    // Bit k for keyword index k of those names; a name the full keyword table could not take
    // sets no bit.
    uint64_t keywordMask = 0;
    std::vector<ParserValueParameter> valueParameters;
    std::vector<ParserMatrixParameter> matrixParameters;
    std::vector<ParserTextureParameter> textureParameters;
    std::vector<ParserBufferParameter> bufferParameters;
    // While not empty, value and matrix parameters go into the last one.
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserConstantBufferBinding> constantBufferBindings;

    ParserSubProgram();
    void AddValueParameter(ParserValueParameter parameter);
    void AddMatrixParameter(ParserMatrixParameter parameter);
};

using ParserSubProgramList = std::vector<std::unique_ptr<ParserSubProgram>>;

enum ParserProgramType
{
    kParserProgramVertex = 1,
    kParserProgramFragment = 2,
    kParserProgramGeometry = 3,
    kParserProgramHull = 4,
    kParserProgramDomain = 5,
    kParserProgramSlotCount = 6,
};

// Six slots by program type; slot 0 stays empty.
using ParserProgramSlots = std::array<std::unique_ptr<ParserSubProgramList>, kParserProgramSlotCount>;

// The fixed-function state every render-state command writes: what a pass copies when it
// closes.
struct ParserRenderState
{
    ParserValue depthTest = {0, -1};
    ParserValue depthWrite = {0, -1};
    ParserValue alphaTestFunction = {0, -1};
    ParserValue alphaTestReference = {0, -1};
    ParserValue shininess = {0, -1};
    ParserValue cull = {0, -1};
    ParserValue offsetFactor = {0, -1};
    ParserValue offsetUnits = {0, -1};
    bool lighting = false;
    ParserValue alphaToMask = {0, -1};
    ParserValue blendSource = {0, -1};
    ParserValue blendDestination = {0, -1};
    ParserValue blendAlphaSource = {0, -1};
    ParserValue blendAlphaDestination = {0, -1};
    ParserValue blendOperationColor = {0, -1};
    ParserValue blendOperationAlpha = {0, -1};
    ParserValue colorMask = {0, -1};
    ParserColorValue color;
    ParserColorValue materialDiffuse;
    ParserColorValue materialAmbient;
    ParserColorValue materialSpecular;
    ParserColorValue materialEmission;
    bool separateSpecular = false;
    // Both faces, then front, then back: pass, fail, depth-fail, compare.
    ParserValue stencilPass = {0, -1}, stencilFail = {0, -1};
    ParserValue stencilDepthFail = {0, -1}, stencilCompare = {0, -1};
    ParserValue stencilPassFront = {0, -1}, stencilFailFront = {0, -1};
    ParserValue stencilDepthFailFront = {0, -1}, stencilCompareFront = {0, -1};
    ParserValue stencilPassBack = {0, -1}, stencilFailBack = {0, -1};
    ParserValue stencilDepthFailBack = {0, -1}, stencilCompareBack = {0, -1};
    ParserValue stencilReadMask = {0, -1};
    ParserValue stencilWriteMask = {0, -1};
    ParserValue stencilReference = {0, -1};
    ParserValue fogStart = {0, -1};
    ParserValue fogEnd = {0, -1};
    ParserValue fogDensity = {0, -1};
    ParserColorValue fogColor;
    // -1: the global fog mode.
    int fogMode = 0;
    int gpuProgramID = 0;
    int colorMaterialMode = 0;
    ParserChannelBindings channels;
};

// The parser's current state: one record per open block on the state stack.
struct ParserShaderState
{
    std::string name;
    ParserRenderState state;
    ParserTags tags;
    int lod = 0;

    // Every value a literal 0, nothing named, bound or tagged, until SetDefaults.
    // The defaults of the bottom record (depth test LEqual, one-zero blending, back culling...).
    void SetDefaults();
};

enum ParserPassKind
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2,
};

struct ParserBasePass
{
    explicit ParserBasePass(int passKind) : kind(passKind) {}
    virtual ~ParserBasePass() = default;
    int kind;
};

struct ParserPass : ParserBasePass
{
    // Built from the state record current when the pass closes.
    explicit ParserPass(const ParserShaderState& current);

    std::string name;
    ParserRenderState state;
    ParserTags tags;
    int lod;
    std::vector<ParserTextureStage> stages;
    ParserProgramSlots programs;
};

struct ParserUsePass : ParserBasePass
{
    explicit ParserUsePass(std::string passName) : ParserBasePass(kParserPassUse), name(std::move(passName)) {}
    // "shader name/pass name" as written.
    std::string name;
};

struct ParserGrabPass : ParserBasePass
{
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}
    std::string name;
    std::string textureName;
    ParserTags tags;
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ParserTags tags;
    int lod = 0;
};

struct ParserShader
{
    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditor;
    std::string fallback;
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;
};

// ASCII upper case, as "Name" lines store pass names.
std::string ToUpperASCII(const char* text);
} // namespace ShaderLab
