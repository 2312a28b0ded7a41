// The engine services the kit calls that the script side does not offer as members yet: the
// console log, a behaviour's enabled flag, the frame clock, a transform's children,
// resources and scriptable-object creation. Each goes through the engine's internal
// call of the script-side member it stands for, by that member's lookup name.
#pragma once

#include <string>

#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit::Engine
{
// RevazErevav.Debug.Log, LogWarning, LogError: no context object.
void LogInfo(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);

bool GetEnabled(RevazErevav::Behaviour* behaviour);
void SetEnabled(RevazErevav::Behaviour* behaviour, bool enabled);

float DeltaTime();
float RealtimeSinceStartup();
int32_t FrameCount();

int32_t ChildCount(RevazErevav::Transform* transform);
RevazErevav::Transform* GetChild(RevazErevav::Transform* transform, int32_t index);

// The resource of that name and type, or none.
RevazErevav::Object* LoadResource(const char* name, ScriptClass* type);
// A new scriptable object of that class, made at run time.
RevazErevav::ScriptableObject* CreateScriptableObject(ScriptClass* type);

// The System.Type of a class.
System::Type* TypeOf(ScriptClass* klass);
// The object is of the engine class of that name or derived from it; false for none.
bool IsOfEngineClass(const RevazErevav::Object* object, const char* engineClassName);
}
