/*
 * Registers the sprite component as abstract and lists the contracts it answers to.
 */
#include "Game/Framework/UI/CvUISprite.h"

#include "Game/Framework/UI/ControlFaces.h"

SCRIPT_MEMBERS(CvUISprite)
{
    builder.Abstract();
    // The narrower contracts are named one by one beside the sprite contract, so a contract added
    // to the class needs its own line here.
    builder.Interface<Corvane::UI::UISprite>();
    builder.Interface<Corvane::UI::UIHasInit>();
    builder.Interface<Corvane::UI::UIRect>();
    builder.Interface<Corvane::UI::UIToggle>();
    builder.Interface<Corvane::UI::UIHidable>();
    builder.Interface<Corvane::UI::UITintable>();
    builder.Interface<Clippable>();
}
