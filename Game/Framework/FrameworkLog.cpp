/*
 * Turns each UTF-8 text into a script string and passes it to the engine's Debug at the matching
 * level.
 */
#include "Game/Framework/FrameworkLog.h"

#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Debug.h"

namespace Framework
{
void LogInfo(const std::string& text) { RevazErevav::Debug::Log(Text(text)); }
void LogWarning(const std::string& text) { RevazErevav::Debug::LogWarning(Text(text)); }
void LogError(const std::string& text) { RevazErevav::Debug::LogError(Text(text)); }
}
