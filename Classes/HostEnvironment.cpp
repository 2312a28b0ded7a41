#include "Classes/HostEnvironment.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "Platform/Host/SystemLog.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/logging/Console.h"

namespace
{
std::terminate_handler gKeptTerminateHandler = nullptr;

std::string DemangledName(const char* name)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled != nullptr ? demangled.get() : name;
}

// The call stack where the exception was thrown: nothing unwinds before an uncaught exception
// ends the process, so the handler still runs on the thrower's stack.
std::string CallStackSymbols()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string text;
    for (int i = 0; symbols != nullptr && i < count; ++i)
        text += std::string(symbols.get()[i]) + "\n";
    return text;
}
} // namespace

void UncaughtExceptionHandler()
{
    if (const std::exception_ptr current = std::current_exception())
    {
        const std::type_info* type = abi::__cxa_current_exception_type();
        std::string name = type != nullptr ? DemangledName(type->name()) : "unknown";
        std::string reason;
        try
        {
            std::rethrow_exception(current);
        }
        catch (const ScriptThrownException& thrown)
        {
            // A script exception: its script class and message, not the carrier's.
            const ScriptClass* klass = ScriptRuntime::ObjectGetClass(thrown.GetException());
            name = std::string(ScriptRuntime::ClassGetNamespace(klass)) + "." + ScriptRuntime::ClassGetName(klass);
            reason = ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(thrown.GetException()));
        }
        catch (const std::exception& exception)
        {
            reason = exception.what();
        }
        catch (...)
        {
        }
        SystemLog("Uncaught exception: %s: %s\n%s", name.c_str(), reason.c_str(), CallStackSymbols().c_str());
    }
    if (gKeptTerminateHandler != nullptr)
        gKeptTerminateHandler();
    std::abort();
}

int DarevLogToSystemLog(int, const char* format, va_list arguments)
{
    SystemLogV(format, arguments);
    return 1;
}

void DarevChooseRasteriserThreads()
{
    // A value the user set, even an empty one, stays: they chose the rasteriser's threads.
    setenv("LP_NUM_THREADS", "0", 0);
}

void DarevInitHostEnvironment()
{
    const std::terminate_handler previous = std::set_terminate(UncaughtExceptionHandler);
    if (previous != UncaughtExceptionHandler)
        gKeptTerminateHandler = previous;
    // The OS version flags are the application controller's (set as it is made), and
    // "XDG_CONFIG_HOME" stays as the user set it (DarevAppController.cpp says why).
    std::fputc('\n', stdout);
    std::fflush(stdout);
    // A terminal or a pipe has no position: nothing keeps the output there, so the system log
    // gets every line as well.
    if (std::ftell(stdout) < 0)
        SetConsolePrinterHook(DarevLogToSystemLog);
}
