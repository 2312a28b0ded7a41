/*
 * Registers the rectangle forwarder as abstract, under the rectangle contract.
 */
#include "Game/Framework/UI/CvUIRect.h"

SCRIPT_MEMBERS(Corvane::UI::CvUIRect)
{
    builder.Abstract();
    builder.Interface<Corvane::UI::UIRect>();
}
