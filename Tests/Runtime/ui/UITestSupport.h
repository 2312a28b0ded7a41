// Shared by the engine UI tests: a component that records the UI messages its game object
// gets, and a fixture that builds rect-transform hierarchies with canvases, renderers and
// groups on a screen of a given size, and destroys them (and puts the screen back) afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/CanvasGroup.h"
#include "Runtime/ui/CanvasRenderer.h"
#include "Runtime/ui/RectTransform.h"
#include "Runtime/shaders/runtime/CompiledProgram.h"
#include "Tests/Runtime/shaders/runtime/RuntimeShaderTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

class GameObject;

namespace ui_test_support
{
// Records "OnRectTransformDimensionsChange", "OnRectTransformRemoved", "OnCanvasGroupChanged"
// and "OnCanvasHierarchyChanged" as "<game object>:<message>".
class UIMessageRecorder : public ::Component
{
    DECLARE_OBJECT_CLASS(UIMessageRecorder, ::Component, 182, false)
public:
    using ::Component::Component;
};

std::vector<std::string>& Messages();

// Four vertices of an axis-aligned quad in the element's space, bottom-left first.
std::vector<UI::UIVertex> Quad(float x0, float y0, float x1, float y1, ColorRGBA32 color = {255, 255, 255, 255});

// A recording device that shader texts parse on (fixed function, stand-in programs), in place
// while it lives; the device and capabilities it found come back after.
class ShaderParsingDevice
{
public:
    ShaderParsingDevice();
    ~ShaderParsingDevice();
    ShaderParsingDevice(const ShaderParsingDevice&) = delete;
    ShaderParsingDevice& operator=(const ShaderParsingDevice&) = delete;

private:
    DeviceCapabilities m_SavedCaps;
    std::string m_SavedName;
    GfxDevice* m_PreviousDevice;
    runtime_shader_test_support::CombinerRecordingDevice m_Device;
};

class UITest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object with a rect transform under the parent, local values kept.
    GameObject& MakeRect(const char* name, GameObject* parent = nullptr);
    UI::RectTransform& RectOf(GameObject& gameObject);
    UI::Canvas& AddCanvas(GameObject& gameObject, int renderMode);
    UI::CanvasRenderer& AddRenderer(GameObject& gameObject);
    UI::CanvasGroup& AddGroup(GameObject& gameObject, float alpha);
    void AddRecorder(GameObject& gameObject);
    // The size the screen manager answers (the host's current rendering size).
    void SetScreenSize(int width, int height);

    ConsoleCapture m_Console;
    std::vector<int> m_Roots;
    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreenState;
};
} // namespace ui_test_support
