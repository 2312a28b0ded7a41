/*
 * Registers the presenter interface with Presenter as its base, matching the C++ inheritance.
 */
#include "Game/Framework/GenericPresenter.h"

SCRIPT_MEMBERS(GenericPresenter)
{
    builder.Interface<Presenter>();
}
