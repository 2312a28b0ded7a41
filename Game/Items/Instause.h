// Items used the moment they are collected.
#pragma once

#include "Game/Items/Item.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class Instause : public Item
{
    SCRIPT_CLASS(Instause, Item, kGameAssemblyName, "Corvane.Speck", "Instause")
public:
    static constexpr const char* SmallFood = "SmallFood";
    static constexpr const char* LargeFood = "LargeFood";
    static constexpr const char* HeartPiece = "HeartPiece";

    static bool IsInstause(ScriptString* id);
    // The pick-up's effect on the hero, who must be there.
    static void Use(ScriptString* id);
};
}
