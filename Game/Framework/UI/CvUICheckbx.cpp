/*
 * Resolves the inner checkbox for the forwarding members and declares the component as abstract
 * with its checkbox, clickable and hidable contracts.
 */
#include "Game/Framework/UI/CvUICheckbx.h"

#include "Game/Framework/FrameworkErrors.h"

using RevazErevav::Component;
using RevazErevav::Transform;

Corvane::UI::UICheckbx* CvUICheckbx::Checkbox()
{
    // A missing inner checkbox raises an error here, before a forward can dereference null.
    return Framework::Required(get_checkbox());
}

SCRIPT_MEMBERS(CvUICheckbx)
{
    builder.Abstract();
    builder.Interface<Corvane::UI::UICheckbx>();
    builder.Interface<Corvane::UI::UIClickable>();
    builder.Interface<Corvane::UI::UIHidable>();
}
