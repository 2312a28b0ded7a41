// Calls into a function table another part of the game installs. Script code over the
// framework's log.
#pragma once

#include <string>
#include <type_traits>

#include "Game/Framework/FrameworkLog.h"

// An operation of the table: called when installed; otherwise its absence is logged once
// ("<operation> not available") and a zero value answered.
template <auto Slot, class Table, class... A>
auto CallInstalled(const Table& table, const char* operation, A... arguments)
{
    auto* function = table.*Slot;
    using Result = decltype(function(arguments...));
    if (function == nullptr)
    {
        static bool logged = false;
        if (!logged)
        {
            logged = true;
            Framework::LogError(std::string(operation) + " not available");
        }
        if constexpr (std::is_void_v<Result>)
            return;
        else
            return Result{};
    }
    return function(arguments...);
}
