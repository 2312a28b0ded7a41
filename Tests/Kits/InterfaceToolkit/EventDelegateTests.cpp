#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Events/EventDelegate.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

// Callbacks that note their calls in order.
class ToolkitCallbackListener : public ScriptObject
{
    SCRIPT_CLASS(ToolkitCallbackListener, ScriptObject, kGameAssemblyName, "", "ToolkitCallbackListener")
public:
    void First() { s_Calls.push_back("first"); }
    void Second() { s_Calls.push_back("second"); }
    static inline std::vector<std::string> s_Calls;
};

SCRIPT_MEMBERS(ToolkitCallbackListener)
{
    SCRIPT_METHOD(First);
    SCRIPT_METHOD(Second);
}

namespace
{
EventDelegate::Callback* CallbackTo(ScriptObject* target, const char* name)
{
    ScriptClass* klass = ScriptClassOf<ToolkitCallbackListener>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptDelegateCreate<EventDelegate::Callback>(target, ScriptRuntime::ClassGetMethod(klass, i));
    return nullptr;
}

TEST(EventDelegateTest, ListsHoldEachCallbackOnceAndRunInOrder)
{
    ToolkitCallbackListener::s_Calls.clear();
    auto* listener = ScriptNew<ToolkitCallbackListener>();
    auto* list = ScriptNew<EventDelegate::List>();
    EventDelegate* first = EventDelegate::Add(list, CallbackTo(listener, "Second"));
    EventDelegate::Add(list, CallbackTo(listener, "First"));
    EXPECT_EQ(EventDelegate::Add(list, CallbackTo(listener, "Second")), first) << "an equal callback is there";
    EventDelegate::Add(list, CallbackTo(ScriptNew<ToolkitCallbackListener>(), "First"));
    EXPECT_EQ(list->Count(), 3) << "another target is another callback";
    EventDelegate::Execute(list);
    EXPECT_EQ(ToolkitCallbackListener::s_Calls, (std::vector<std::string>{"second", "first", "first"}));

    EventDelegate::Execute(nullptr);
    {
        ToolkitTests::ScopedLogCapture log;
        EXPECT_EQ(EventDelegate::Add(nullptr, CallbackTo(listener, "First")), nullptr);
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Attempting to add a callback to a list that's null"}));
    }
    ToolkitCallbackListener::s_Calls.clear();
}
}
