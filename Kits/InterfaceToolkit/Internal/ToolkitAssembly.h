// The interface toolkit's script module ("InterfaceToolkit.dll"). Toolkit classes live in the
// script namespace "", as the scenes that carry them name them.
#pragma once

inline constexpr const char* kInterfaceToolkitAssemblyName = "InterfaceToolkit.dll";
