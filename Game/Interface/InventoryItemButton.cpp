/*
 * Drives one item button: the Display methods store the id and choose which icon placement is
 * filled, and LoadIcon filters each icon id before it reaches the loader. The visible states live
 * in the animator, not in fields, so the getters read back what the setters wrote there. Clicks
 * are heard only between OnEnable and OnDisable and go out through DispatchClick. The loaders,
 * price parts and control are optional; the animator is fetched through Framework::Required.
 */
#include "Game/Interface/InventoryItemButton.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Items/Ids.h"
#include "Game/Items/LoaderPlacement.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// A plain function that finds its button through the callback's target, so the target must be the
// InventoryItemButton given to CvCallback::Make.
void ClickHeard(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<InventoryItemButton*>(callback.target)->DispatchClick();
}
}

// Tests each UTF-16 unit against the ASCII ranges: "heart_02" passes, while "heart-2" fails at the
// hyphen and accented letters fail too. Null or empty ids are refused first, before GetLength is
// called.
bool InventoryItemButton::IsCatalogueKey(ScriptString* id)
{
    if (Ids::Empty(id))
        return false;
    for (int32_t i = 0; i < id->GetLength(); ++i)
    {
        const char16_t unit = id->GetChars()[i];
        const bool letter = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
        if (!letter && !(unit >= u'0' && unit <= u'9') && unit != u'_')
            return false;
    }
    return true;
}

void InventoryItemButton::Awake()
{
    if (Framework::IsAlive(m_clickableButton))
        buttonKeys = m_clickableButton->GetComponent<CvUIButtonKeys>();
}

void InventoryItemButton::OnEnable()
{
    if (Framework::IsAlive(m_clickableButton))
        m_clickableButton->add_GotClicked(CvCallback::Make(&ClickHeard, this));
}

// Must name the same function and target as OnEnable; otherwise the listener stays and a button
// enabled twice would pass on each click twice.
void InventoryItemButton::OnDisable()
{
    if (Framework::IsAlive(m_clickableButton))
        m_clickableButton->remove_GotClicked(CvCallback::Make(&ClickHeard, this));
}

bool InventoryItemButton::GetState(const char* parameter)
{
    return Framework::Required(m_animator)->GetBool(Framework::Text(parameter));
}

void InventoryItemButton::SetState(const char* parameter, bool value)
{
    Framework::Required(m_animator)->SetBool(Framework::Text(parameter), value);
}

// The collider is worked out from `empty` as it stands at this call, and set_empty does not touch
// the collider. When both change, set `empty` first and the lock after it.
void InventoryItemButton::set_locked(bool value)
{
    SetState("locked", value);
    if (auto* collider = ScriptCastTo<SE::Collider>(get_gameObject()->get_collider()); Framework::IsAlive(collider))
        collider->set_enabled(!value && !get_empty());
}

void InventoryItemButton::ShowPrice(bool shown)
{
    if (Framework::IsAlive(m_priceParent))
        m_priceParent->SetActive(shown);
}

// Both refusals clear the placement, so the previous item's icon does not stay under the new id.
// The warning flag is shared by both placements and is not reset, so later bad ids on this button
// are cleared silently.
void InventoryItemButton::LoadIcon(LoaderPlacement* placement, ScriptString* iconId)
{
    if (!Framework::IsAlive(placement))
        return;
    if (Ids::Empty(iconId))
    {
        placement->Clear();
        return;
    }
    if (!IsCatalogueKey(iconId))
    {
        placement->Clear();
        if (!m_loggedRefusedIcon)
            Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) + " " +
                                  Framework::Utf8(get_gameObject()->get_name()) + " shows no icon for the item id " +
                                  Framework::Utf8(iconId) +
                                  ": icons are looked up by letters, digits and underscores only.");
        m_loggedRefusedIcon = true;
        return;
    }
    placement->Load(iconId);
}

// Clears the shop icon and hides the price first, so a button that last showed a price carries
// nothing over. Only a non-empty id marks the button filled, and that happens even if LoadIcon
// then refuses the id.
void InventoryItemButton::Display(ScriptString* id)
{
    itemId = id;
    if (Framework::IsAlive(m_shopIconLoader))
        m_shopIconLoader->Clear();
    ShowPrice(false);
    if (Ids::Empty(id))
    {
        if (Framework::IsAlive(m_iconLoader))
            m_iconLoader->Clear();
        return;
    }
    set_empty(false);
    LoadIcon(m_iconLoader, id);
}

// Keeps the id for clicks and lookups while the picture comes from iconId alone; an empty iconId
// leaves the button without a picture.
void InventoryItemButton::Display(ScriptString* id, ScriptString* iconId)
{
    itemId = id;
    if (Framework::IsAlive(m_shopIconLoader))
        m_shopIconLoader->Clear();
    ShowPrice(false);
    LoadIcon(m_iconLoader, iconId);
}

void InventoryItemButton::DisplayWithPrice(ScriptString* id, int32_t price)
{
    DisplayWithPrice(id, id, price);
}

// The reverse of Display: the normal icon is cleared and the shop placement filled. "N0" groups
// the digits and drops decimals, so 1500 reads 1,500 where the comma is the separator. `empty` is
// not written here, so the caller sets it.
void InventoryItemButton::DisplayWithPrice(ScriptString* id, ScriptString* iconId, int32_t price)
{
    itemId = id;
    ShowPrice(true);
    if (Framework::IsAlive(m_priceLabel))
        m_priceLabel->set_text(Framework::Text(ScriptRuntime::FormatInt64(price, "N0")));
    if (Framework::IsAlive(m_iconLoader))
        m_iconLoader->Clear();
    if (Ids::Empty(id))
    {
        if (Framework::IsAlive(m_shopIconLoader))
            m_shopIconLoader->Clear();
        return;
    }
    LoadIcon(m_shopIconLoader, iconId);
}
}

SCRIPT_MEMBERS(Corvane::Speck::InventoryItemButton)
{
    SCRIPT_FIELD(m_priceLabel).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_priceParent).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_clickableButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_animator).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_iconLoader).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_shopIconLoader).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(buttonKeys).NotSerialized();
    SCRIPT_FIELD(itemId).NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    // The casts pick one overload each, since the bare member name would be ambiguous; both are
    // registered under the same script name.
    builder.Method<static_cast<void (Corvane::Speck::InventoryItemButton::*)(ScriptString*)>(
        &Corvane::Speck::InventoryItemButton::Display)>("Display");
    builder.Method<static_cast<void (Corvane::Speck::InventoryItemButton::*)(ScriptString*, ScriptString*)>(
        &Corvane::Speck::InventoryItemButton::Display)>("Display");
    builder.Method<static_cast<void (Corvane::Speck::InventoryItemButton::*)(ScriptString*, int32_t)>(
        &Corvane::Speck::InventoryItemButton::DisplayWithPrice)>("DisplayWithPrice");
    builder.Method<static_cast<void (Corvane::Speck::InventoryItemButton::*)(ScriptString*, ScriptString*, int32_t)>(
        &Corvane::Speck::InventoryItemButton::DisplayWithPrice)>("DisplayWithPrice");
    SCRIPT_METHOD(get_empty);
    SCRIPT_METHOD(set_empty);
    SCRIPT_METHOD(get_selected);
    SCRIPT_METHOD(set_selected);
    SCRIPT_METHOD(get_equipped);
    SCRIPT_METHOD(set_equipped);
    SCRIPT_METHOD(get_locked);
    SCRIPT_METHOD(set_locked);
    SCRIPT_METHOD(get_unavailable);
    SCRIPT_METHOD(set_unavailable);
}
