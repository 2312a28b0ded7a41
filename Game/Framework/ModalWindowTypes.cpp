/*
 * Registers the two event argument classes with the script runtime and keeps the open request's
 * flags out of serialization.
 */
#include "Game/Framework/ModalWindowTypes.h"

using Corvane::UI::ModalWindowEventArgs;
using Corvane::UI::ModalWindowOpenEventArgs;
using Corvane::UI::ModalWindowView;

SCRIPT_MEMBERS(Corvane::UI::ModalWindowEventArgs)
{
}

SCRIPT_MEMBERS(Corvane::UI::ModalWindowOpenEventArgs)
{
    SCRIPT_FIELD(m_disableScreenControls).NotSerialized();
    SCRIPT_FIELD(m_overlayScreen).NotSerialized();
}
