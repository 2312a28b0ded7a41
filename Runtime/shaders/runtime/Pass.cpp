/*
 * Gets a pass ready for drawing, applies it, and manages the grab textures that passes share.
 * IsSupported checks the device and builds the texture combiners, PrepareChannelBindings settles
 * which vertex channels feed which targets, and Apply sets the state and returns the bindings to
 * draw with. A grab pass takes another route through Apply: it copies the screen into a pooled
 * render texture and publishes that as a global shader property. Those textures stay in file-level
 * variables until ReleaseGrabTextures returns them to the pool or ResetGrabTextures forgets them.
 */
#include "Runtime/shaders/runtime/Pass.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/strings/Hash.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/textures/CurrentCamera.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"

namespace ShaderLab
{
namespace
{
constexpr uint32_t kPassStateHashSeed = 0x9747b28c;

// Binding targets of the channel bindings.
constexpr int kTargetVertex = 1;
constexpr int kTargetColor = 2;
constexpr int kTargetNormal = 3;
constexpr int kTargetGenericTexCoord = 4;
constexpr int kTargetTexCoord0 = 5;

// Indexed by LightMode, so the order must match the enum: "FORWARDBASE" at index 4 is
// kLightModeForwardBase. The names are in upper case because ComputeLightMode upper-cases the tag
// value before comparing.
const char* const kLightModeNames[kLightModeCount] = {
    "ALWAYS",      "VERTEX",      "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD", "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

std::string UpperCased(std::string text)
{
    // toupper is undefined for negative values other than EOF, and bytes above 127 are negative
    // where char is signed, hence the cast.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void PrintUnsupportedPass(const std::string& text)
{
    PrintConsole("WARNING: Shader ");
    // Passed as an argument, so a percent sign in a shader or pass name is not read as a format.
    PrintConsole("%s", text.c_str());
}

// Grab textures live from their grab to the end of the frame: the default one is taken again
// by every default-name grab, a named one once per frame.
RenderTexture* gDefaultGrabTexture = nullptr;
std::vector<std::pair<int32_t, RenderTexture*>> gNamedGrabTextures;

constexpr int kGrabDepthFormat = 2;
constexpr int kGrabColorFormatDefault = 7;
constexpr int kGrabColorFormatHDR = 9;
constexpr int kGrabTexGenScreen = 3;

RenderTexture* TakeGrabTexture(int width, int height, bool hdr)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    return pool->GetTemporary(width, height, kGrabDepthFormat, hdr ? kGrabColorFormatHDR : kGrabColorFormatDefault,
                              0, TemporaryRenderTexturePool::kReadWriteDefault, 1);
}

// Maps clip space to the grab texture's coordinates: B x P, B scaling by (0.5, y, 0.5) and
// moving by (0.5, 0.5, 0.5); y follows how the target is stored.
Matrix4x4f GrabTextureMatrix(const GfxDevice& device, const Matrix4x4f& projection)
{
    // After the divide by w, x from -1 to 1 becomes 0.5x + 0.5, that is 0 to 1. With y at -0.5 the
    // vertical axis is flipped as well: clip y of 1 lands on 0 and -1 lands on 1.
    const float y = (device.GetInvertProjectionMatrix() || device.UsesOpenGLTextureCoords()) ? 0.5f : -0.5f;
    Matrix4x4f bias = kIdentityMatrix4x4f;
    bias.Get(0, 0) = 0.5f;
    bias.Get(1, 1) = y;
    bias.Get(2, 2) = 0.5f;
    bias.Get(0, 3) = 0.5f;
    bias.Get(1, 3) = 0.5f;
    bias.Get(2, 3) = 0.5f;
    Matrix4x4f result;
    MultiplyMatrices4x4(bias, projection, result);
    return result;
}

// Binds the texture coordinates or normals a stage's texture generation needs.
void BindStageChannels(ChannelBindings& bindings, int stage, int texGen)
{
    // Modes 1, 4 and 5 work from the normal and mode 2 binds nothing. The rest, 0 included, feed
    // the first texture coordinate set to the stage's own target, so stage 2 uses target 5 + 2 =
    // 7.
    if (texGen == 1 || texGen == 4 || texGen == 5)
        bindings.Bind(kShaderChannelNormal, kTargetNormal);
    else if (texGen != 2)
        bindings.Bind(kShaderChannelTexCoord0, kTargetTexCoord0 + stage);
}
} // namespace

TextureStage::TextureStage()
{
    combiner.colorCombiner = 0x01010000u;
    combiner.alphaCombiner = 0x01050004u;
    combiner.constantColor[3].nameId = -1;
}

Pass::Pass(int kind) : m_Kind(kind) {}

Pass::~Pass()
{
    if (m_Combiners != nullptr && IsGfxDeviceCreated())
        GetGfxDevice().DeleteTextureCombiners(m_Combiners);
}

void Pass::Release()
{
    // A pass is born with a count of 1 and its destructor is private, so owners free it by
    // dropping their reference here and must not touch it afterwards.
    if (--m_RefCount == 0)
        delete this;
}

void Pass::ReleaseDeviceResources()
{
    m_State.ReleasePrograms();
    if (m_Combiners != nullptr && IsGfxDeviceCreated())
        GetGfxDevice().DeleteTextureCombiners(m_Combiners);
    // Cleared even without a device, so the next IsSupported builds new combiners instead of
    // returning early on a stale pointer.
    m_Combiners = nullptr;
}

bool Pass::IsSupported(const PropertySheet* sheet)
{
    if (m_Kind == kPassUsePassPlaceholder)
        return false;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (m_Kind == kPassGrab)
        return RenderTexture::IsEnabled() && caps.npotRT >= 1 && caps.hasRenderToTexture;
    // Without fixed-function hardware both stages must come from programs; having just one of them
    // is not enough.
    if (!caps.hasFixedFunction && (!HasProgram(kShaderVertex) || !HasProgram(kShaderFragment)))
    {
        PrintUnsupportedPass("Unsupported: '" + CurrentShaderName + "' - Pass '" + m_Name +
                             "' has no shader programs (Fixed-Function not supported)\n");
        return false;
    }
    if (!m_State.IsSupported())
    {
        PrintUnsupportedPass("Unsupported: '" + CurrentShaderName + "' - Pass '" + m_Name +
                             "' shader state not supported\n");
        return false;
    }
    // Combiners left from an earlier successful call end the test here, so a different sheet does
    // not rebuild them until ReleaseDeviceResources has run.
    if (m_Combiners != nullptr)
        return true;
    const bool vertexColor = m_State.lighting || HasProgram(kShaderVertex) ||
                             m_Channels.sourceForTarget[kTargetColor] != kShaderChannelNone ||
                             m_State.colorMaterial != 0;
    // Kept in a member because the combiners refer to these descriptions. Emptying it first keeps
    // a repeated call from appending the stages twice.
    m_CombinerDescs.clear();
    for (const TextureStage& stage : m_Stages)
        m_CombinerDescs.push_back(stage.combiner);
    // Bit 0 says that vertex colour is in play and bit 1 asks for separate specular, so a lit pass
    // with separate specular passes 1 | 2 = 3.
    const uint32_t flags = (vertexColor ? 1u : 0u) | (m_State.separateSpecular ? 2u : 0u);
    m_Combiners = GetGfxDevice().CreateTextureCombiners(static_cast<int>(m_CombinerDescs.size()),
                                                        m_CombinerDescs.data(), sheet, flags);
    if (m_Combiners == nullptr)
    {
        PrintUnsupportedPass("Unsupported: '" + CurrentShaderName + "' - Invalid texture combiner\n");
        return false;
    }
    return true;
}

int Pass::ComputeLightMode()
{
    int mode = m_State.lighting ? kLightModeVertex : kLightModeAlways;
    const auto lightMode = m_Tags.find(GetShaderTagID("LIGHTMODE"));
    if (lightMode != m_Tags.end())
    {
        const std::string value = GetShaderTagName(lightMode->second);
        const std::string upper = UpperCased(value);
        // A tag overrides the guess made from lighting, even when its value is unknown: the mode
        // is then kLightModeAlways and an error is logged.
        mode = kLightModeAlways;
        bool found = false;
        for (int i = 0; i < kLightModeCount && !found; ++i)
        {
            if (upper == kLightModeNames[i])
            {
                mode = i;
                found = true;
            }
        }
        if (!found)
            LogError("Invalid lightMode: " + value);
    }
    uint32_t softVegetation = 0;
    const auto options = m_Tags.find(GetShaderTagID("REQUIREOPTIONS"));
    // A substring search, so the option is also found among others in the same tag value, in
    // either case.
    if (options != m_Tags.end() && UpperCased(GetShaderTagName(options->second)).find("SOFTVEGETATION") != std::string::npos)
        softVegetation = 1;
    // The mode sits in the upper 16 bits: kLightModeForwardBase (4) with soft vegetation gives
    // 0x00040001.
    m_LightModeWord = (static_cast<uint32_t>(mode) << 16) | softVegetation;
    return mode;
}

const ChannelBindings* Pass::Apply(int32_t key, const PropertySheet* sheet, Shader* shader)
{
    if (m_Kind == kPassGrab)
        ApplyGrab();
    if (m_Kind != kPassNormal)
        return nullptr;
    const ChannelBindings* channels = m_State.Apply(key, sheet, shader);
    // Passes with programs have no combiners: the device is asked only when there are some.
    if (m_Combiners != nullptr)
    {
        GfxDevice& device = GetGfxDevice();
        // Asked after the state has been applied, so the answer reflects the programs just set;
        // combiners are skipped while a fragment program is active.
        if (!device.IsShaderActive(kShaderFragment))
            device.SetTextureCombiners(m_Combiners, sheet);
    }
    // Bindings returned by the state take precedence, and the pass's own are the fallback.
    return channels != nullptr ? channels : &m_Channels;
}

void Pass::ApplyGrab()
{
    CurrentCameraInfo camera;
    if (!GetCurrentCameraInfo(camera))
        return;
    int width;
    int height;
    if (const RenderTexture* active = RenderTexture::GetActive())
    {
        width = active->GetDataWidth();
        height = active->GetDataHeight();
    }
    else
    {
        // Adding 0.5 before truncating rounds to the nearest pixel: 1279.6 becomes 1280.
        width = static_cast<int>(static_cast<unsigned>(camera.vaderRect.width + 0.5f));
        height = static_cast<int>(static_cast<unsigned>(camera.vaderRect.height + 0.5f));
    }

    RenderTexture* texture = nullptr;
    bool grab = true;
    if (m_GrabTextureName == -1)
    {
        // The previous default texture goes back before a new one is taken, so one default texture
        // at most is held at a time.
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->Release(gDefaultGrabTexture);
        gDefaultGrabTexture = TakeGrabTexture(width, height, camera.hdr);
        texture = gDefaultGrabTexture;
    }
    else
    {
        // A name already grabbed reuses its texture and skips the copy, but the property, matrix
        // and filter below are still set.
        for (const auto& [name, named] : gNamedGrabTextures)
        {
            if (name == m_GrabTextureName && named != nullptr)
            {
                texture = named;
                grab = false;
                break;
            }
        }
        if (grab)
        {
            texture = TakeGrabTexture(width, height, camera.hdr);
            // A failed take is not recorded, so the next grab of this name tries again.
            if (texture != nullptr)
                gNamedGrabTextures.emplace_back(m_GrabTextureName, texture);
        }
    }
    if (texture == nullptr)
        return;
    if (grab)
    {
        const RectInt& rect = camera.renderRectangle;
        texture->GrabPixels(rect.x, rect.y, rect.width, rect.height);
        texture->SetTexelSizeYSign(false);
    }

    texture->SetFilterMode(kTexFilterBilinear);
    const int32_t property = m_GrabTextureName != -1 ? m_GrabTextureName : InternPropertyName("_GrabTexture");
    texture->SetGlobalShaderProperty(property);
    if (TexEnv* slot = GetGlobalPropertySheet().GetTexEnv(property))
    {
        // Written for reused textures too, so the matrix follows the projection of the camera
        // current at this grab.
        const Matrix4x4f matrix = GrabTextureMatrix(GetGfxDevice(), camera.projection);
        slot->SetMatrix(matrix.GetPtr());
        slot->SetTexGen(kGrabTexGenScreen);
    }
}

// Handles three cases. Without given bindings it derives them from the state, the stages and the
// fragment program's textures. Given bindings with a vertex program just lose the generic
// coordinate target, and without one that target is spread over the stages. The result combines
// the channels bound here with those recorded for the programs.
uint32_t Pass::PrepareChannelBindings(const PropertySheet* sheet)
{
    const bool hasVertex = HasProgram(kShaderVertex);
    if (!m_ChannelsGiven)
    {
        m_Channels.Bind(kShaderChannelVertex, kTargetVertex);
        if (m_State.lighting)
            m_Channels.Bind(kShaderChannelNormal, kTargetNormal);
        if (m_State.colorMaterial != 0)
            m_Channels.Bind(kShaderChannelColor, kTargetColor);
        for (size_t i = 0; i < m_Stages.size(); ++i)
            BindStageChannels(m_Channels, static_cast<int>(i),
                              PropertySheet::GetTexEnvInfo(sheet, m_Stages[i].combiner.textureNameId).texGen);
        Program* fragment = m_State.GetProgram(kShaderFragment);
        // With no vertex program to supply coordinates, the textures of all fragment variants are
        // treated like stages, numbered by their position in the variant's list.
        if (fragment != nullptr && !hasVertex)
        {
            for (size_t v = 0; v < fragment->GetVariantCount(); ++v)
            {
                const ProgramParamList* params = fragment->GetVariant(v)->params[0];
                if (params == nullptr)
                    continue;
                const std::vector<TextureParameter>& textures = params->GetTextureParams();
                for (size_t i = 0; i < textures.size(); ++i)
                    BindStageChannels(m_Channels, static_cast<int>(i),
                                      PropertySheet::GetTexEnvInfo(sheet, textures[i].nameId).texGen);
            }
        }
    }
    else if (hasVertex)
    {
        m_Channels.Unbind(kTargetGenericTexCoord);
    }
    else
    {
        const int generic = m_Channels.sourceForTarget[kTargetGenericTexCoord];
        if (generic != kShaderChannelNone)
        {
            for (size_t i = 0; i < m_Stages.size(); ++i)
            {
                // A stage gets the generic source only if the sheet has its texture and that
                // texture generates no coordinates. If stages 0 and 1 both qualify, targets 5 and
                // 6 are bound.
                const int id = m_Stages[i].combiner.textureNameId;
                if (sheet != nullptr && sheet->GetTexEnv(id) != nullptr &&
                    PropertySheet::GetTexEnvInfo(sheet, id).texGen == 0)
                    m_Channels.Bind(generic, kTargetTexCoord0 + static_cast<int>(i));
            }
            m_Channels.Unbind(kTargetGenericTexCoord);
        }
        // Positions are bound even if the given bindings left them out.
        m_Channels.Bind(kShaderChannelVertex, kTargetVertex);
    }
    return m_Channels.sourceMask | m_ProgramChannelMask;
}

int32_t Pass::ComputeStateHash(uint64_t materialKeywords, const PropertySheet* sheet, Shader*) const
{
    // The first 8 bytes take the pass's address and the next 8 the material keywords; the buffer
    // starts zeroed, so a shorter pointer leaves defined bytes. Because of the address, a hash has
    // meaning only within the running process.
    std::vector<uint8_t> buffer(16);
    const Pass* self = this;
    std::memcpy(buffer.data(), &self, sizeof(self));
    std::memcpy(buffer.data() + 8, &materialKeywords, sizeof(materialKeywords));
    const uint64_t keywords = g_ShaderKeywords.GetMask();
    for (int slot = 0; slot < kShaderTypeCount; ++slot)
    {
        Program* program = m_State.GetProgram(slot);
        CompiledProgram* variant = program != nullptr ? program->GetMatchingSubProgram(keywords) : nullptr;
        ProgramParamList* params = variant != nullptr ? variant->params[0] : nullptr;
        if (params == nullptr || params->GetValuesSize() <= 0)
            continue;
        // The values are written the way the device receives them, into an aligned buffer.
        const size_t size = static_cast<size_t>(params->GetValuesSize());
        uint8_t* values = static_cast<uint8_t*>(::operator new(size, std::align_val_t(16)));
        // Bytes that PrepareValues leaves unwritten, such as padding, would otherwise hold garbage
        // and make equal states hash differently.
        std::memset(values, 0, size);
        params->PrepareValues(sheet, values, values, nullptr, nullptr);
        buffer.insert(buffer.end(), values, values + size);
        ::operator delete(values, std::align_val_t(16));
    }
    return static_cast<int32_t>(MurmurHash2A(buffer.data(), buffer.size(), kPassStateHashSeed));
}

void ReleaseGrabTextures()
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool != nullptr)
    {
        pool->Release(gDefaultGrabTexture);
        for (const auto& entry : gNamedGrabTextures)
            pool->Release(entry.second);
    }
    // Runs without a pool as well, so no stale pointers remain for the next grab.
    ResetGrabTextures();
}

// Drops the pointers without returning the textures; use ReleaseGrabTextures while the pool should
// still get them back.
void ResetGrabTextures()
{
    gDefaultGrabTexture = nullptr;
    gNamedGrabTextures.clear();
}
} // namespace ShaderLab
