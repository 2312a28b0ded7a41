// The panel tests' scene: widgets that draw one quad of their colour with a material of the game's
// interface shaders, panels on objects of their own, frames run through the player loop on a test
// clock, and every object, shader and pooled draw call gone at the end.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/Object.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

// A widget kind filling one quad of its colour (with its final alpha) over its drawn rectangle,
// or `quads` quads stacked there; it counts its fills.
class ToolkitTestQuad : public UIWidget
{
    SCRIPT_CLASS(ToolkitTestQuad, UIWidget, kGameAssemblyName, "", "ToolkitTestQuad")
public:
    RevazErevav::Material* get_material() override { return quadMaterial; }
    void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs,
                BetterList<RevazErevav::Color32>* cols) override;

    RevazErevav::Material* quadMaterial = nullptr;
    int32_t quads = 1;
    int32_t fills = 0;
};

namespace ToolkitTests
{
// The game's interface shaders parsed from Assets/Demos/Game/Shaders and found by name through a
// script mapper of the test's own, all gone with the mapper's slot put back at the end.
class ScopedGameShaders
{
public:
    ScopedGameShaders();
    ~ScopedGameShaders();
    ScopedGameShaders(const ScopedGameShaders&) = delete;
    ScopedGameShaders& operator=(const ScopedGameShaders&) = delete;
    // One more shader, parsed from text and found by the name it declares.
    void Add(const std::string& text);

private:
    Object* m_SavedMapper;
    Object* m_Mapper;
    std::vector<Object*> m_Shaders;
};

class PanelTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    RevazErevav::GameObject* NewObject(const char* name, RevazErevav::GameObject* parent = nullptr);
    UIPanel* NewPanel(const char* name, RevazErevav::GameObject* parent = nullptr);
    // width x height at (x, y) under parent, drawn with material.
    ToolkitTestQuad* NewQuad(const char* name, RevazErevav::GameObject* parent, RevazErevav::Material* material,
                             RevazErevav::Color color, float x, float y, int32_t depth, int32_t width = 100,
                             int32_t height = 100);
    // A material of the game's widget shader over a white texture.
    RevazErevav::Material* NewMaterial(const char* name = "Widgets");
    RevazErevav::Shader* FindShader(const char* name);
    void RunFrame();

    static std::vector<UIDrawCall*> DrawCalls(UIPanel* panel);
    static ::Mesh* EngineMesh(UIDrawCall* dc);
    static std::vector<int32_t> Triangles(UIDrawCall* dc);

    std::unique_ptr<ScopedGameShaders> m_Shaders;
    ScopedLogCapture m_Log;
    ScopedScreenManager m_Screen{320, 240};
    std::vector<int32_t> m_ObjectIDs;
    RevazErevav::Texture2D* m_White = nullptr;
};
}
