// The event records of the modal windows: the window a request is about, and for an open request
// whether the controls behind are disabled and the screen darkened.
//
// Holds ModalWindowEventArgs and ModalWindowOpenEventArgs.
#pragma once

#include "Game/Framework/ModalWindowFaces.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace Corvane::UI
{
class ModalWindowEventArgs : public System::EventArgs
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ModalWindowEventArgs, System::EventArgs, kGameAssemblyName, "Corvane.UI",
                                   "ModalWindowEventArgs")
public:
    explicit ModalWindowEventArgs(ModalWindowView* window) : m_window(window) {}
    ModalWindowEventArgs() = default;
    ModalWindowView* get_window() { return m_window; }

    ModalWindowView* m_window = nullptr;
};

class ModalWindowOpenEventArgs : public ModalWindowEventArgs
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ModalWindowOpenEventArgs, ModalWindowEventArgs, kGameAssemblyName, "Corvane.UI",
                                   "ModalWindowOpenEventArgs")
public:
    ModalWindowOpenEventArgs(ModalWindowView* window, bool disableScreenControls, bool overlayScreen)
        : ModalWindowEventArgs(window), m_disableScreenControls(disableScreenControls), m_overlayScreen(overlayScreen)
    {
    }
    ModalWindowOpenEventArgs() = default;
    bool get_disableScreenControls() const { return m_disableScreenControls; }
    bool get_overlayScreen() const { return m_overlayScreen; }

    bool m_disableScreenControls = false;
    bool m_overlayScreen = false;
};
}
