/*
 * Start attaches Stopped to the scroll view's onStoppedMoving, and from then on the view's own
 * notification drives the logging. No Update is needed.
 */
#include "Assets/Demos/Toolkit/Scripts/ScrollProbe.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"

void ScrollProbe::Start()
{
    UIScrollView* view = GetComponent<UIScrollView>();
    // Without a scroll view on the same object nothing is attached, so Stopped is not called from
    // here.
    if (!RevazErevav::Object::op_Implicit(view))
        return;
    ScriptClass* klass = ScriptClassOf<ScrollProbe>();
    // The delegate needs the runtime's record of the method, so the class's methods are searched
    // for the name "Stopped"; renaming the method means changing this string too.
    for (int i = 0, count = ScriptRuntime::ClassGetMethodCount(klass); i < count; ++i)
    {
        const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        // Combining keeps the handlers already on the view, which a plain assignment would drop.
        if (std::strcmp(ScriptRuntime::MethodGetName(method), "Stopped") == 0)
            view->onStoppedMoving = ScriptDelegateCombine(
                view->onStoppedMoving, ScriptDelegateCreate<UIScrollView::OnDragNotification>(this, method));
    }
}

void ScrollProbe::Stopped()
{
    UIScrollView* view = GetComponent<UIScrollView>();
    UIPanel* panel = view->get_panel();
    const RevazErevav::Vector2 offset = panel != nullptr ? panel->get_clipOffset() : RevazErevav::Vector2(0.0f, 0.0f);
    char text[64];
    std::snprintf(text, sizeof(text), " stopped (%.1f, %.1f)", offset.x, offset.y);
    const std::string line = "UI " + ScriptRuntime::StringToUTF8(get_gameObject()->get_name()) + text;
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(line.c_str()), this);
}

SCRIPT_MEMBERS(ScrollProbe)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Stopped);
}
