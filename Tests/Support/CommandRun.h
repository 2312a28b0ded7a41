// Runs a shell command and captures its standard output, for tests of the programs and tools.
// The caller quotes the arguments and adds any redirection (" 2>&1" to capture errors too).
#pragma once

#include <string>

struct CommandResult
{
    int status; // the exit status, or -1 when the command could not run or did not exit
    std::string output;
};

CommandResult RunCommand(const std::string& command);
