#include "Game/Framework/EmptyView.h"

SCRIPT_MEMBERS(EmptyView)
{
}
