// Registers the item database first of all (group -1).
#pragma once

#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Items/ItemDatabase.h"

namespace Corvane::Speck
{
// The tie to ItemDatabase comes from the base template; this class adds only the group number,
// which Awake passes on through SetRegistrationGroup.
class ItemDatabaseRegistration : public GenericMBServiceRegistrationOf<ItemDatabase>
{
    SCRIPT_CLASS(ItemDatabaseRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "ItemDatabaseRegistration")
public:
    void Awake() { SetRegistrationGroup(-1); }
};
}
