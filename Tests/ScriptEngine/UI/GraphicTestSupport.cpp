/*
 * Builds the surroundings a graphic test needs and takes them down again. The constructor changes
 * global graphics state and loads the shaders, SetUp makes the canvas, and the helpers make
 * sprites and materials on demand. Whatever the helpers make is noted in one of two lists, which
 * TearDown empties of live objects after the base teardown; the destructor then restores the
 * global state.
 */
#include "Tests/ScriptEngine/UI/GraphicTestSupport.h"

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/shaders/ShaderPlatforms.h"

namespace ScriptEngineTests
{
namespace SE = RevazErevav;

// The two saved values are declared before the device member, so they are read before the
// recording device is put in place.
GraphicTest::GraphicTest()
    : m_SavedFixedFunction(GetDeviceCapabilities().hasFixedFunction), m_SavedShaderName(ShaderLab::CurrentShaderName)
{
    GetDeviceCapabilities().hasFixedFunction = true;
    m_Shaders.LoadErrorShader(shader_object_test_support::kFixedFunctionErrorShader);
    // The pass itself uses only the texture. The stencil and colour mask properties are there so
    // that materials can hold values for tests to read back.
    m_Shaders.Make("Shader \"Test/UIStencil\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} "
                   "_Stencil (\"Stencil\", Float) = 0 _StencilComp (\"Compare\", Float) = 8 "
                   "_ColorMask (\"Mask\", Float) = 15 } "
                   "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } Fallback Off }");
}

GraphicTest::~GraphicTest()
{
    GetDeviceCapabilities().hasFixedFunction = m_SavedFixedFunction;
    ShaderLab::CurrentShaderName = m_SavedShaderName;
}

void GraphicTest::SetUp()
{
    m_CanvasRect = MakeRect("Canvas", nullptr, SE::Vector2(400, 300));
    m_Canvas = m_CanvasRect->get_gameObject()->AddComponent<SE::Canvas>();
}

void GraphicTest::TearDown()
{
    UIScriptSideTest::TearDown();
    for (RevazErevav::Object* object : m_ScriptMade)
        RevazErevav::Object::DestroyImmediate(object, true);
    for (::Object* object : m_EngineMade)
        DestroySingleObject(object);
}

::UI::CanvasRenderer& GraphicTest::Native(SE::UI::Graphic* graphic)
{
    return *ScriptingObjectToObject<::UI::CanvasRenderer>(graphic->get_canvasRenderer());
}

// Returns a copy, so a test can keep one fill and compare it with a later one.
std::vector<::UI::UIVertex> GraphicTest::Vertices(SE::UI::Graphic* graphic)
{
    const ::UI::CanvasRenderer& native = Native(graphic);
    return std::vector<::UI::UIVertex>(native.GetVertices(), native.GetVertices() + native.GetVertexCount());
}

RevazErevav::Sprite* GraphicTest::MakeSprite(int width, int height, float border, float ppu)
{
    auto* texture = ScriptNew<SE::Texture2D>(width, height);
    m_ScriptMade.push_back(texture);
    ::Sprite* sprite = CreateObjectOfType<::Sprite>();
    m_EngineMade.push_back(sprite);
    // The sprite's rect and its texture rect both span the whole texture, so a border of 8 in 32
    // pixels lands at a texture coordinate of 0.25.
    sprite->SetRect(Rectf{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
    sprite->SetBorder(Vector4f(border, border, border, border));
    sprite->SetPixelsToUnits(ppu);
    SpriteRenderData& data = sprite->GetRenderData();
    data.textureRect = Rectf{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    data.texture = PPtr<::Texture2D>(&ScriptingObjectToObjectOrThrow<::Texture2D>(texture));
    return static_cast<RevazErevav::Sprite*>(GetScriptingWrapper(sprite));
}

SE::Material* GraphicTest::StencilMaterial()
{
    auto* material = ScriptNew<SE::Material>(SE::Shader::Find(Text("Test/UIStencil")));
    // Stencil copies carry this name in brackets, which the mask tests look for.
    material->set_name(Text("Base"));
    m_ScriptMade.push_back(material);
    return material;
}
}
