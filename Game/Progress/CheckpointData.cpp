/*
 * Builds a checkpoint either empty or from another one, and registers its fields with the script
 * runtime.
 */
#include "Game/Progress/CheckpointData.h"

#include "Game/Items/Ids.h"

namespace Corvane::Speck
{
// Starts with four new lists, so that ids can be added without a null check first.
CheckpointData::CheckpointData()
    : villagers(Ids::NewList()), chests(Ids::NewList()), saveServiceKeyActionKeys(Ids::NewList()),
      levelKeyActionKeys(Ids::NewList())
{
}

// The source must not be null. Its lists go through Ids::Copy because plain pointer assignment
// would let both checkpoints change the same list.
CheckpointData::CheckpointData(CheckpointData* checkpointToClone)
    : maxLevel(checkpointToClone->maxLevel), tobbinLevel(checkpointToClone->tobbinLevel),
      tobbinPosition(checkpointToClone->tobbinPosition), coins(checkpointToClone->coins),
      villagers(Ids::Copy(checkpointToClone->villagers)), chests(Ids::Copy(checkpointToClone->chests)),
      saveServiceKeyActionKeys(Ids::Copy(checkpointToClone->saveServiceKeyActionKeys)),
      levelKeyActionKeys(Ids::Copy(checkpointToClone->levelKeyActionKeys))
{
}
}

SCRIPT_MEMBERS(Corvane::Speck::CheckpointData)
{
    SCRIPT_FIELD(maxLevel);
    SCRIPT_FIELD(tobbinLevel);
    SCRIPT_FIELD(tobbinPosition);
    SCRIPT_FIELD(coins);
    SCRIPT_FIELD(villagers);
    SCRIPT_FIELD(chests);
    SCRIPT_FIELD(saveServiceKeyActionKeys);
    SCRIPT_FIELD(levelKeyActionKeys);
}
