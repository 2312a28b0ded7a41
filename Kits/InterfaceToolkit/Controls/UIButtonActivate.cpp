/*
 * A click hands `state` to RIRITools::SetActive for `target`; with an empty target it does
 * nothing.
 */
#include "Kits/InterfaceToolkit/Controls/UIButtonActivate.h"

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"

void UIButtonActivate::OnClick()
{
    if (target)
        RIRITools::SetActive(target.Get(), state);
}

SCRIPT_MEMBERS(UIButtonActivate)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(state);
    SCRIPT_METHOD(OnClick);
}
