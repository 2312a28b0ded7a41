// Shared by the script-side UI tests: a fixture that makes game objects with rect transforms
// (destroyed afterwards), keeps the registry and the rebuilder subscribed before it saves the
// engine events it puts back, and runs the canvas update pass the way the canvas manager does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/UI/CanvasUpdateRegistry.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

namespace ScriptEngineTests
{
class UIScriptSideTest : public testing::Test
{
protected:
    UIScriptSideTest();
    void TearDown() override;

    RevazErevav::GameObject* MakeObject(const char* name, RevazErevav::Transform* parent = nullptr);
    RevazErevav::RectTransform* MakeRect(const char* name, RevazErevav::Transform* parent = nullptr,
                                         RevazErevav::Vector2 size = RevazErevav::Vector2(100, 100));
    template <class T>
    T* Add(RevazErevav::Component* beside)
    {
        return beside->get_gameObject()->AddComponent<T>();
    }
    // One canvas update pass, as the canvas manager raises it before the canvases render.
    static void RunCanvasUpdate() { RevazErevav::Canvas::SendWillRenderCanvases(); }

    // Script components with a Start are queued for it as delayed calls.
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};
    std::vector<RevazErevav::GameObject*> m_Made;

private:
    RevazErevav::Canvas::WillRenderCanvases* m_SavedWillRender;
    RevazErevav::RectTransform::ReapplyDrivenProperties* m_SavedDriven;
};
}
