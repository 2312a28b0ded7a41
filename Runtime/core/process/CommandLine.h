// The command line the host hands to the engine, its switches ("-name", compared without
// regard to ASCII case) and the two flags that make a session non-interactive.
#pragma once

#include <string>
#include <vector>

void SetupArgv(int argc, const char** argv);
int GetArgc();
const char** GetArgv();

// Any argument, the program path included, equal to "-" + name.
bool HasArgument(const char* name);
// The arguments after the first "-" + name, up to the next one that begins with "-".
std::vector<std::string> GetValuesForArgument(const char* name);
std::string GetFirstValueForArgument(const char* name);
// Neither "-batchmode" nor "-automated" was given.
bool IsInteractiveSession();
