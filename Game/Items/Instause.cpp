/*
 * Tells which ids take effect on pick-up and applies them through RequiredUser: small food heals
 * 1, large food heals 3, and a heart piece calls AddMaxHealth. Other ids do nothing.
 */
#include "Game/Items/Instause.h"

#include "Game/Items/ItemSupport.h"

namespace Corvane::Speck
{
bool Instause::IsInstause(ScriptString* id)
{
    return Is(id, SmallFood) || Is(id, LargeFood) || Is(id, HeartPiece);
}

void Instause::Use(ScriptString* id)
{
    if (Is(id, SmallFood))
        RequiredUser()->Heal(1);
    else if (Is(id, LargeFood))
        RequiredUser()->Heal(3);
    else if (Is(id, HeartPiece))
        RequiredUser()->AddMaxHealth();
}
}

SCRIPT_MEMBERS(Corvane::Speck::Instause)
{
    SCRIPT_METHOD(IsInstause);
    SCRIPT_METHOD(Use);
}
