// The image widgets' tests: a fixture that makes game objects, textures, named shaders (found by
// name through a script mapper of the test's own), materials and atlases, and destroys them all
// with the mapper put back at the end; stream readers for the quads a fill appends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "Kits/InterfaceToolkit/UI/UI2DSprite.h"
#include "Kits/InterfaceToolkit/UI/UIAtlas.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Kits/InterfaceToolkit/UI/UITexture.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"
#include "Tests/Support/RecordingGfxDevice.h"

class Shader;
class ScriptMapper;
class Object;

// The image widgets outside any panel, their initialisation and update reachable.
class ToolkitTestSprite : public UISprite
{
    SCRIPT_CLASS(ToolkitTestSprite, UISprite, kGameAssemblyName, "", "ToolkitTestSprite")
public:
    void Initialise() { OnInit(); }
    void StepUpdate() { OnUpdate(); }

protected:
    void OnStart() override {}
};

class ToolkitTestTexture : public UITexture
{
    SCRIPT_CLASS(ToolkitTestTexture, UITexture, kGameAssemblyName, "", "ToolkitTestTexture")
public:
    void StepUpdate() { OnUpdate(); }

protected:
    void OnStart() override {}
};

class ToolkitTest2DSprite : public UI2DSprite
{
    SCRIPT_CLASS(ToolkitTest2DSprite, UI2DSprite, kGameAssemblyName, "", "ToolkitTest2DSprite")
public:
    void StepUpdate() { OnUpdate(); }

protected:
    void OnStart() override {}
};

namespace ToolkitTests
{
// One sprite of an atlas table: name, rectangle, borders (left, bottom, right, top) and
// padding (left, bottom, right, top).
struct SpriteEntry
{
    const char* name;
    int32_t x, y, width, height;
    int32_t border[4] = {0, 0, 0, 0};
    int32_t padding[4] = {0, 0, 0, 0};
};

// A widget's three streams, made fresh.
struct Streams
{
    Streams();
    BetterList<RevazErevav::Vector3>* verts;
    BetterList<RevazErevav::Vector2>* uvs;
    BetterList<RevazErevav::Color32>* cols;
    int32_t Count() const { return verts->size; }
    RevazErevav::Vector3 V(int32_t i) const { return (*verts->buffer)[i]; }
    RevazErevav::Vector2 U(int32_t i) const { return (*uvs->buffer)[i]; }
};

class SpriteTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    RevazErevav::GameObject* NewObject(const char* name, RevazErevav::GameObject* parent = nullptr);
    RevazErevav::Texture2D* NewTexture(int32_t width, int32_t height);
    // A shader of that name, found by Shader.Find for the test's length.
    RevazErevav::Shader* NamedShader(const char* name);
    RevazErevav::Material* NewMaterial(RevazErevav::Texture* texture, const char* shaderName = "Unlit/Transparent Colored");
    // An atlas on an object of its own over a material of a texture of that size.
    UIAtlas* NewAtlas(int32_t width, int32_t height, std::initializer_list<SpriteEntry> entries);
    // An engine sprite of rect (0, 0, width, height) packed into textureRect of texture, trimmed
    // by offset at its left and bottom.
    RevazErevav::Sprite* NewEngineSprite(RevazErevav::Texture2D* texture, float width, float height,
                                         RevazErevav::Rect textureRect, RevazErevav::Vector2 offset);
    template <class T>
    T* NewWidget(const char* name, RevazErevav::GameObject* parent = nullptr)
    {
        return NewObject(name, parent)->AddComponent<T>();
    }

private:
    std::vector<RevazErevav::Object*> m_Made;
    std::vector<::Object*> m_EngineMade;
    RecordingGfxDevice m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    ::Object* m_SavedMapper = nullptr;
};

void ExpectQuad(const Streams& s, int32_t first, std::initializer_list<RevazErevav::Vector2> corners);
}

namespace ToolkitTests
{
// A saved field as loaded data fills it, by its script name.
template <class T>
T& StoredField(ScriptObject* object, const char* name)
{
    ScriptField* field = ScriptRuntime::ClassGetFieldFromName(ScriptRuntime::ObjectGetClass(object), name);
    EXPECT_NE(field, nullptr) << name;
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + ScriptRuntime::FieldGetOffset(field));
}
// A class-wide field, by its script name.
template <class T>
T& StoredStaticField(ScriptClass* klass, const char* name)
{
    ScriptField* field = ScriptRuntime::ClassGetFieldFromName(klass, name);
    EXPECT_NE(field, nullptr) << name;
    return *static_cast<T*>(ScriptRuntime::FieldGetStaticAddress(field));
}
}
