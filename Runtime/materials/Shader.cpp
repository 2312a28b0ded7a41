/*
 * Turns shader texts into runtime shaders and keeps Shader objects drawable when that fails. Parse
 * builds the runtime shader and PostLoad then caches its shadow passes, so the two run in that
 * order on load, on a script change, on a reload and when another text names a pending shader. A
 * text that yields nothing usable leaves the shader on the default runtime shader, which belongs
 * to the internal error shader's lookup and is shared. Ownership is told by pointer: one equal to
 * gDefaultRuntimeShader is borrowed, any other is deleted by DropRuntimeShader.
 */
#include "Runtime/materials/Shader.h"

#include <algorithm>
#include <memory>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/DeviceResources.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderErrors.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/ShaderLoadingName.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"

namespace shader_objects
{
// Shared by every shader that fell back to it, owned by none of them.
ShaderLab::RuntimeShader* gDefaultRuntimeShader = nullptr;
// This and the clear shader are plain pointers filled on first request. The Shader destructor
// resets them, so a destroyed built-in is looked up again.
Shader* gInternalErrorShader = nullptr;
Shader* gClearShader = nullptr;
// Ids rather than pointers, since a shader may be destroyed between being scheduled and the list
// being applied.
std::vector<InstanceID> gScheduledErrorShaders;
BuiltinShaderLookup gBuiltinShaderLookup = nullptr;

// A free function, so that the ShaderLab layer can reach the runtime shader through a function
// pointer.
ShaderLab::RuntimeShader* RuntimeShaderOf(Shader* shader)
{
    return shader->GetRuntimeShader();
}

// The error shader's programs stand in for a pass whose combined program has no vertex part.
bool ErrorShaderPrograms(ShaderLab::CompiledProgram* variants[kShaderTypeCount])
{
    ShaderLab::RuntimeShader* fallback = gDefaultRuntimeShader;
    if (fallback == nullptr || fallback->GetSubShaderCount() == 0 || fallback->GetActiveSubShader().GetTotalPassCount() == 0)
        return false;
    // Picks from the error shader's first pass with the current global keywords. The result is
    // true only if that gave a vertex program.
    fallback->GetActiveSubShader().GetPass(0)->GetState().SelectPrograms(g_ShaderKeywords.GetMask(), variants);
    return variants[kShaderVertex] != nullptr;
}

// Only queues the shader. Its runtime shader is replaced later, in ApplyScheduledErrorShaders,
// because a pass of it may be in use when the failure is reported.
void ScheduleFailedShader(Shader* shader)
{
    Shader::ScheduleErrorShader(shader);
}

// The list is gathered before the first visit, so visit must not destroy materials: later pointers
// in it would dangle. Lambdas passed here cannot capture, as the parameter is a plain function
// pointer.
void ForEachLoadedMaterial(void (*visit)(Darev::Material& material))
{
    std::vector<Object*> materials;
    FindObjectPointersOfClassID(Darev::Material::kClassID, &materials, false);
    for (Object* material : materials)
        visit(*static_cast<Darev::Material*>(material));
}

void InstallShaderObjectFunctions()
{
    ShaderLab::SetShaderReferenceFunctions({&ResolveShaderReference, &RuntimeShaderOf});
    ShaderLab::SetErrorShaderFunctions(&ErrorShaderPrograms, &ScheduleFailedShader);
    // Read, changed and written back, so the other functions in the struct keep their values.
    DeviceResourceReloadFunctions functions = GetDeviceResourceReloadFunctions();
    functions.reloadAllShaders = &Shader::ReloadAllShaders;
    SetDeviceResourceReloadFunctions(functions);
}

void UninstallShaderObjectFunctions()
{
    ShaderLab::SetShaderReferenceFunctions({});
    ShaderLab::SetErrorShaderFunctions(nullptr, nullptr);
    DeviceResourceReloadFunctions functions = GetDeviceResourceReloadFunctions();
    functions.reloadAllShaders = nullptr;
    SetDeviceResourceReloadFunctions(functions);
    // Swapping with an empty vector also gives the memory back, which clear() would not promise.
    std::vector<InstanceID>().swap(gScheduledErrorShaders);
}

Shader* LookUpBuiltinShader(const char* resourceName)
{
    return gBuiltinShaderLookup != nullptr ? gBuiltinShaderLookup(resourceName) : nullptr;
}
} // namespace shader_objects

void SetBuiltinShaderLookup(BuiltinShaderLookup lookup)
{
    shader_objects::gBuiltinShaderLookup = lookup;
}

BuiltinShaderLookup GetBuiltinShaderLookup()
{
    return shader_objects::gBuiltinShaderLookup;
}

void Shader::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &shader_objects::InstallShaderObjectFunctions, nullptr,
                             &shader_objects::UninstallShaderObjectFunctions);
}

template <class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    // Beyond the text asset's own data, just the dependencies and the baked flag are stored; the
    // runtime shader, name and shadow passes come from parsing the text again.
    Super::Transfer(transfer);
    TRANSFER(m_Dependencies);
    TRANSFER(m_ShaderIsBaked);
    // The flag before it is a single byte; this pads the stream after it.
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(Shader)

Shader::Shader(MemLabel label, ObjectCreationMode mode)
    : TextAsset(label, mode), m_RuntimeShader(shader_objects::gDefaultRuntimeShader)
{
    // Before the error shader is loaded (or after graphics shutdown cleared it) the global sheet
    // and the default texture slots the passes fall back to may be gone: made again here.
    if (m_RuntimeShader == nullptr)
        ShaderLab::InitShaderLab();
    // An object made on a loading thread skips this here; its passes are found when AwakeFromLoad
    // runs PostLoad.
    if (mode != kCreateObjectFromThread)
        PostLoad();
}

// When the error shader itself goes, its runtime shader is the default one, so DropRuntimeShader
// leaves it alive for the shaders still sharing it.
Shader::~Shader()
{
    NoteObjectChanged();
    DropRuntimeShader();
    if (shader_objects::gInternalErrorShader == this)
        shader_objects::gInternalErrorShader = nullptr;
    if (shader_objects::gClearShader == this)
        shader_objects::gClearShader = nullptr;
}

void Shader::DropRuntimeShader()
{
    NoteObjectChanged();
    // The shared default is just let go. The shadow pass pointers are not touched, so callers
    // clear them as well: they point into the runtime shader deleted here.
    if (m_RuntimeShader != shader_objects::gDefaultRuntimeShader)
        delete m_RuntimeShader;
    m_RuntimeShader = nullptr;
}

void Shader::ClearShadowPasses()
{
    NoteObjectChanged();
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
}

bool Shader::ReleaseResources()
{
    // The default's device resources are left alone, since other shaders may be drawing with them.
    if (m_RuntimeShader != nullptr && m_RuntimeShader != shader_objects::gDefaultRuntimeShader)
        m_RuntimeShader->ReleaseDeviceResources();
    return true;
}

void Shader::AwakeFromLoadThreaded()
{
    // The constructor put the shader on the default. Here it becomes pending instead, so that a
    // text naming it before its own AwakeFromLoad gets it parsed on demand by ParseShaderIfNeeded.
    if (m_RuntimeShader == shader_objects::gDefaultRuntimeShader)
    {
        NoteObjectChanged();
        m_RuntimeShader = nullptr;
        ClearShadowPasses();
        m_ParsePending = true;
    }
}

void Shader::AwakeFromLoad(AwakeFromLoadMode mode)
{
    TextAsset::AwakeFromLoad(mode);
    // Runs whether or not the shader was already parsed on demand; Parse drops the earlier result
    // first.
    Parse(GetScript().data(), GetScript().size());
    PostLoad();
}

bool Shader::SetScript(const std::string& script)
{
    TextAsset::SetScript(script, false);
    // Before Parse, which destroys the runtime shader these passes live in and may run other
    // shaders' parsing before it returns.
    ClearShadowPasses();
    Parse(GetScript().data(), GetScript().size());
    PostLoad();
    return IsSupported();
}

void Shader::Parse(const char* text, size_t length)
{
    // Cleared first so a cycle ends: if A falls back to B and B to A, the nested request for A
    // finds it no longer pending and returns at once.
    m_ParsePending = false;
    // Cleared before parsing: a shader whose text reaches back to this one (a fallback cycle)
    // finds no runtime shader here rather than the one being destroyed.
    DropRuntimeShader();

    SetShaderLoadingName(NamedObject::GetName());
    std::unique_ptr<ShaderLab::ParserShader> parsed;
    // When the shader is not baked, resolving the names in its text can append to m_Dependencies
    // during this call.
    ShaderLab::RuntimeShader* built = ShaderLab::CreateRuntimeShaderFromText(
        text, length, m_Dependencies, m_ShaderIsBaked, parsed, m_Errors, GetGfxDevice().GetRenderer());
    parsed.reset();

    ClearShadowPasses();
    // The name declared in the text, left in the global by the parse. Nested parses put it back
    // when they finish, so it is this shader's name here.
    m_ShaderName = ShaderLab::CurrentShaderName;
    ShaderLab::RuntimeShader* fallback = shader_objects::gDefaultRuntimeShader;

    // On a device without fixed-function support, a sub-shader left with just shadow passes would
    // draw nothing visible, so the error shader's first pass goes in front. This needs the error
    // shader to be loaded already.
    if (!GetDeviceCapabilities().hasFixedFunction && built != nullptr && fallback != nullptr &&
        built->GetSubShaderCount() > 0 && built->GetActiveSubShader().GetOnlyShadowPassesLeft() &&
        fallback->GetSubShaderCount() > 0 && fallback->GetActiveSubShader().GetTotalPassCount() > 0)
    {
        PrintConsole("WARNING: Shader ");
        PrintConsole("Unsupported: '%s' - Inserting default pass.\n", m_ShaderName.c_str());
        built->GetActiveSubShader().InsertPassAtFront(fallback->GetActiveSubShader().GetPass(0));
    }

    // The fallback may itself be null, before the error shader is loaded; the shader then has no
    // runtime shader, which the accessors below allow for.
    if (built == nullptr)
    {
        PrintConsole("WARNING: Shader ");
        PrintConsole("Unsupported: '%s' - Setting to default shader.\n", m_ShaderName.c_str());
        m_RuntimeShader = fallback;
    }
    else if (built->GetSubShaderCount() == 0)
    {
        PrintConsole("ERROR: Shader ");
        PrintConsole("%s - Has No SubShaders - Setting to default shader.\n", m_ShaderName.c_str());
        LogMessage("No valid subshaders in '" + m_ShaderName + "'.shader", 0, "", 0, kLogError, GetInstanceID(), 0);
        // Nothing else holds the empty runtime shader yet, so it has to be deleted before the
        // fallback takes its place.
        delete built;
        m_RuntimeShader = fallback;
    }
    else
    {
        m_RuntimeShader = built;
    }
    // Signalled again because the call in DropRuntimeShader came before the new pointer was set.
    NoteObjectChanged();
}

void Shader::PostLoad()
{
    ClearShadowPasses();
    if (m_RuntimeShader == nullptr)
        return;
    // The default is shared and was set up with the error shader, so it is not processed once more
    // for each shader that borrows it.
    if (m_RuntimeShader != shader_objects::gDefaultRuntimeShader)
        m_RuntimeShader->PostLoad();
    // Cached here so that draws need no search. Both pointers are valid as long as the current
    // runtime shader, and may be null.
    m_ShadowCasterPass = FindPassWithLightMode(ShaderLab::kLightModeShadowCaster);
    m_ShadowCollectorPass = FindPassWithLightMode(ShaderLab::kLightModeShadowCollector);
    NoteObjectChanged();
}

bool Shader::IsSupported() const
{
    // A pointer comparison, so it is meaningful after Parse: false means the shader ended on the
    // fallback, or on nothing while no default exists.
    return m_RuntimeShader != shader_objects::gDefaultRuntimeShader;
}

ShaderLab::PropertySheet* Shader::MakeProperties() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->CreateMaterialSheet() : nullptr;
}

// Checks nothing: the caller must have a runtime shader and indices within its range.
const ChannelBindings* Shader::SetPass(int subShaderIndex, int passIndex, int32_t stateKey,
                                       const ShaderLab::PropertySheet* sheet)
{
    return m_RuntimeShader->GetSubShader(subShaderIndex).GetPass(passIndex)->Apply(stateKey, sheet, this);
}

// Null for a sub-shader index the runtime shader does not have, and without a runtime shader
// (a shader still pending, or one that failed before the error shader was loaded).
bool Shader::HasSubShader(int subShaderIndex) const
{
    return m_RuntimeShader != nullptr && subShaderIndex >= 0 && subShaderIndex < m_RuntimeShader->GetSubShaderCount();
}

// Works in three steps: the tag can forbid casting, then the sub-shader's own caster is taken,
// then the cached one. If sub-shader 1 has no caster but sub-shader 0 does, index 1 casts with the
// pass of 0.
ShaderLab::Pass* Shader::GetShadowCasterPassToUse(int subShaderIndex) const
{
    if (!HasSubShader(subShaderIndex))
        return nullptr;
    const ShaderLab::SubShader& subShader = m_RuntimeShader->GetSubShader(subShaderIndex);
    // Looked up each time: the tag table starts its numbering again when the shader system restarts.
    if (subShader.GetTag(GetShaderTagID("ForceNoShadowCasting")) == GetShaderTagID("true"))
        return nullptr;
    const int own = subShader.GetShadowCasterPassIndex();
    return own != -1 ? subShader.GetPass(own) : m_ShadowCasterPass;
}

// Same choice as for casters, but without a tag that can turn it off.
ShaderLab::Pass* Shader::GetShadowCollectorPassToUse(int subShaderIndex) const
{
    if (!HasSubShader(subShaderIndex))
        return nullptr;
    const ShaderLab::SubShader& subShader = m_RuntimeShader->GetSubShader(subShaderIndex);
    const int own = subShader.GetShadowCollectorPassIndex();
    return own != -1 ? subShader.GetPass(own) : m_ShadowCollectorPass;
}

int Shader::GetActiveSubShaderIndex() const
{
    // The 0 without a runtime shader is harmless to the shadow lookups, as HasSubShader then
    // rejects every index.
    return m_RuntimeShader != nullptr ? m_RuntimeShader->GetActiveSubShaderIndex() : 0;
}

// The first match in sub-shader order wins; -1 stands for no match and for no runtime shader
// alike.
int Shader::GetSubShaderWithTagValue(int tagID, int valueID) const
{
    if (m_RuntimeShader == nullptr)
        return -1;
    for (int index = 0; index < m_RuntimeShader->GetSubShaderCount(); ++index)
    {
        if (m_RuntimeShader->GetSubShader(index).GetTag(tagID) == valueID)
            return index;
    }
    return -1;
}

Shader* Shader::GetDependency(const std::string& name)
{
    if (m_RuntimeShader == nullptr)
        return nullptr;
    const std::string* shaderName = m_RuntimeShader->FindDependency(name);
    if (shaderName == nullptr || shaderName->empty())
        return nullptr;
    // Goes from the dependency's key to a shader name, then to the shader. This can parse that
    // shader and add it to m_Dependencies, which is why the method is not const.
    return ResolveShaderReference(*shaderName, m_Dependencies, m_ShaderIsBaked);
}

// Takes the first sub-shader that has such a pass, whichever one is active.
ShaderLab::Pass* Shader::FindPassWithLightMode(int lightMode) const
{
    if (m_RuntimeShader == nullptr)
        return nullptr;
    for (int index = 0; index < m_RuntimeShader->GetSubShaderCount(); ++index)
    {
        const ShaderLab::SubShader& subShader = m_RuntimeShader->GetSubShader(index);
        const int pass = subShader.FindPassWithLightMode(lightMode);
        if (pass != -1)
            return subShader.GetPass(pass);
    }
    return nullptr;
}

Shader* Shader::GetInternalErrorShader()
{
    using namespace shader_objects;
    // A failed lookup is not remembered, so each call tries again until the built-in resources can
    // supply the shader.
    if (gInternalErrorShader == nullptr)
    {
        gInternalErrorShader = LookUpBuiltinShader("Internal-ErrorShader.shader");
        // From here on the error shader's runtime shader is the shared default and no longer
        // counts as its own.
        if (gInternalErrorShader != nullptr)
            TakeDefaultRuntimeShaderFrom(*gInternalErrorShader);
    }
    return gInternalErrorShader;
}

// A destroyed error shader leaves its runtime shader behind for the shaders that fell back to
// it. When another error shader is found, those shaders move to the new default one and the
// old one goes: left as it was, each of them would count it as its own and destroy it.
void Shader::TakeDefaultRuntimeShaderFrom(Shader& errorShader)
{
    using namespace shader_objects;
    ShaderLab::RuntimeShader* previous = gDefaultRuntimeShader;
    gDefaultRuntimeShader = errorShader.m_RuntimeShader;
    // Nothing to move on the first load, or when the default stayed the same.
    if (previous == nullptr || previous == gDefaultRuntimeShader)
        return;
    std::vector<Object*> shaders;
    FindObjectPointersOfClassID(kClassID, &shaders, false);
    for (Object* object : shaders)
    {
        Shader& shader = *static_cast<Shader*>(object);
        if (shader.m_RuntimeShader != previous)
            continue;
        shader.m_RuntimeShader = gDefaultRuntimeShader;
        shader.PostLoad(); // its shadow passes were the old default's
    }
    // After the loop, once no loaded shader points to it any more.
    delete previous;
    NoteObjectChanged();
}

Shader* Shader::GetClearShader()
{
    using namespace shader_objects;
    if (gClearShader == nullptr)
        gClearShader = LookUpBuiltinShader("Internal-Clear.shader");
    return gClearShader;
}

ShaderLab::RuntimeShader* Shader::GetDefaultRuntimeShader()
{
    return shader_objects::gDefaultRuntimeShader;
}

void Shader::ScheduleErrorShader(Shader* shader)
{
    // A null shader is queued as id 0. It still makes the list non-empty, so the materials' cached
    // passes are cleared on the next apply.
    shader_objects::gScheduledErrorShaders.push_back(shader != nullptr ? shader->GetInstanceID() : 0);
}

size_t Shader::GetScheduledErrorShaderCount()
{
    return shader_objects::gScheduledErrorShaders.size();
}

void Shader::ApplyScheduledErrorShaders()
{
    using namespace shader_objects;
    if (gScheduledErrorShaders.empty())
        return;
    for (const InstanceID instanceID : gScheduledErrorShaders)
    {
        Shader* shader = DereferencePPtr<Shader>(instanceID);
        // Also handles duplicates: if a shader was scheduled twice, the second entry finds it on
        // the default already.
        if (shader == nullptr || shader->m_RuntimeShader == gDefaultRuntimeShader)
            continue;
        // The own runtime shader must go before the pointer is overwritten, or it would leak.
        // PostLoad is not called, so the cached shadow passes stay null.
        shader->DropRuntimeShader();
        shader->m_RuntimeShader = gDefaultRuntimeShader;
        shader->ClearShadowPasses();
    }
    std::vector<InstanceID>().swap(gScheduledErrorShaders);
    // Passes cached by materials may belong to the runtime shaders just destroyed.
    ForEachLoadedMaterial([](Darev::Material& material) { material.ClearCachedPasses(); });
}

// Works in phases: drop every shader's own runtime shader, clear what materials cached from them,
// parse again, then update the hashes. Dropping all before parsing any means a text that names
// another shader cannot pick up one built before the reset.
void Shader::ReloadAllShaders()
{
    using namespace shader_objects;
    std::vector<Object*> found;
    FindObjectPointersOfClassID(kClassID, &found, false);
    std::vector<InstanceID> shaders;
    for (Object* object : found)
    {
        Shader& shader = *static_cast<Shader*>(object);
        // Kept as ids because parsing resolves other objects; each is looked up again before use.
        shaders.push_back(shader.GetInstanceID());
        // One on the default runtime shader keeps it until parsed again: the reset may have
        // made its programs runnable.
        if (shader.m_RuntimeShader == gDefaultRuntimeShader)
        {
            // The error shader is not parsed again: its runtime shader is the default the others
            // share, and replacing it would pull it from under them.
            shader.m_ParsePending = &shader != gInternalErrorShader;
            continue;
        }
        shader.DropRuntimeShader();
        shader.ClearShadowPasses();
        shader.m_ParsePending = true;
    }
    ForEachLoadedMaterial([](Darev::Material& material) { material.ClearCachedPasses(); });
    for (const InstanceID instanceID : shaders)
    {
        Shader* shader = DereferencePPtr<Shader>(instanceID);
        if (shader == nullptr || shader == gInternalErrorShader)
            continue;
        // A shader named by another's text may have been parsed on the way already.
        if (!shader->m_ParsePending && shader->m_RuntimeShader != nullptr)
            continue;
        shader->Parse(shader->GetScript().data(), shader->GetScript().size());
        shader->PostLoad();
    }
    // Last, because a material's hashes depend on its shader, which may be among the last to be
    // parsed.
    ForEachLoadedMaterial([](Darev::Material& material) { material.UpdateHashes(); });
}

void Shader::DestroyDefaultRuntimeShader()
{
    using namespace shader_objects;
    // The error shader has to let go first. Once the default is null, its old pointer would no
    // longer compare equal, and its destructor would delete the same object a second time.
    if (gInternalErrorShader != nullptr && gInternalErrorShader->m_RuntimeShader == gDefaultRuntimeShader)
    {
        gInternalErrorShader->m_RuntimeShader = nullptr;
        gInternalErrorShader->ClearShadowPasses();
    }
    delete gDefaultRuntimeShader;
    gDefaultRuntimeShader = nullptr;
    NoteObjectChanged();
}

void Shader::UnloadDefaultShaderState()
{
    // Destroyed while the ShaderLab state is still there, which the next call takes down.
    DestroyDefaultRuntimeShader();
    ShaderLab::CleanupShaderLab();
}

// Does nothing for a shader that is already parsed or being parsed. The current name is copied and
// restored around the parse, so the outer text's messages keep their own name.
void ParseShaderIfNeeded(Shader* shader)
{
    if (shader == nullptr || !shader->IsParsePending())
        return;
    const std::string outerName = ShaderLab::CurrentShaderName;
    const std::string& text = shader->GetScript();
    shader->Parse(text.data(), text.size());
    shader->PostLoad();
    ShaderLab::CurrentShaderName = outerName;
}
