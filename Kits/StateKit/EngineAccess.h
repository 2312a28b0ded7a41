// The kit's console lines (plain text to Debug's Log, LogWarning and LogError, no context
// object) and the engine-class test of the object variables whose classes the script side
// does not declare.
#pragma once

#include <string>

#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit::Engine
{
void LogInfo(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);

// The object is of the engine class of that name or derived from it; false for none.
bool IsOfEngineClass(const RevazErevav::Object* object, const char* engineClassName);
}
