/*
 * Keeps the ordered, reference-counted passes of one subshader and derives from them what a
 * renderer asks about. RemoveUnsupportedPasses thins the list for the current device and answers
 * whether the subshader is usable. PostLoad turns the light modes and tags of the passes into
 * render path flags, shadow pass indices and a queue number. Those indices point into m_Passes, so
 * a later change to the list leaves them stale until PostLoad runs again. m_PassCount can be
 * smaller than the list, because unsupported shadow passes stay in it uncounted.
 */
#include <algorithm>
#include <cctype>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"

namespace ShaderLab
{
namespace
{
// Indexed by light mode number in FindPassWithLightMode, so the order has to follow the kLightMode
// constants.
const char* const kSubShaderLightModeNames[kLightModeCount] = {
    "ALWAYS",     "VERTEX",      "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD", "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

bool TagTextEqualsIgnoringCase(const std::string& text, const char* name)
{
    // Both strings must end together: "VERTEX" against "VERTEXLM" matches for six characters, then
    // fails the final test. The casts matter because toupper is undefined for negative char
    // values.
    size_t i = 0;
    for (; i < text.size() && name[i] != '\0'; ++i)
    {
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(name[i])))
            return false;
    }
    return i == text.size() && name[i] == '\0';
}

// The pass's "LIGHTMODE" tag value as text; false without the tag.
bool GetLightModeTagText(const Pass& pass, std::string& outText)
{
    const auto found = pass.GetTags().find(GetShaderTagID("LIGHTMODE"));
    if (found == pass.GetTags().end())
        return false;
    // A tag's value is itself a tag id, so the text comes from a second lookup.
    outText = GetShaderTagName(found->second);
    return true;
}

void PrintUnsupportedSubShader(const std::string& text)
{
    PrintConsole("WARNING: Shader ");
    // The text goes through "%s" because it holds shader and pass names, where a percent sign
    // would otherwise be read as a format.
    PrintConsole("%s", text.c_str());
}
} // namespace

SubShader::~SubShader()
{
    for (Pass* pass : m_Passes)
        pass->Release();
}

// The copy shares the Pass objects and takes its own reference to each, so a change to a pass
// shows in both. Its pass count comes from AppendPass, not from the source's count. Render path
// flags and queue are not carried over; PostLoad computes them.
SubShader* SubShader::Clone(const SubShader& source)
{
    SubShader* copy = new SubShader();
    copy->m_Passes.reserve(source.m_Passes.size());
    for (Pass* pass : source.m_Passes)
        copy->AppendPass(pass);
    copy->m_Tags = source.m_Tags;
    copy->m_ChannelMask = source.m_ChannelMask;
    copy->m_LOD = source.m_LOD;
    copy->m_CastsShadows = source.m_CastsShadows;
    copy->m_ShadowCasterPass = source.m_ShadowCasterPass;
    copy->m_ShadowCollectorPass = source.m_ShadowCollectorPass;
    return copy;
}

void SubShader::AppendPass(Pass* pass)
{
    pass->Retain();
    m_Passes.push_back(pass);
    ++m_PassCount;
}

void SubShader::InsertPassAtFront(Pass* pass)
{
    // The list owns one reference per entry, given back by RemovePassAt or the destructor.
    // Inserting here moves the other passes up by one, so pass indices found earlier no longer
    // fit.
    pass->Retain();
    m_Passes.insert(m_Passes.begin(), pass);
    ++m_PassCount;
}

void SubShader::CollectPassesByName(const std::string& name, std::vector<Pass*>& outPasses) const
{
    for (Pass* pass : m_Passes)
    {
        if (pass->GetName() == name)
        {
            // The caller receives a reference of its own with each pass and has to release it.
            // Matches are added behind whatever outPasses already holds.
            pass->Retain();
            outPasses.push_back(pass);
        }
    }
}

void SubShader::ReleaseDeviceResources()
{
    for (Pass* pass : m_Passes)
        pass->ReleaseDeviceResources();
}

int SubShader::GetTag(int tagID) const
{
    const auto found = m_Tags.find(tagID);
    // -1 stands for a missing tag; PostLoad tests for it before using the value as an id.
    return found != m_Tags.end() ? found->second : -1;
}

void SubShader::RemovePassAt(size_t index)
{
    // Released before the erase, since the erase drops the pointer.
    m_Passes[index]->Release();
    m_Passes.erase(m_Passes.begin() + static_cast<std::ptrdiff_t>(index));
    --m_PassCount;
}

bool SubShader::IsShadowPass(const Pass& pass) const
{
    std::string lightMode;
    return GetLightModeTagText(pass, lightMode) &&
           (TagTextEqualsIgnoringCase(lightMode, "SHADOWCASTER") || TagTextEqualsIgnoringCase(lightMode, "SHADOWCOLLECTOR"));
}

// True means the subshader can be used. With ordinary passes A and B and a shadow caster S, losing
// only B answers false although A still works; losing both A and B leaves just S and answers true
// with m_OnlyShadowPassesLeft set.
bool SubShader::RemoveUnsupportedPasses(const PropertySheet* sheet)
{
    if (m_Passes.empty())
        return true;
    const bool fixedFunction = GetDeviceCapabilities().hasFixedFunction;
    bool removedPass = false;
    size_t index = 0;
    while (index < m_Passes.size())
    {
        Pass& pass = *m_Passes[index];
        if (pass.IsSupported(sheet))
        {
            ++index;
            continue;
        }
        if (IsShadowPass(pass))
        {
            // Kept in place so the indices of the passes after it hold, but no longer counted.
            --m_PassCount;
            ++index;
            continue;
        }
        // With fixed function hardware an unsupported pass rejects the subshader at once. The
        // exception is a VertexLMRGBM pass, which is dropped without a message and without
        // counting as a removal, so the answer can still be true.
        if (fixedFunction)
        {
            std::string lightMode;
            if (!GetLightModeTagText(pass, lightMode) || !TagTextEqualsIgnoringCase(lightMode, "VertexLMRGBM"))
                return false;
            RemovePassAt(index);
            continue;
        }
        PrintUnsupportedSubShader("Unsupported: '" + CurrentShaderName + "' - Pass '" + pass.GetName() +
                                  "' removed.\n");
        // The index stays put, because the erase moved the next pass into this slot.
        RemovePassAt(index);
        removedPass = true;
    }
    if (!removedPass)
        return true;
    if (m_Passes.empty())
    {
        PrintUnsupportedSubShader("Unsupported: '" + CurrentShaderName + "' - All passes removed\n");
        return false;
    }
    // The list is not empty here, so all_of cannot be true merely for want of passes.
    const bool onlyShadowPasses =
        std::all_of(m_Passes.begin(), m_Passes.end(), [this](const Pass* pass) { return IsShadowPass(*pass); });
    if (onlyShadowPasses)
    {
        m_OnlyShadowPassesLeft = true;
        return true;
    }
    PrintUnsupportedSubShader("Unsupported: '" + CurrentShaderName + "' - Has unsupported passes\n");
    return false;
}

void SubShader::ComputeChannelMask(const PropertySheet* sheet)
{
    m_ChannelMask = 0;
    // The union of the channels the passes read; each pass prepares its bindings on the way.
    for (Pass* pass : m_Passes)
        m_ChannelMask |= pass->PrepareChannelBindings(sheet);
}

void SubShader::PostLoad()
{
    m_RenderPathFlags = 0;
    m_ForwardAddShadows = false;
    bool hasAlwaysPass = false;
    const int shadowSupportTag = GetShaderTagID("SHADOWSUPPORT");
    for (Pass* pass : m_Passes)
    {
        switch (pass->ComputeLightMode())
        {
        case kLightModeVertex:
            m_RenderPathFlags |= 1u << kRenderPathVertexLit;
            break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM:
            m_RenderPathFlags |= 1u << kRenderPathVertexLitLightmaps;
            break;
        case kLightModeForwardBase:
            m_RenderPathFlags |= 1u << kRenderPathForward;
            break;
        case kLightModePrePassBase:
        case kLightModePrePassFinal:
            m_RenderPathFlags |= 1u << kRenderPathDeferredLighting;
            break;
        // An additive pass adds no render path of its own; it only records that it exists and
        // whether it can take shadows, by its programs' keywords or by the tag.
        case kLightModeForwardAdd:
            m_HasForwardAddPass = true;
            if (pass->GetState().HasShadowKeywordPrograms() || pass->GetTags().count(shadowSupportTag) != 0)
                m_ForwardAddShadows = true;
            break;
        case kLightModeAlways:
            hasAlwaysPass = true;
            break;
        default:
            break;
        }
    }
    // Passes marked Always select a path only when no other pass did: Always alone gives vertex
    // lit and forward, Always with ForwardBase gives forward only.
    if (m_RenderPathFlags == 0 && hasAlwaysPass)
        m_RenderPathFlags = (1u << kRenderPathVertexLit) | (1u << kRenderPathForward);

    m_ShadowCasterPass = FindPassWithLightMode(kLightModeShadowCaster);
    m_ShadowCollectorPass = FindPassWithLightMode(kLightModeShadowCollector);

    const int noShadowCasting = GetTag(GetShaderTagID("ForceNoShadowCasting"));
    // Tag values are compared as ids, so "true" is turned into its id as well.
    if (noShadowCasting != -1 && noShadowCasting == GetShaderTagID("true"))
        m_CastsShadows = false;

    // -1 means no queue of its own; it also remains after an unknown queue name, which is logged.
    m_RenderQueue = -1;
    const int queue = GetTag(GetShaderTagID("QUEUE"));
    if (queue != -1)
    {
        const std::string text = GetShaderTagName(queue);
        int parsed = -1;
        if (ParseRenderQueue(text.c_str(), parsed))
            m_RenderQueue = parsed;
        else
            LogError("Undefined Queue: '" + text + "'");
    }
}

int SubShader::FindPassWithLightMode(int lightMode) const
{
    if (lightMode < 0 || lightMode >= kLightModeCount)
        return -1;
    // Taking the smaller of the two numbers keeps the index inside the list. The first match wins.
    const int count = std::min(m_PassCount, static_cast<int>(m_Passes.size()));
    for (int i = 0; i < count; ++i)
    {
        std::string text;
        if (GetLightModeTagText(*m_Passes[static_cast<size_t>(i)], text) &&
            TagTextEqualsIgnoringCase(text, kSubShaderLightModeNames[lightMode]))
            return i;
    }
    return -1;
}
} // namespace ShaderLab
