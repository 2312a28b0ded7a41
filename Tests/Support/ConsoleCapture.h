// Captures what the engine prints on the console while it is alive, through the
// printer hook, so tests can compare exact console text.
#pragma once

#include <string>

class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::string& Text() const;
    int LastLevel() const;
    void Clear();
};
