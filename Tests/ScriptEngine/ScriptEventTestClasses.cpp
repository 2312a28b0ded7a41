/*
 * Registers the members of the event test classes with the script engine and defines the few
 * methods that need more than the header. The names listed here are what stored calls and
 * ReceiverAction look methods up by, so a method left out cannot be found. The panel fires its
 * event and then adds a speaker, while AddEcho changes the listeners of an event that is firing.
 */
#include "Tests/ScriptEngine/ScriptEventTestClasses.h"

#include "Platform/ScriptRuntime/ScriptReflection.h"

SCRIPT_MEMBERS(EventTests::ValueEvent)
{
    builder.Serializable();
}

SCRIPT_MEMBERS(EventTests::PairEvent)
{
    builder.Serializable();
}

SCRIPT_MEMBERS(EventTests::EventMicrophone) {}

SCRIPT_MEMBERS(EventTests::EventSpeaker)
{
    // Adding a speaker to an object brings a microphone along first.
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<EventTests::EventMicrophone>());
}

SCRIPT_MEMBERS(EventTests::EventPanel)
{
    SCRIPT_FIELD(onValue);
    SCRIPT_FIELD(firstValue).Private();
    SCRIPT_FIELD(fired).Private();
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(EventTests::EventReceiverBase)
{
    SCRIPT_METHOD(Reset);
}

SCRIPT_MEMBERS(EventTests::EventReceiver)
{
    SCRIPT_FIELD(level).Private();
    SCRIPT_FIELD(volume).Private();
    SCRIPT_FIELD(watched).Private();
    SCRIPT_METHOD(SetLevel);
    SCRIPT_METHOD(SetVolume);
    SCRIPT_METHOD(Silent);
    SCRIPT_METHOD(Pair);
    SCRIPT_METHOD(Heard);
    SCRIPT_METHOD(Echo);
    SCRIPT_METHOD(Take);
    SCRIPT_METHOD(Greet);
    SCRIPT_METHOD(Befriend);
    SCRIPT_METHOD(Boom);
    SCRIPT_METHOD(AddEcho);
    SCRIPT_METHOD(Counted);
}

namespace EventTests
{
void EventPanel::Update()
{
    if (fired)
        return;
    // Set before the event fires, so a callback that raises does not make the next Update fire
    // again.
    fired = true;
    onValue->Invoke(firstValue);
    ScriptType* speaker = ScriptRuntime::ClassGetType(ScriptClassOf<EventSpeaker>());
    get_gameObject()->AddComponent(static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(speaker)));
}

void EventReceiver::AddEcho(float)
{
    g_EventLog.push_back("add echo");
    watched->AddListener(ReceiverAction(this, "Echo"));
}

RevazErevav::Events::DarevAction<float>* ReceiverAction(EventReceiver* receiver, const char* method)
{
    ScriptClass* klass = ScriptClassOf<EventReceiver>();
    // The lookup wants exactly one float parameter: "Heard" is found, while "SetLevel", which
    // takes an int, is not meant for this helper.
    const ScriptMethod* found =
        ScriptRuntime::ClassFindMethodByParameters(klass, method, {ScriptClassOf<float>()}, false);
    // A static method such as Counted has no target, so the receiver passed in is dropped and may
    // be null.
    bool isStatic = found != nullptr && (ScriptRuntime::MethodGetFlags(found) & kScriptMethodStatic) != 0;
    return ScriptDelegateCreate<RevazErevav::Events::DarevAction<float>>(isStatic ? nullptr : receiver, found);
}
}
