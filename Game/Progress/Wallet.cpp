/*
 * Registers the wallet interface with the script runtime, listing no members.
 */
#include "Game/Progress/Wallet.h"

#include <chrono>
#include <ctime>

#include "Game/Items/Currency.h"
#include "Game/Items/Ids.h"
#include "Game/Items/ItemFactory.h"
#include "ScriptEngine/PlayerPrefs.h"

SCRIPT_MEMBERS(Corvane::Speck::Wallet)
{
}
