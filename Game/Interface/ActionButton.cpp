/*
 * Turns a kind into a sprite name through one static table and puts that name on the button's
 * sprite. SetIcon reaches the table through IconTable, which fills it at the first lookup. Several
 * kinds share a picture: "tent" and "warpPoint" both give "door".
 */
#include "Game/Interface/ActionButton.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"

namespace Corvane::Speck
{
ActionButton::Table* ActionButton::IconTable()
{
    if (s_iconTable != nullptr)
        return s_iconTable;
    s_iconTable = ScriptNew<Table>();
    const char* const rows[][2] = {{"worldChanger", "door"}, {"premiumRoomDoor", "door"}, {"warpPoint", "door"},
                                   {"tent", "door"},         {"chest", "chest"},          {"talk", "talk"},
                                   {"weaponMaster", "talk"}, {"blacksmith", "talk"},      {"architect", "talk"}};
    for (const auto& row : rows)
        s_iconTable->Add(Framework::Text(row[0]), Framework::Text(row[1]));
    return s_iconTable;
}

void ActionButton::SetIcon(ScriptString* kind)
{
    ScriptString* sprite = nullptr;
    // A null kind skips the lookup, so it does not build the table either; it ends at the same
    // fallback as an unlisted kind.
    if (kind == nullptr || !IconTable()->TryGetValue(kind, &sprite))
        sprite = Framework::Text("attack");
    Framework::Required(m_actionButtonSprite)->set_spriteName(sprite);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ActionButton)
{
    SCRIPT_FIELD(m_actionButtonSprite).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(SetIcon);
}
