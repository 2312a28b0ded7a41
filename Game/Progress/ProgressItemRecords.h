// The records the items read and keep, from the progress that stands over them: the inventory
// service, the slot's lasting keys for the heart containers, the level in play and the escape's
// keeping of the level's progress.
#pragma once

#include "Game/Items/ItemRecords.h"

namespace Corvane::Speck
{
// ItemRecords' finder: the one set of records over the save and the inventory in play.
ItemRecords* FindProgressItemRecords();
}
