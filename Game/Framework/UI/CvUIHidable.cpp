/*
 * Registers the component with the script runtime under the hidable contract.
 */
#include "Game/Framework/UI/CvUIHidable.h"

using RevazErevav::Component;
using RevazErevav::Transform;

SCRIPT_MEMBERS(CvUIHidable)
{
    builder.Interface<Corvane::UI::UIHidable>();
}
