// The process's preparation before the host starts (DarevInitHostEnvironment): the handler of an
// exception nothing caught, which logs it to the system log before the handler it replaced runs,
// and, when standard output is a terminal or a pipe rather than a file, the console's copy of
// every line to the system log (DarevLogToSystemLog). Uses Platform/Host/SystemLog and the
// console printer hook. Main thread, once.
#pragma once

#include <cstdarg>

void DarevInitHostEnvironment();

// The terminate handler DarevInitHostEnvironment installs: with an exception being thrown, logs
// "Uncaught exception: <type>: <message>\n<stack, a frame a line>" to the system log, then runs
// the handler it replaced.
void UncaughtExceptionHandler();

// The console printer hook: the line to the system log; answers 1, so it is printed as well.
int DarevLogToSystemLog(int level, const char* format, va_list arguments);
