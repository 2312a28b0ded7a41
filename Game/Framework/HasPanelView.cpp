/*
 * Registers the panel view interface with View as its base, matching the C++ inheritance.
 */
#include "Game/Framework/HasPanelView.h"

#include "Game/Framework/UI/PanelFaces.h"

SCRIPT_MEMBERS(HasPanelView)
{
    builder.Interface<View>();
}
