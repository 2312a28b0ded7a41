// The framework's log lines at the engine's three levels. Script code over the engine's Debug.
#pragma once

#include <string>

namespace Framework
{
void LogInfo(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);
}
