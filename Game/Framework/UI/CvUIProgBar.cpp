/*
 * Resolves the inner progress bar for the forwarding members and declares the abstract component's
 * progress bar contracts.
 */
#include "Game/Framework/UI/CvUIProgBar.h"

#include "Game/Framework/FrameworkErrors.h"

using RevazErevav::Component;
using RevazErevav::Transform;

Corvane::UI::UIProgBar* CvUIProgBar::ProgBar()
{
    // Fails here when the subclass supplies no bar.
    return Framework::Required(get_progBar());
}

SCRIPT_MEMBERS(CvUIProgBar)
{
    builder.Abstract();
    Corvane::UI::DeclareProgBarContracts(builder);
}
