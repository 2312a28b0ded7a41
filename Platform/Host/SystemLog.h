// The system log stand-in: the platform log that the host's own diagnostics go to (an uncaught
// exception, the registered script modules, and every console line when standard output is a
// terminal or a pipe). Each record is one formatted text handed to the sink; the default sink
// is the Linux system log (syslog, identity "brambleton", user facility, notice level). Any
// thread.
#pragma once

#include <cstdarg>

using SystemLogSink = void (*)(const char* text);

// Installs a sink (tests read the records through one) and returns the one it replaces; null
// puts the system log back.
SystemLogSink SetSystemLogSink(SystemLogSink sink);

void SystemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SystemLogV(const char* format, va_list arguments);
