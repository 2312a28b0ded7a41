// The tween tests' fixture: exact frame steps on the engine clock with the game's time scale at 0
// (the interface's motion runs on real time), objects destroyed afterwards, and callbacks to a
// method of a script object by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "ScriptEngine/ObjectModel.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace ToolkitTests
{
class TweenTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Every following frame lasts exactly this long in real time.
    void Step(float seconds);
    // Advances the clock one frame and sends the component its update.
    template <class T>
    void Frame(T* component)
    {
        NextFrame();
        component->Update();
    }
    static void NextFrame();
    RevazErevav::GameObject* NewObject(const char* name, RevazErevav::GameObject* parent = nullptr);

private:
    std::vector<RevazErevav::GameObject*> m_Objects;
    float m_OldStep = 0.0f;
    float m_OldScale = 1.0f;
};

EventDelegate::Callback* CallbackToMethod(ScriptClass* klass, ScriptObject* target, const char* name);
template <class T>
EventDelegate::Callback* CallbackOf(T* target, const char* name)
{
    return CallbackToMethod(ScriptClassOf<T>(), target, name);
}
}
