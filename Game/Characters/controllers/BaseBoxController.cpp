/*
 * Registers the box controller as abstract and as an IBox.
 */
#include "Game/Characters/controllers/BaseBoxController.h"

SCRIPT_MEMBERS(Corvane::Speck::BaseBoxController)
{
    builder.Abstract();
    builder.Interface<Corvane::Speck::IBox>();
}
