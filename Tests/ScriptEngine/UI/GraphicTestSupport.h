// Shared by the graphic tests: a recording device and a stencil-capable test shader, a root
// overlay canvas, graphics made with their canvas renderers, engine sprites over a texture,
// and the vertices a canvas renderer was handed.
#pragma once

#include <string>
#include <vector>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Sprite.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/ui/CanvasRenderer.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/UI/Graphic.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Runtime/shaders/runtime/RuntimeShaderTestSupport.h"
#include "Tests/ScriptEngine/UI/UIScriptTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace ScriptEngineTests
{
class GraphicTest : public UIScriptSideTest
{
protected:
    GraphicTest();
    ~GraphicTest() override;
    void SetUp() override;
    void TearDown() override;

    template <class G>
    G* MakeGraphic(const char* name, RevazErevav::Transform* parent, RevazErevav::Vector2 size)
    {
        RevazErevav::RectTransform* rect = MakeRect(name, parent, size);
        rect->get_gameObject()->AddComponent<RevazErevav::CanvasRenderer>();
        return rect->get_gameObject()->AddComponent<G>();
    }
    // What the graphic's canvas renderer holds now.
    static std::vector<::UI::UIVertex> Vertices(RevazErevav::UI::Graphic* graphic);
    static ::UI::CanvasRenderer& Native(RevazErevav::UI::Graphic* graphic);
    // A sprite of the whole width x height texture with the border, at ppu pixels per unit.
    RevazErevav::Sprite* MakeSprite(int width, int height, float border, float ppu = 100);
    RevazErevav::Material* StencilMaterial();

    RevazErevav::Canvas* m_Canvas = nullptr;
    RevazErevav::RectTransform* m_CanvasRect = nullptr;

private:
    // Parses fixed-function combiners, so the test shader is supported; in place while it lives.
    struct CombinerDevice
    {
        CombinerDevice() : previous(GetGfxDevicePointer()), device(kGfxRendererOpenGLES20) { SetGfxDevice(&device); }
        ~CombinerDevice() { SetGfxDevice(previous); }
        GfxDevice* previous;
        runtime_shader_test_support::CombinerRecordingDevice device;
    };

    bool m_SavedFixedFunction;
    std::string m_SavedShaderName;
    CombinerDevice m_Device;
    shader_object_test_support::ShaderObjects m_Shaders;
    std::vector<::Object*> m_EngineMade;
    std::vector<RevazErevav::Object*> m_ScriptMade;
};
}
