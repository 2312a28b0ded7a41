/*
 * Keeps the host's argument array and answers questions about it by scanning it again on each
 * query. Only the batch mode and automated flags are worked out once, in SetupArgv, which
 * therefore has to run before the other functions give useful answers.
 */
#include "Runtime/core/process/CommandLine.h"

namespace
{
int gArgc = 0;
const char** gArgv = nullptr;
bool gBatchMode = false;
bool gAutomated = false;

char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Both texts must end together: "-BatchMode" matches "batchmode", but "-batch" and "--batchmode"
// do not.
bool IsSwitch(const char* argument, const char* name)
{
    if (argument == nullptr || argument[0] != '-')
        return false;
    const char* text = argument + 1;
    for (; *text != '\0' && *name != '\0'; ++text, ++name)
    {
        if (ToLowerAscii(*text) != ToLowerAscii(*name))
            return false;
    }
    return *text == '\0' && *name == '\0';
}
}

void SetupArgv(int argc, const char** argv)
{
    gArgc = argc;
    // Only the pointer is kept, so the array must outlive later queries. It is set before the
    // flags because HasArgument reads it.
    gArgv = argv;
    gBatchMode = HasArgument("batchmode");
    gAutomated = HasArgument("automated");
}

int GetArgc()
{
    return gArgc;
}

const char** GetArgv()
{
    return gArgv;
}

bool HasArgument(const char* name)
{
    for (int i = 0; i < gArgc; ++i)
    {
        if (IsSwitch(gArgv[i], name))
            return true;
    }
    return false;
}

std::vector<std::string> GetValuesForArgument(const char* name)
{
    std::vector<std::string> values;
    int i = 0;
    while (i < gArgc && !IsSwitch(gArgv[i], name))
        ++i;
    // If the switch was not found, i is already gArgc and the loop adds nothing. A value such as
    // "-5" ends the list.
    for (++i; i < gArgc && gArgv[i] != nullptr && gArgv[i][0] != '-'; ++i)
        values.push_back(gArgv[i]);
    return values;
}

std::string GetFirstValueForArgument(const char* name)
{
    std::vector<std::string> values = GetValuesForArgument(name);
    return values.empty() ? std::string() : values.front();
}

bool IsInteractiveSession()
{
    return !gBatchMode && !gAutomated;
}
