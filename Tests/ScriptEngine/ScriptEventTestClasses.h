// Script classes of the script-event tests: a receiver whose methods persistent calls and
// listeners target, an event over floats and a panel that owns one.
#pragma once

#include <string>
#include <vector>

#include "ScriptEngine/EngineAssembly.h"

namespace EventTests
{
// What the receivers' methods were called with, in call order.
inline std::vector<std::string> g_EventLog;

class ValueEvent : public RevazErevav::Events::DarevEvent<float>
{
    SCRIPT_CLASS(ValueEvent, RevazErevav::Events::DarevEvent<float>, kGameAssemblyName, "EventTests", "ValueEvent")
};

// An event of two arguments: persistent calls only, fired through the base.
using PairEventBase = RevazErevav::Events::DarevEvent<int32_t, ScriptString*>;
class PairEvent : public PairEventBase
{
    SCRIPT_CLASS(PairEvent, PairEventBase, kGameAssemblyName, "EventTests", "PairEvent")
public:
    void Fire(RevazErevav::Events::ScriptObjectArray* args) { DarevEventBase::Invoke(args); }
};

class EventMicrophone : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(EventMicrophone, RevazErevav::ScriptBehaviour, kGameAssemblyName, "EventTests", "EventMicrophone")
};

// Requires a microphone; the panel adds one from its first Update.
class EventSpeaker : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(EventSpeaker, RevazErevav::ScriptBehaviour, kGameAssemblyName, "EventTests", "EventSpeaker")
};

class EventPanel : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(EventPanel, RevazErevav::ScriptBehaviour, kGameAssemblyName, "EventTests",
                                   "EventPanel")
public:
    EventPanel() : onValue(ScriptNew<ValueEvent>()) {}

    ValueEvent* onValue;
    // Fires once and adds a speaker, from the first Update.
    float firstValue = 2.5f;
    bool fired = false;
    void Update();
};

class EventReceiverBase : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(EventReceiverBase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "EventTests",
                 "EventReceiverBase")
public:
    void Reset() { g_EventLog.push_back("reset"); }
};

class EventReceiver : public EventReceiverBase
{
    SCRIPT_CLASS(EventReceiver, EventReceiverBase, kGameAssemblyName, "EventTests", "EventReceiver")
public:
    void SetLevel(int32_t value)
    {
        level = value;
        g_EventLog.push_back("level " + std::to_string(value));
    }
    void SetVolume(float value)
    {
        volume = value;
        g_EventLog.push_back("volume " + Number(value));
    }
    void Silent() { g_EventLog.push_back("silent"); }
    void Pair(int32_t number, ScriptString* text)
    {
        g_EventLog.push_back("pair " + std::to_string(number) + " " + ScriptRuntime::StringToUTF8(text));
    }
    void Heard(float value) { g_EventLog.push_back("heard " + Number(value)); }
    void Echo(float value) { g_EventLog.push_back("echo " + Number(value)); }
    // Takes anything: never stands in for a number.
    void Take(ScriptObject*) { g_EventLog.push_back("take"); }
    void Greet(ScriptString* name) { g_EventLog.push_back("greet " + ScriptRuntime::StringToUTF8(name)); }
    void Befriend(EventReceiver* other) { g_EventLog.push_back(other != nullptr ? "befriend" : "befriend null"); }
    void Boom(float) { ScriptRuntime::RaiseNew("System", "InvalidOperationException", "boom"); }
    // Adds Echo to `watched` while it fires.
    void AddEcho(float);
    static void Counted(float value) { g_EventLog.push_back("counted " + Number(value)); }

    int32_t level = 0;
    float volume = 0.0f;
    ValueEvent* watched = nullptr;

private:
    static std::string Number(float value)
    {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    }
};

// The delegate of one of the receiver's float methods on a receiver.
RevazErevav::Events::DarevAction<float>* ReceiverAction(EventReceiver* receiver, const char* method);
}
