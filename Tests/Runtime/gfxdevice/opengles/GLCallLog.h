// Counts the GL calls the engine makes, without touching the engine: the test program
// defines the GL entry points below itself, so every caller linked into it reaches
// these first; each records the call while a log is open and forwards to the driver.
#pragma once

#include <string>
#include <thread>
#include <vector>

class GLCallLog
{
public:
    GLCallLog();
    ~GLCallLog();
    GLCallLog(const GLCallLog&) = delete;
    GLCallLog& operator=(const GLCallLog&) = delete;

    // Every recorded call as "name(arguments)", in order.
    const std::vector<std::string>& Calls() const;
    int Count(const std::string& name) const;
    // Calls made on that thread (a threaded device makes them on its render thread).
    int CountOnThread(std::thread::id thread) const;
    void Clear();
};
