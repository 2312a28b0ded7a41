/*
 * Holds the parts of event dispatch that need no template: building the chain of transforms that
 * ExecuteHierarchy climbs, and reporting mismatched types. Wrong event data raises an exception,
 * while a wrong handler is only logged so the dispatch can continue. The chain list is shared
 * between dispatches.
 */
#include "ScriptEngine/EventSystems/ExecuteEvents.h"

namespace RevazErevav::EventSystems
{
namespace
{
// A class in the global namespace gets its bare name, without a leading dot.
std::string FullName(ScriptClass* klass)
{
    std::string space = ScriptRuntime::ClassGetNamespace(klass);
    std::string name = ScriptRuntime::ClassGetName(klass);
    return space.empty() ? name : space + "." + name;
}
}

void ExecuteEvents::RaiseInvalidData(BaseEventData* data, ScriptClass* expected)
{
    // Null data also ends up here, since the cast of null fails; the received name is then empty.
    const std::string received = data != nullptr ? FullName(data->GetScriptClass()) : std::string();
    const std::string message = "Invalid type: " + received + " passed to event expecting " + FullName(expected);
    ScriptRuntime::RaiseNew("System", "ArgumentException", message.c_str());
}

void ExecuteEvents::LogFailedConversion(ScriptClass* expected, Component* handler)
{
    const std::string received = handler != nullptr ? ScriptRuntime::ClassGetName(handler->GetScriptClass()) : "";
    const std::string cast = "Cannot cast from source type to destination type.";
    ScriptObject* inner =
        ScriptRuntime::ExceptionFromName(ScriptRuntime::GetCoreLibraryImage(), "System", "InvalidCastException", cast.c_str());
    const std::string message =
        "Type " + std::string(ScriptRuntime::ClassGetName(expected)) + " expected " + received + " received.";
    auto* error = static_cast<System::Exception*>(
        ScriptRuntime::ExceptionFromName(ScriptRuntime::GetCoreLibraryImage(), "System", "Exception", message.c_str()));
    error->_innerException = static_cast<System::Exception*>(inner);
    Debug::LogException(error);
}

System::Collections::Generic::List<Transform*>* ExecuteEvents::InternalTransformList()
{
    static System::Collections::Generic::List<Transform*>* list = [] {
        auto* made = ScriptNew<System::Collections::Generic::List<Transform*>>();
        // Room for 30 levels up front; the count stays 0.
        made->_items = ScriptNewArray<Transform*>(30);
        return made;
    }();
    return list;
}

void ExecuteEvents::GetEventChain(GameObject* root, System::Collections::Generic::List<Transform*>* eventChain)
{
    // Cleared before the root check, so a missing root leaves an empty chain and not the previous
    // one.
    eventChain->Clear();
    if (!Object::op_Implicit(root))
        return;
    for (Transform* t = root->get_transform(); t != nullptr; t = t->get_parent())
        eventChain->Add(t);
}
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::ExecuteEvents) {}
