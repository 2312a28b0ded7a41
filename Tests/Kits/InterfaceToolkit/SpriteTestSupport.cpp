/*
 * Builds the engine state and the objects that sprite tests run on, and takes them down again.
 * SetUp installs a test graphics device and a fresh script mapper, so the creation helpers belong
 * between SetUp and TearDown. Script-side objects are recorded in m_Made and engine-side ones in
 * m_EngineMade, and TearDown destroys both lists, so a test need not free what a helper returned.
 */
#include "Tests/Kits/InterfaceToolkit/SpriteTestSupport.h"

#include <string>

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Sprite.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;

SCRIPT_MEMBERS(ToolkitTestSprite) {}
SCRIPT_MEMBERS(ToolkitTestTexture) {}
SCRIPT_MEMBERS(ToolkitTest2DSprite) {}

namespace ToolkitTests
{
Streams::Streams()
    : verts(ScriptNew<BetterList<SE::Vector3>>()), uvs(ScriptNew<BetterList<SE::Vector2>>()),
      cols(ScriptNew<BetterList<SE::Color32>>())
{
}

void SpriteTest::SetUp()
{
    // The old device and mapper are kept so that TearDown can put them back. NamedShader registers
    // into the new mapper, so its shaders do not carry over to the next test.
    m_PreviousDevice = GetGfxDevicePointer();
    m_Device.makesCombiners = true;
    SetGfxDevice(&m_Device);
    m_SavedMapper = GetManagerContext().m_Managers[kScriptMapperSlot];
    m_Mapper = CreateObjectOfType<ScriptMapper>();
    GetManagerContext().m_Managers[kScriptMapperSlot] = m_Mapper;
}

void SpriteTest::TearDown()
{
    // Newest first, so a child goes before a parent made earlier, and a material before the
    // texture it was given.
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
    {
        // An object that is already destroyed, by the test or along with its parent, converts to
        // false and is skipped. The true argument allows assets such as textures and materials to
        // be destroyed.
        if (SE::Object::op_Implicit(*it))
            SE::Object::DestroyImmediate(*it, true);
    }
    m_Made.clear();
    // The slot gets the saved mapper back before the test's own is destroyed, so it does not point
    // to a freed object.
    GetManagerContext().m_Managers[kScriptMapperSlot] = m_SavedMapper;
    DestroySingleObject(m_Mapper);
    // Sprites stand at the front of this list and shaders at the back, so shaders go last. The
    // materials that use them went with m_Made above.
    for (::Object* object : m_EngineMade)
        DestroySingleObject(object);
    m_EngineMade.clear();
    // Restored last, so the test device is still current while the objects are destroyed.
    SetGfxDevice(m_PreviousDevice);
}

SE::GameObject* SpriteTest::NewObject(const char* name, SE::GameObject* parent)
{
    SE::GameObject* go = ScriptNew<SE::GameObject>(Text(name));
    m_Made.push_back(go);
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    return go;
}

SE::Texture2D* SpriteTest::NewTexture(int32_t width, int32_t height)
{
    auto* texture = ScriptNew<SE::Texture2D>(width, height, SE::TextureFormat::ARGB32, false);
    m_Made.push_back(texture);
    return texture;
}

SE::Shader* SpriteTest::NamedShader(const char* name)
{
    // A name that is already known is reused, and that shader is not recorded, since this fixture
    // did not create it.
    SE::Shader* found = SE::Shader::Find(Text(name));
    if (SE::Object::op_Implicit(found))
        return found;
    Shader* shader = CreateObjectOfType<Shader>();
    m_EngineMade.push_back(shader);
    // The name is pasted between quotes in the source, so it must not contain a double quote.
    // _MainTex is the property that set_mainTexture in NewMaterial writes to.
    shader->SetScript(std::string("Shader \"") + name +
                      "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { "
                      "SetTexture [_MainTex] { combine texture * primary } } } }");
    // The name is read back from the shader, so SetScript has to come first.
    m_Mapper->AddShader(shader, shader->GetShaderName());
    m_Mapper->GetShaders().RebuildNameToObject();
    return static_cast<SE::Shader*>(GetScriptingWrapper(shader));
}

SE::Material* SpriteTest::NewMaterial(SE::Texture* texture, const char* shaderName)
{
    auto* material = ScriptNew<SE::Material>(NamedShader(shaderName));
    m_Made.push_back(material);
    material->set_mainTexture(texture);
    return material;
}

SE::Sprite* SpriteTest::NewEngineSprite(SE::Texture2D* texture, float width, float height, SE::Rect textureRect,
                                        SE::Vector2 offset)
{
    ::Sprite* sprite = CreateObjectOfType<::Sprite>();
    // Inserted at the front to keep sprites ahead of the shaders that NamedShader appends, the
    // order TearDown relies on.
    m_EngineMade.insert(m_EngineMade.begin(), sprite);
    // The sprite's own rect starts at the origin and is separate from textureRect, so a test can
    // describe a sprite whose texture area is smaller than its full size, shifted by offset.
    sprite->SetRect(Rectf{0.0f, 0.0f, width, height});
    SpriteRenderData& data = sprite->GetRenderData();
    data.texture = PPtr<::Texture2D>(&ScriptingObjectToObjectOrThrow<::Texture2D>(texture));
    data.textureRect = Rectf{textureRect.get_x(), textureRect.get_y(), textureRect.get_width(), textureRect.get_height()};
    data.textureRectOffset = Vector2f{offset.x, offset.y};
    data.settingsRaw = kSpritePacked | kSpritePackingRectangle;
    return static_cast<SE::Sprite*>(GetScriptingWrapper(sprite));
}

UIAtlas* SpriteTest::NewAtlas(int32_t width, int32_t height, std::initializer_list<SpriteEntry> entries)
{
    UIAtlas* atlas = NewObject("Atlas")->AddComponent<UIAtlas>();
    atlas->set_spriteMaterial(NewMaterial(NewTexture(width, height)));
    // This is the atlas's own list, so each Add below changes the atlas directly. Entries keep the
    // order given, and neither duplicate names nor rects outside the texture are checked here.
    UIAtlas::SpriteList* list = atlas->get_spriteList();
    for (const SpriteEntry& e : entries)
    {
        auto* sd = ScriptNew<UISpriteData>();
        sd->name = Text(e.name);
        sd->SetRect(e.x, e.y, e.width, e.height);
        sd->SetBorder(e.border[0], e.border[1], e.border[2], e.border[3]);
        sd->SetPadding(e.padding[0], e.padding[1], e.padding[2], e.padding[3]);
        list->Add(sd);
    }
    return atlas;
}

// Compares consecutive vertices with the corners in the order given: first = 4 and four corners
// cover vertices 4 to 7.
void ExpectQuad(const Streams& s, int32_t first, std::initializer_list<SE::Vector2> corners)
{
    int32_t i = first;
    for (const SE::Vector2& c : corners)
    {
        // Running out of vertices leaves this function before V reads past the end, but the
        // calling test carries on.
        ASSERT_LT(i, s.Count());
        EXPECT_NEAR(s.V(i).x, c.x, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(s.V(i).y, c.y, 1e-4f) << "vertex " << i;
        ++i;
    }
}
}
