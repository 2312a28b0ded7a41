// The one scene every case of the sweep of the script calls runs in: the physics scene fixture
// (scripting, the player's internal calls, a manual clock, the recording device), a camera, and
// for each class a call names one object of it: a component on a game object of its own, an
// asset the engine makes, or a script object its constructor made (a behaviour class of the
// engine's own, a terrain, added as itself). An object a call destroyed is made again before the
// next case. Hostile objects: null, a wrapper whose engine object is gone, and an object of another
// class. A native handle is made as its script class makes it and given back after the call's
// cases; its one hostile value is zero.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/objects/Object.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/imgui/InputEvent.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Runtime/scripting/callsweep/CallSweepArguments.h"

namespace CallSweep
{
// The script class of a full name ("RevazErevav.Camera", "System.Single"), or null.
ScriptClass* FindScriptClassByFullName(const std::string& fullName);

class Fixture : public PhysicsSceneTests::PhysicsSceneTest
{
public:
    void SetUp() override;
    void TearDown() override;

    // A live object of the class (null with `why` set when none can be made).
    ScriptObject* ValidObject(const std::string& scriptClass, std::string* why = nullptr);
    // A wrapper of the class whose engine object is gone; null for a class the script side makes.
    ScriptObject* DestroyedObject(const std::string& scriptClass);
    // An object that is not of the class; null when every object is (System.Object).
    ScriptObject* OtherClassObject(const std::string& scriptClass);
    ScriptString* LongString() const { return m_LongString; }
    // Why the last object asked for could not be made.
    const std::string& LastUnmade() const { return m_LastUnmade; }

    // The native handle a call of the class takes, made as its script class makes one: a
    // terrain's instance from Construct on the fixture's terrain, given the fixture's terrain data;
    // the first display's from the display list; the record of the fixture's event; the record of
    // a rect offset for a style. Made once for a call's cases (for the terrain's Cleanup, which
    // frees it, once for each case); false when none can be made.
    bool NativeHandle(const std::string& scriptClass, const std::string& method, void*& handle);
    // Gives back the handles made for the call that just ran (a terrain's instance through
    // Cleanup) and puts the current event back.
    void ReleaseHandles();
    // A handle a call returned, given back as its owner gives it back.
    void TakeReturnedHandle(const std::string& scriptClass, const std::string& method, void* handle);

    // Destroys the object made for the class, so the next call gets a fresh one.
    void Renew(const std::string& scriptClass);
    // Engine objects the fixture made that are still there, for the state checks.
    std::vector<Object*> LiveEngineObjects() const;

private:
    struct Made
    {
        ScriptObject* object = nullptr;
        ScriptGCHandle pin = 0;
        InstanceID engineObject = 0; // 0 for a script object
        std::string why;             // why none could be made
    };
    Made Make(const std::string& scriptClass);
    ScriptObject* Pin(ScriptObject* object);

    std::map<std::string, Made> m_Objects;
    std::map<std::string, ScriptObject*> m_Destroyed;
    std::vector<ScriptGCHandle> m_Pins;
    std::vector<ScriptObject*> m_Renewed; // script-made objects put aside, still pinned
    struct Handle
    {
        void* handle = nullptr;
        bool made = false;
        ScriptObject* terrain = nullptr; // the terrain whose Construct made it, pinned
    };
    Handle MakeHandle(const std::string& scriptClass);
    std::map<std::string, Handle> m_Handles;
    InputEvent* m_SavedCurrentEvent = nullptr;
    std::vector<std::pair<ScriptObject**, ScriptObject*>> m_SavedStatics; // script classes' lists

    std::vector<InstanceID> m_EngineObjects;
    std::vector<InstanceID> m_ObjectsBefore; // sorted
    std::vector<int> m_MadeManagers; // slots the fixture filled
    bool m_MadeGUIState = false;
    bool m_MadeScreenManager = false;
    bool m_HadPreloadManager = false;
    ScreenState m_SavedScreen;
    std::string m_SavedCopyBuffer;
    int m_SavedTargetFrameRate = -1;
    int m_SavedFogMode = 0; // the scene's fog, which the render settings' calls set
    ScriptString* m_LongString = nullptr;
    std::string m_LastUnmade;
};
}
