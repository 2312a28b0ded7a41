/*
 * Runs the command through popen, reads its output to the end and turns the wait status from
 * pclose into the exit status.
 */
#include "Tests/Support/CommandRun.h"

#include <sys/wait.h>

#include <cstdio>

CommandResult RunCommand(const std::string& command)
{
    CommandResult result = {-1, std::string()};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        result.output.append(buffer, read);
    // Waits for the shell to finish.
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
