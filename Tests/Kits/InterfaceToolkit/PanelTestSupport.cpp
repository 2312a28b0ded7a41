/*
 * Draws a test widget as plain quads, puts a script mapper of its own in the manager slot, and
 * builds and clears the scene around each panel test. SetUp installs a hand-driven clock, then the
 * shaders, then the white texture; materials made later look up their shader by name, so they need
 * SetUp to have run. The helpers note the instance IDs of the objects they create, and TearDown
 * destroys by those IDs before it lets the shaders go. RunFrame moves the clock and runs one
 * player loop, after which the static readers show what a panel drew.
 */
#include "Tests/Kits/InterfaceToolkit/PanelTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Materials.h"
#include "Tests/Support/TestPaths.h"

namespace SE = RevazErevav;

void ToolkitTestQuad::OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<SE::Color32>* cols)
{
    ++fills;
    const Vector4 d = get_drawingDimensions();
    // The widget's own alpha is replaced by finalAlpha, not multiplied with it: alpha 1 with a
    // finalAlpha of 0.5 is written as 0.5.
    SE::Color c = mColor;
    c.a = finalAlpha;
    const SE::Color32 col(c);
    // Each round adds the corners (x, y), (x, w), (z, w) and (z, y), with texture coordinates in
    // the same order. The three lists must grow together: quads = 2 adds 8 entries to each, and
    // quads = 0 adds none though the fill is still counted.
    for (int32_t q = 0; q < quads; ++q)
    {
        verts->Add(Vector3(d.x, d.y, 0.0f));
        verts->Add(Vector3(d.x, d.w, 0.0f));
        verts->Add(Vector3(d.z, d.w, 0.0f));
        verts->Add(Vector3(d.z, d.y, 0.0f));
        uvs->Add(Vector2(0.0f, 0.0f));
        uvs->Add(Vector2(0.0f, 1.0f));
        uvs->Add(Vector2(1.0f, 1.0f));
        uvs->Add(Vector2(1.0f, 0.0f));
        for (int32_t i = 0; i < 4; ++i)
            cols->Add(col);
    }
}

SCRIPT_MEMBERS(ToolkitTestQuad)
{
    SCRIPT_FIELD(quadMaterial).NotSerialized();
    SCRIPT_FIELD(quads).NotSerialized();
    SCRIPT_FIELD(fills).NotSerialized();
}

namespace ToolkitTests
{
namespace
{
// Kept at file level because the clock is installed as a plain function pointer, which cannot
// carry state of its own.
double s_Now = 0.0;

double PanelClockNow()
{
    return s_Now;
}

std::string GameShaderText(const std::filesystem::path& file)
{
    // Binary mode keeps the line endings as they are on disk. A file that cannot be opened gives
    // an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}

ScopedGameShaders::ScopedGameShaders() : m_SavedMapper(GetManagerContext().m_Managers[kScriptMapperSlot])
{
    auto* mapper = CreateObjectOfType<ScriptMapper>();
    m_Mapper = mapper;
    GetManagerContext().m_Managers[kScriptMapperSlot] = mapper;
    for (const auto& entry :
         std::filesystem::directory_iterator(ProjectSourceDirectory() / "Assets" / "Demos" / "Game" / "Shaders"))
    {
        Shader* shader = CreateObjectOfType<Shader>();
        m_Shaders.push_back(shader);
        shader->SetScript(GameShaderText(entry.path()));
        // The name comes from the parsed text, so SetScript has to run first.
        mapper->AddShader(shader, shader->GetShaderName());
    }
    // One rebuild after the loop covers the whole folder; Add repeats it for its single shader.
    mapper->GetShaders().RebuildNameToObject();
}

void ScopedGameShaders::Add(const std::string& text)
{
    Shader* shader = CreateObjectOfType<Shader>();
    m_Shaders.push_back(shader);
    shader->SetScript(text);
    auto* mapper = static_cast<ScriptMapper*>(m_Mapper);
    mapper->AddShader(shader, shader->GetShaderName());
    mapper->GetShaders().RebuildNameToObject();
}

ScopedGameShaders::~ScopedGameShaders()
{
    for (Object* shader : m_Shaders)
        DestroySingleObject(shader);
    Shader::ApplyScheduledErrorShaders();
    Shader::DestroyDefaultRuntimeShader();
    // The saved mapper goes back into the slot before the test's own is destroyed, so the manager
    // context is not left pointing at a dead object.
    GetManagerContext().m_Managers[kScriptMapperSlot] = m_SavedMapper;
    DestroySingleObject(m_Mapper);
}

void PanelTest::SetUp()
{
    s_Now = 0.0;
    SetTimeSinceStartupFunction(&PanelClockNow);
    GetTimeManager().ResetTime();
    GetTimeManager().Update();
    m_Shaders = std::make_unique<ScopedGameShaders>();

    m_White = ScriptNew<SE::Texture2D>(2, 2, SE::TextureFormat::ARGB32, false);
    m_ObjectIDs.push_back(m_White->GetInstanceID());
    auto* texels = ScriptNewArray<SE::Color>(4);
    for (int32_t i = 0; i < 4; ++i)
        (*texels)[i] = SE::Color(1, 1, 1, 1);
    m_White->SetPixels(texels);
    m_White->Apply(false, false);
}

void PanelTest::TearDown()
{
    // Going by ID rather than by pointer lets this loop pass over objects that are already gone,
    // such as children destroyed along with their parent.
    for (int32_t id : m_ObjectIDs)
        if (Object* object = FindObjectInMap(id))
            DestroyObjectImmediate(object, false);
    m_ObjectIDs.clear();
    // Pooled and active draw calls outlive their panels while playing.
    for (BetterList<UIDrawCall*>* calls : {UIDrawCall::mActiveList, UIDrawCall::mInactiveList})
        for (int32_t i = 0; calls != nullptr && i < calls->size; ++i)
            if (SE::Object::op_Implicit((*calls->buffer)[i]))
                SE::Object::DestroyImmediate((*calls->buffer)[i]->get_gameObject());
    UIDrawCall::mActiveList = nullptr;
    UIDrawCall::mInactiveList = nullptr;
    // While playing, released draw calls and their meshes and materials go at the end of the
    // frame: the frame ends here. (Each destruction may hand its parts on to the next round.)
    for (int round = 0; round < 3; ++round)
        GetDelayedCallManager().Update(kRunFixedFrameRate | kRunDynamicFrameRate);
    // These are statics, so whatever they still held would carry over into the next test.
    UIDrawCall::mCache = nullptr;
    UIPanel::list = nullptr;
    UIRoot::list = nullptr;
    m_Shaders.reset();
    GetTimeManager().ResetTime();
    SetTimeSinceStartupFunction(nullptr);
}

SE::GameObject* PanelTest::NewObject(const char* name, SE::GameObject* parent)
{
    auto* go = ScriptNew<SE::GameObject>(Text(name));
    m_ObjectIDs.push_back(go->GetInstanceID());
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    return go;
}

UIPanel* PanelTest::NewPanel(const char* name, SE::GameObject* parent)
{
    return NewObject(name, parent)->AddComponent<UIPanel>();
}

ToolkitTestQuad* PanelTest::NewQuad(const char* name, SE::GameObject* parent, SE::Material* material, SE::Color color,
                                    float x, float y, int32_t depth, int32_t width, int32_t height)
{
    SE::GameObject* go = NewObject(name, parent);
    go->get_transform()->set_localPosition(SE::Vector3(x, y, 0.0f));
    // Off while it is set up, so that it joins its panel as it would from a scene.
    go->SetActive(false);
    ToolkitTestQuad* quad = go->AddComponent<ToolkitTestQuad>();
    quad->quadMaterial = material;
    quad->set_color(color);
    quad->set_depth(depth);
    quad->SetDimensions(width, height);
    go->SetActive(true);
    return quad;
}

SE::Material* PanelTest::NewMaterial(const char* name)
{
    auto* material = ScriptNew<SE::Material>(FindShader("Unlit/Transparent Colored"));
    m_ObjectIDs.push_back(material->GetInstanceID());
    material->set_name(Text(name));
    material->set_mainTexture(m_White);
    return material;
}

SE::Shader* PanelTest::FindShader(const char* name)
{
    return SE::Shader::Find(Text(name));
}

void PanelTest::RunFrame()
{
    // The clock moves before the loop runs, so each frame sees a step of 0.1 s. A failed ASSERT
    // leaves only RunFrame: the calling test goes on, marked as failed.
    s_Now += 0.1;
    ASSERT_TRUE(PlayerLoop());
}

std::vector<UIDrawCall*> PanelTest::DrawCalls(UIPanel* panel)
{
    // The pointers are copied, so later changes to the panel's list do not alter the result.
    std::vector<UIDrawCall*> calls;
    for (int32_t i = 0; i < panel->drawCalls->size; ++i)
        calls.push_back((*panel->drawCalls->buffer)[i]);
    return calls;
}

::Mesh* PanelTest::EngineMesh(UIDrawCall* dc)
{
    SE::Mesh* mesh = dc->GetComponent<SE::MeshFilter>()->get_sharedMesh();
    // The instance ID leads from the scripting mesh to the engine object behind it.
    return static_cast<::Mesh*>(FindObjectInMap(mesh->GetInstanceID()));
}

std::vector<int32_t> PanelTest::Triangles(UIDrawCall* dc)
{
    ::Mesh* mesh = EngineMesh(dc);
    std::vector<uint32_t> indices;
    mesh->GetTriangles(indices);
    return std::vector<int32_t>(indices.begin(), indices.end());
}
}
