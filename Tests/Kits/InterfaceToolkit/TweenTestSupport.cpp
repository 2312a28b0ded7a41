/*
 * Holds the game's time scale at zero while the engine clock moves by a fixed step per frame, and
 * builds callbacks from script methods found by name. SetUp saves both clock settings before
 * changing them; TearDown destroys the objects made through NewObject and writes the settings
 * back.
 */
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"

#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/Transform.h"

namespace ToolkitTests
{
void TweenTest::SetUp()
{
    m_OldStep = GetTimeManager().GetFrameTimeStep();
    m_OldScale = GetTimeManager().GetTimeScale();
    GetTimeManager().SetTimeScale(0.0f);
    Step(0.25f);
}

void TweenTest::TearDown()
{
    for (RevazErevav::GameObject* go : m_Objects)
    {
        // A test may already have destroyed an object it made, so only entries the engine still
        // counts as alive are destroyed here.
        if (RevazErevav::Object::op_Implicit(go))
            RevazErevav::Object::DestroyImmediate(go);
    }
    m_Objects.clear();
    // This pointer is static and would otherwise carry over into the next test.
    UITweener::current = nullptr;
    GetTimeManager().SetFrameTimeStep(m_OldStep);
    GetTimeManager().SetTimeScale(m_OldScale);
}

void TweenTest::Step(float seconds)
{
    GetTimeManager().SetFrameTimeStep(seconds);
    // The first stepped frame may still carry the time since the engine clock was last read.
    NextFrame();
}

void TweenTest::NextFrame()
{
    GetTimeManager().Update();
}

RevazErevav::GameObject* TweenTest::NewObject(const char* name, RevazErevav::GameObject* parent)
{
    auto* go = ScriptNew<RevazErevav::GameObject>(Text(name));
    m_Objects.push_back(go);
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    return go;
}

EventDelegate::Callback* CallbackToMethod(ScriptClass* klass, ScriptObject* target, const char* name)
{
    // The first method with a matching name wins, whatever its parameters; an unknown name gives
    // null.
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
    {
        const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::string(ScriptRuntime::MethodGetName(method)) == name)
            return ScriptDelegateCreate<EventDelegate::Callback>(target, method);
    }
    return nullptr;
}
}
