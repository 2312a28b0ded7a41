/*
 * Resolves the inner button for the forwarding members and offers a null-tolerant way to add or
 * remove a click listener.
 */
#include "Game/Framework/UI/CvUIBtn.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"

using RevazErevav::Component;
using RevazErevav::Transform;

Corvane::UI::UIBtn* CvUIBtn::Button()
{
    // The null check sits here, so the forwards can dereference the result directly.
    return Framework::Required(get_button());
}

void SubscribeGotClicked(CvUIBtn* button, CvCallback* callback, bool add)
{
    // A view without this button passes null, and both adding and removing then do nothing.
    if (button == nullptr)
        return;
    if (add)
        button->add_GotClicked(callback);
    else
        button->remove_GotClicked(callback);
}

SCRIPT_MEMBERS(CvUIBtn)
{
    builder.Abstract();
    Corvane::UI::DeclareButtonContracts(builder);
}
