/*
 * Formats a record into one string and hands it to the installed sink, or to syslog when none is
 * installed. The sink pointer is atomic, so it can be swapped while other threads log.
 */
#include "Platform/Host/SystemLog.h"

#include <syslog.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace
{
void WriteToSyslog(const char* text)
{
    static const bool opened = [] {
        openlog("brambleton", LOG_PID, LOG_USER);
        return true;
    }();
    (void)opened;
    syslog(LOG_NOTICE, "%s", text);
}

std::atomic<SystemLogSink> gSink{nullptr};
} // namespace

SystemLogSink SetSystemLogSink(SystemLogSink sink)
{
    return gSink.exchange(sink);
}

void SystemLogV(const char* format, va_list arguments)
{
    va_list measure;
    // The measuring pass uses up the list it reads, so it gets a copy and the original is left for
    // the real write.
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0)
        return;
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    const SystemLogSink sink = gSink.load();
    (sink != nullptr ? sink : WriteToSyslog)(text.c_str());
}

void SystemLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    SystemLogV(format, arguments);
    va_end(arguments);
}
