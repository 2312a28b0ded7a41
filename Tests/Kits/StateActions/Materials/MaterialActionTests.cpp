// Material, visibility, mesh and light actions in stored machines, drawn by the OpenGL ES 2.0
// test device into a 64 x 64 pbuffer: a colour set on an unlit quad, an index past the renderer's
// materials, what the camera sees, a vertex turned into the world, a renderer hidden for a state
// and lights without a light. The drawn object is a unit quad facing the camera.
#include <algorithm>
#include <fstream>
#include <iterator>

// Before the engine headers: its logging's Assert macro would rename FsmLog::Assert.
#include "Kits/StateKit/FsmLog.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/TestPaths.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;
using SE::Vector3;

namespace StateActionsTests
{
namespace
{
using Rgba = std::array<uint8_t, 4>;
// Side of the pbuffer, the render window and the pixels read back, which have to agree. The camera
// shows two units over it, so one unit is 32 pixels and a quad at the origin covers about 16 to 48
// both ways.
constexpr int kFrameSide = 64;

// Option 0 is the machine's own object, so no name is needed.
Json OwnObject()
{
    return {{"ownerOption", 0}};
}

// Reads the whole file. One that cannot be opened gives an empty text and raises no error here.
std::string DemoShaderText()
{
    std::ifstream file(ProjectSourceDirectory() / "Assets" / "Demos" / "StateActions" / "Demo-UnlitColor.shader");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Adds a real drawing device to the machine tests: SetUp replaces the base fixture's device, loads
// one shader and places a camera, and the helpers build quads and materials that TearDown destroys
// again. A drawing test first runs a frame, so that the machine's actions take effect, and then
// calls Draw, which returns the pixels. Objects to destroy are remembered by instance id and not
// by pointer, because tests and actions may destroy or add some on their own.
class DrawnActionsTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kFrameSide, kFrameSide, error, HeadlessGLContext::Target::Pbuffer)) << error;
        // Registered before the shader text is loaded, so that its GLSL programs find their maker.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(
            Rectf{0.0f, 0.0f, static_cast<float>(kFrameSide), static_cast<float>(kFrameSide)});
        // Taken before the fixture or a test makes any mesh or material, so that whatever is found
        // beyond this list at the end came from the test.
        m_Before = MeshesAndMaterials();
        m_Shader = CreateObjectOfType<Shader>();
        m_Shader->SetScript(DemoShaderText());
        // Orthographic, one unit either way of the origin, on a blue background.
        SE::GameObject* eye = NewGameObject("Eye");
        // The camera looks along positive z, so quads at z = 0 are 10 units in front of it and one
        // at z = -20 is behind it.
        eye->get_transform()->set_position(Vector3(0, 0, -10));
        SE::Camera* camera = eye->AddComponent<SE::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(1.0f);
        camera->set_clearFlags(SE::CameraClearFlags::SolidColor);
        camera->set_backgroundColor(SE::Color(0, 0, 1, 1));
    }

    // What holds the device's resources goes while the device is current, the device before the
    // recording device it replaced is put back.
    void TearDown() override
    {
        // With the renderers' and filters' own copies, which the getters make and nothing else frees.
        for (int32_t id : MeshesAndMaterials())
            if (std::find(m_Before.begin(), m_Before.end(), id) == m_Before.end())
                m_Drawn.push_back(id);
        // An id can be listed twice, by the helper that made the object and by the scan above, or
        // belong to an object the test has already destroyed. The lookup returns null for those,
        // so nothing is destroyed a second time.
        for (int32_t id : m_Drawn)
            if (::Object* object = FindObjectInMap(id))
                DestroyObjectImmediate(object, false);
        m_Drawn.clear();
        // Null when SetUp stopped at the device check, because TearDown runs after a failed SetUp
        // too. The shader goes after the materials that use it.
        if (m_Shader != nullptr)
            DestroySingleObject(m_Shader);
        GetRenderManager().SetWindowRect(m_SavedWindow);
        // From here the steps undo SetUp in reverse: the device goes once its resources are gone,
        // then the factory is cleared, and the base fixture is taken down last.
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        StateActionsTest::TearDown();
    }

    // Returns ids because they can still be looked up after an object is gone, where a stored
    // pointer would dangle. The scan also finds copies that were made behind a test's back, which
    // have no other record.
    static std::vector<int32_t> MeshesAndMaterials()
    {
        std::vector<int32_t> ids;
        ScriptArrayOf<SE::Mesh*>* meshes = SE::Object::FindObjectsOfType<SE::Mesh>();
        for (int32_t i = 0; meshes != nullptr && i < meshes->GetLength(); ++i)
            ids.push_back((*meshes)[i]->GetInstanceID());
        ScriptArrayOf<SE::Material*>* materials = SE::Object::FindObjectsOfType<SE::Material>();
        for (int32_t i = 0; materials != nullptr && i < materials->GetLength(); ++i)
            ids.push_back((*materials)[i]->GetInstanceID());
        return ids;
    }

    // Wraps the fixture's native shader for the script side and notes the new material for
    // TearDown.
    SE::Material* UnlitMaterial(const char* name)
    {
        auto* material = ScriptNew<SE::Material>(static_cast<SE::Shader*>(GetScriptingWrapper(m_Shader)));
        material->set_name(Text(name));
        m_Drawn.push_back(material->GetInstanceID());
        return material;
    }

    // A unit quad facing the camera at the position, drawn in white: a mesh filter and renderer.
    SE::GameObject* Quad(const char* name, Vector3 position)
    {
        SE::GameObject* quad = NewGameObject(name);
        quad->get_transform()->set_position(position);
        m_Drawn.push_back(quad->GetInstanceID());
        auto* mesh = ScriptNew<SE::Mesh>();
        m_Drawn.push_back(mesh->GetInstanceID());
        // The corners run from the lower left counter-clockwise, so index 3 is the upper left one
        // at (-0.5, 0.5, 0). The vertex test relies on that index.
        auto* vertices = ScriptNewArray<Vector3>(4);
        (*vertices)[0] = Vector3(-0.5f, -0.5f, 0);
        (*vertices)[1] = Vector3(0.5f, -0.5f, 0);
        (*vertices)[2] = Vector3(0.5f, 0.5f, 0);
        (*vertices)[3] = Vector3(-0.5f, 0.5f, 0);
        mesh->set_vertices(vertices);
        auto* triangles = ScriptNewArray<int32_t>(6);
        // Both triangles run clockwise as seen from the camera on the negative z side: lower left,
        // upper right, lower right, then lower left, upper left, upper right. Reversed, the quad
        // would show its back.
        const int32_t corners[] = {0, 2, 1, 0, 3, 2};
        for (int32_t i = 0; i < 6; ++i)
            (*triangles)[i] = corners[i];
        // Set after the vertices, because the indices refer to them.
        mesh->set_triangles(triangles);
        mesh->RecalculateBounds();
        quad->AddComponent<SE::MeshFilter>()->set_sharedMesh(mesh);
        quad->AddComponent<SE::MeshRenderer>()->set_material(UnlitMaterial("White"));
        return quad;
    }

    static SE::Renderer* LiveRenderer(SE::GameObject* object)
    {
        return ScriptViewAs<SE::Renderer>(object->get_renderer());
    }

    std::vector<uint8_t> Draw()
    {
        // Brings changed renderers up to date first, so that the cameras see where objects are
        // now.
        Renderer::UpdatePendingRenderers();
        m_GLES.Device()->BeginFrame();
        GetRenderManager().RenderCameras();
        m_GLES.Device()->EndFrame();
        // Four bytes per pixel, with rows starting at the bottom as OpenGL returns them.
        return m_GLES.Context()->ReadPixels(0, 0, kFrameSide, kFrameSide);
    }

    static Rgba At(const std::vector<uint8_t>& pixels, int x, int yFromBottom)
    {
        // The pixel (2, 2) starts at byte (2 * 64 + 2) * 4 = 520. Neither coordinate is checked,
        // so both have to stay below the frame's side.
        const size_t at = (static_cast<size_t>(yFromBottom) * kFrameSide + static_cast<size_t>(x)) * 4;
        return Rgba{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    // Searches this machine's own log and not the console. The calling tests enable machine logs
    // before the frame whose entries they look for, as a negative answer would otherwise mean
    // little.
    static bool MachineLogMentions(StateKitFSM* component, const char* text)
    {
        KitList<FsmLogEntry*>* entries = component->get_Fsm()->get_MyLog()->entries;
        for (int32_t i = 0; i < entries->Count(); ++i)
            if (UTF8((*entries)[i]->Text).find(text) != std::string::npos)
                return true;
        return false;
    }

    GLES20TestDevice m_GLES;
    Rectf m_SavedWindow;
    Shader* m_Shader = nullptr;
    // Instance ids to destroy in TearDown. Repeated or outdated ids do no harm there.
    std::vector<int32_t> m_Drawn;
    // Ids of the meshes and materials that existed before SetUp made its own objects, which must
    // survive the test.
    std::vector<int32_t> m_Before;
};
}

TEST_F(DrawnActionsTest, AColourSetOnAnUnlitQuadIsWhatTheCameraDraws)
{
    SE::GameObject* quad = Quad("Painted", Vector3(0, 0, 0));
    AddMachine(quad, Machine("paint", {State("Paint", {{{"type", "SetMaterialColor"}, {"gameObject", OwnObject()},
                                                        {"color", {1, 0, 0, 1}}}})}));
    // The action changes the material in this frame, so drawing has to come after it.
    RunFrame();
    const std::vector<uint8_t> pixels = Draw();
    // The centre lies well inside the quad. The pixel (2, 2) is at about -0.92 in both axes,
    // outside the quad's edge at -0.5, and so shows the blue the camera clears to.
    EXPECT_EQ(At(pixels, 32, 32), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(pixels, 2, 2), (Rgba{0, 0, 255, 255})) << "beside the quad: the background";
}

TEST_F(DrawnActionsTest, AMaterialIndexPastTheRenderersMaterialsChangesNothingAndLogsNothing)
{
    SE::GameObject* quad = Quad("Painted", Vector3(0, 0, 0));
    auto* pair = ScriptNewArray<SE::Material*>(2);
    (*pair)[0] = UnlitMaterial("First");
    (*pair)[1] = UnlitMaterial("Second");
    // With two materials the valid indices are 0 and 1, so the 2 used below is the first one past
    // the end.
    LiveRenderer(quad)->set_sharedMaterials(pair);
    SE::Material* third = UnlitMaterial("Third");
    StateKitFSM* component = AddMachine(
        quad, Machine("swap", {State("Swap", {{{"type", "SetMaterial"}, {"gameObject", OwnObject()},
                                               {"materialIndex", 2}, {"material", Bound("third")}}})},
                      {Var("third", "material", third->GetInstanceID())}));
    EnableMachineLogs();
    RunFrame();
    ScriptArrayOf<SE::Material*>* after = LiveRenderer(quad)->get_sharedMaterials();
    ASSERT_EQ(after->GetLength(), 2);
    // Looks for the third material in either place instead of comparing with the first two, so the
    // check is only about the write that must not happen.
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_NE((*after)[i], third);
    EXPECT_FALSE(MachineLogMentions(component, "Missing"));
}

TEST_F(DrawnActionsTest, AnObjectIsVisibleInTheFrustumAndNotBehindTheCamera)
{
    // The variable starts as the opposite of the expected answer, so an action that stores nothing
    // fails in both cases.
    const struct
    {
        float z;
        bool visible;
    } cases[] = {{0.0f, true}, {-20.0f, false}};
    for (const auto& test : cases)
    {
        SE::GameObject* quad = Quad("Seen", Vector3(0, 0, test.z));
        StateKitFSM* component = AddMachine(
            quad, Machine("seen", {State("Look", {{{"type", "GameObjectIsVisible"}, {"gameObject", OwnObject()},
                                                   {"storeResult", Bound("visible")}, {"everyFrame", true}}})},
                          {Var("visible", "bool", !test.visible)}));
        RunFrame();
        // Visibility comes out of drawing. The first frame runs the action before anything was
        // drawn, Draw lets the camera decide, and the next frame's update stores the answer.
        // Without "everyFrame" only the first look would count.
        Draw();
        RunFrame();
        EXPECT_EQ(ValueOf<FsmBool>(component, "visible"), test.visible) << test.z;
        // Removes the quad and its machine before the next case draws. Its id stays in the list
        // and is skipped in TearDown.
        SE::Object::DestroyImmediate(quad);
    }
}

TEST_F(DrawnActionsTest, AWorldVertexIsMovedWithTheObjectAndAnIndexAtTheCountStoresNothing)
{
    SE::GameObject* quad = Quad("Moved", Vector3(0, 1, 0));
    // Four for the quad, and therefore also the first index past the end, which the last action
    // uses.
    const int32_t count = quad->GetComponent<SE::MeshFilter>()->get_mesh()->get_vertexCount();
    const Vector3 stored = (*quad->GetComponent<SE::MeshFilter>()->get_mesh()->get_vertices())[3];
    // The object stands one unit up without rotation or scale, so vertex 3 at (-0.5, 0.5, 0) is
    // (-0.5, 1.5, 0) in the world. Leaving "space" out gives that world position, and 1 gives the
    // mesh's own. "past" starts at (7, 7, 7), which no vertex has, to show that the index at the
    // count leaves it alone.
    StateKitFSM* component = AddMachine(
        quad, Machine("mesh", {State("Read", {{{"type", "GetVertexCount"}, {"gameObject", OwnObject()},
                                               {"storeCount", Bound("count")}},
                                              {{"type", "GetVertexPosition"}, {"gameObject", OwnObject()},
                                               {"vertexIndex", 3}, {"storePosition", Bound("world")}},
                                              {{"type", "GetVertexPosition"}, {"gameObject", OwnObject()},
                                               {"vertexIndex", 3}, {"space", 1}, {"storePosition", Bound("local")}},
                                              {{"type", "GetVertexPosition"}, {"gameObject", OwnObject()},
                                               {"vertexIndex", count}, {"storePosition", Bound("past")}}})},
                      {Var("count", "int", 0), Var("world", "vector3", {0, 0, 0}), Var("local", "vector3", {0, 0, 0}),
                       Var("past", "vector3", {7, 7, 7})}));
    RunFrame();
    EXPECT_EQ(ValueOf<FsmInt>(component, "count"), count);
    const Vector3 world = ValueOf<FsmVector3>(component, "world");
    EXPECT_FLOAT_EQ(world.x, stored.x);
    EXPECT_FLOAT_EQ(world.y, stored.y + 1.0f);
    EXPECT_FLOAT_EQ(world.z, stored.z);
    EXPECT_EQ(ValueOf<FsmVector3>(component, "local"), stored);
    EXPECT_EQ(ValueOf<FsmVector3>(component, "past"), Vector3(7, 7, 7));
}

TEST_F(DrawnActionsTest, HidingARendererIsUndoneAtExitAndLightActionsNeedALight)
{
    SE::GameObject* quad = Quad("Ghost", Vector3(0, 0, 0));
    SE::GameObject* lamp = NewGameObject("Lamp");
    SE::Light* light = lamp->AddComponent<SE::Light>();
    // The light starts as a spot, so the point type read back after the frame must come from the
    // action, which names no type of its own.
    light->set_type(SE::LightType::Spot);
    // Wait holds the state beyond the first frame of 0.02 s, so the hidden renderer can be checked
    // before the exit. The other actions finish at once, and FINISHED follows only when the wait
    // is over too. The quad itself has no light, which makes SetLightIntensity the action that
    // reports.
    StateKitFSM* component = AddMachine(
        quad, Machine("hide", {State("Hide",
                                     {{{"type", "SetVisibility"}, {"gameObject", OwnObject()}},
                                      {{"type", "SetLightType"}, {"gameObject", {{"ownerOption", 1},
                                                                                 {"gameObject", "@Lamp"}}}},
                                      {{"type", "SetLightIntensity"}, {"gameObject", OwnObject()}},
                                      {{"type", "Wait"}, {"time", 0.03}}},
                                     {Transition("FINISHED", "Done")}),
                               State("Done", Json::array())}));
    EnableMachineLogs();
    RunFrame();
    EXPECT_FALSE(LiveRenderer(quad)->get_enabled());
    // Read from the engine's own light behind the script object, so the check covers what the
    // renderer would use.
    EXPECT_EQ(static_cast<::Light*>(light->m_DarevRuntimeReferenceData.cachedPtr)->GetType(), kPointLight);
    EXPECT_TRUE(MachineLogMentions(component, "Missing Light Component!"));
    // Enough frames to pass 0.03 s. The ASSERT on the state comes first, because the renderer's
    // return only means something once "Hide" has been left.
    RunFrames(3);
    ASSERT_EQ(ActiveState(component), "Done");
    EXPECT_TRUE(LiveRenderer(quad)->get_enabled());
}
}

namespace StateActionsTests
{
TEST_F(DrawnActionsTest, AGivenMaterialIsChangedWithoutARendererAndAnEmptyRandomListDoesNothing)
{
    SE::Material* given = UnlitMaterial("Given");
    // "Bare" has no renderer. The first action works on the material it is given, and the second
    // has nothing to choose from, so neither reports the missing renderer.
    StateKitFSM* component = AddMachine(
        NewGameObject("Bare"),
        Machine("bare", {State("Run", {{{"type", "SetMaterialColor"}, {"gameObject", OwnObject()},
                                        {"material", Bound("given")}, {"namedColor", ""}, {"color", {0, 1, 0, 1}}},
                                       {{"type", "SetRandomMaterial"}, {"gameObject", OwnObject()},
                                        {"materials", Json::array()}}})},
                {Var("given", "material", given->GetInstanceID())}));
    EnableMachineLogs();
    RunFrame();
    // An empty colour name is "_Color".
    const SE::Color color = given->GetColor(Text("_Color"));
    // Read from the given material itself and not from a copy, so the colour must have been
    // written in place.
    EXPECT_EQ(color.r, 0.0f);
    EXPECT_EQ(color.g, 1.0f);
    EXPECT_EQ(color.b, 0.0f);
    EXPECT_FALSE(MachineLogMentions(component, "Missing"));
}
}

namespace StateActionsTests
{
TEST_F(DrawnActionsTest, TheSharedGettersReadTheSharedListAndLeaveTheRenderersListsAsTheyWere)
{
    // Index 1 is used in both because it reaches the second entry, where a mix-up with the first
    // material would show.
    const Json getters[] = {{{"type", "GetMaterial"}, {"gameObject", OwnObject()}, {"materialIndex", 1},
                             {"material", Bound("got")}, {"getSharedMaterial", true}},
                            {{"type", "GetMaterialTexture"}, {"gameObject", OwnObject()}, {"materialIndex", 1},
                             {"storedTexture", Bound("texture")}, {"getFromSharedMaterial", true}}};
    // Each getter gets its own quad and list, so a list changed by one cannot hide or cause a
    // failure of the other.
    for (const Json& getter : getters)
    {
        SE::GameObject* quad = Quad("Pair", Vector3(0, 0, 0));
        SE::Material* first = UnlitMaterial("First");
        SE::Material* second = UnlitMaterial("Second");
        auto* pair = ScriptNewArray<SE::Material*>(2);
        (*pair)[0] = first;
        (*pair)[1] = second;
        LiveRenderer(quad)->set_sharedMaterials(pair);
        // Both result variables are declared for either getter, which lets one machine description
        // serve the two.
        StateKitFSM* component = AddMachine(
            quad, Machine("read", {State("Read", Json::array({getter}))},
                          {Var("got", "material"), Var("texture", "texture")}));
        RunFrame();
        const std::string type = getter["type"];
        // Only this getter stores a material to compare. For the texture getter the test is about
        // the list staying as it was.
        if (type == "GetMaterial")
        {
            EXPECT_EQ(ValueOf<FsmMaterial>(component, "got").Get(), second) << "the asset, not the renderer's copy";
        }
        ScriptArrayOf<SE::Material*>* after = LiveRenderer(quad)->get_sharedMaterials();
        ASSERT_EQ(after->GetLength(), 2) << type;
        // Compares identity: a copy with the same name and shader would still be a different
        // object and fail.
        EXPECT_EQ((*after)[0], first) << type;
        EXPECT_EQ((*after)[1], second) << type;
        SE::Object::DestroyImmediate(quad);
    }
}
}

namespace StateActionsTests
{
TEST_F(DrawnActionsTest, AVisibilityVisitThatFoundNoRendererRestoresNothingOnExit)
{
    // Created without a renderer, so the entry into "Hide" has nothing to hide and says so in the
    // log.
    SE::GameObject* late = NewGameObject("Late");
    StateKitFSM* component = AddMachine(
        late, Machine("hide", {State("Hide", {{{"type", "SetVisibility"}, {"gameObject", OwnObject()}}},
                                     {Transition("away", "Away")}),
                               State("Away", Json::array())}));
    EnableMachineLogs();
    RunFrame();
    EXPECT_TRUE(MachineLogMentions(component, "Missing Renderer!"));
    // A renderer that came after the entry was never hidden, so the exit has nothing to put back.
    SE::Renderer* renderer = ScriptViewAs<SE::Renderer>(late->AddComponent<SE::MeshRenderer>());
    ASSERT_TRUE(renderer->get_enabled());
    // Sent directly instead of through an action. The state changes within the call, so the exit
    // has run by the next line without another frame.
    component->get_Fsm()->Event(Text("away"));
    ASSERT_EQ(ActiveState(component), "Away");
    EXPECT_TRUE(renderer->get_enabled());
}
}

namespace StateActionsTests
{
// Index 0 replaces the renderer's first material outright: no copy of the one it replaces is made
// only to be dropped, so repeated swaps leave no materials behind.
TEST_F(DrawnActionsTest, SettingTheFirstMaterialMakesNoCopyOfTheOneItReplaces)
{
    // The quad brings its own first material, which is the one both actions replace.
    SE::GameObject* quad = Quad("Swapped", Vector3(0, 0, 0));
    SE::Material* other = UnlitMaterial("Other");
    // Counted after the quad and "Other" exist, so only materials made while the actions run can
    // change the number.
    const int32_t before = SE::Object::FindObjectsOfType<SE::Material>()->GetLength();
    // SetMaterial is given no index and so uses 0. The random action chooses from a list of one,
    // which makes its result certain. Together they replace the same place twice in a frame.
    AddMachine(quad, Machine("swap", {State("Swap", {{{"type", "SetMaterial"}, {"gameObject", OwnObject()},
                                                      {"material", Bound("other")}},
                                                     {{"type", "SetRandomMaterial"}, {"gameObject", OwnObject()},
                                                      {"materials", Json::array({Bound("other")})}}})},
                                     {Var("other", "material", other->GetInstanceID())}));
    RunFrame();
    // Read through the shared getter, because the plain one may make a copy and so spoil the count
    // that follows.
    EXPECT_EQ(LiveRenderer(quad)->get_sharedMaterial(), other);
    EXPECT_EQ(SE::Object::FindObjectsOfType<SE::Material>()->GetLength(), before);
}
}
