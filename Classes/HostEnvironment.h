// The process's preparation before the host starts (DarevInitHostEnvironment): the handler of an
// exception nothing caught, which logs it to the system log before the handler it replaced runs,
// and, when standard output is a terminal or a pipe rather than a file, the console's copy of
// every line to the system log (DarevLogToSystemLog). Uses Platform/Host/SystemLog and the
// console printer hook. Main thread, once. Before either, DarevChooseRasteriserThreads keeps the
// software rasteriser drawing on the program's thread unless the user chose otherwise.
#pragma once

#include <cstdarg>

void DarevInitHostEnvironment();

// Sets LP_NUM_THREADS to 0 unless the environment already names a value: the software rasteriser
// then draws on the thread that calls OpenGL, without workers of its own, as the program checks
// draw. Its worker can still be unlocking a fence's mutex after the drawing thread, which saw the
// fence done without taking that lock, has freed the fence: a four-byte zero in freed memory that
// now and then breaks the heap's free lists ("free(): corrupted unsorted chunks"). The frame then
// carries the drawing the workers would have shared: at 1334x750 about 15 ms more a frame on a busy
// 15-core machine. The driver reads the variable as its display opens: main thread, before the
// first EGL or window call.
void DarevChooseRasteriserThreads();

// The terminate handler DarevInitHostEnvironment installs: with an exception being thrown, logs
// "Uncaught exception: <type>: <message>\n<stack, a frame a line>" to the system log, then runs
// the handler it replaced.
void UncaughtExceptionHandler();

// The console printer hook: the line to the system log; answers 1, so it is printed as well.
int DarevLogToSystemLog(int level, const char* format, va_list arguments);
