// Helpers the sources of DisplayConsumables, DisplayUpgrades and ItemMenuRightDisplay share.
#pragma once

#include <algorithm>

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/InventoryItemButton.h"
#include "Game/Interface/ItemMenuRightDisplay.h"
#include "Game/Items/Ids.h"
#include "Game/Physics/TobbinLayers.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// A filled slot: a live button that is not `empty` and shows an id.
inline bool Filled(InventoryItemButton* button)
{
    return Framework::IsAlive(button) && !button->get_empty() && !Ids::Empty(button->itemId);
}

template <class T>
T* Located()
{
    ServiceLocator* locator = ServiceLocator::get_Get();
    return locator != nullptr ? locator->GetService<T>() : nullptr;
}

inline void SetText(CvUITxt* label, ScriptString* text)
{
    if (Framework::IsAlive(label))
        label->set_text(text);
}

inline void ShowIfAlive(SE::GameObject* object, bool active)
{
    if (Framework::IsAlive(object))
        object->SetActive(active);
}

inline CvUIButtonKeys* KeysOf(InventoryItemButton* button)
{
    return Framework::IsAlive(button) ? button->buttonKeys : nullptr;
}

inline bool Holds(const ItemButtonList& buttons, InventoryItemButton* button)
{
    return button != nullptr && std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

// The item button on the object that holds the key selection, or none.
inline InventoryItemButton* ButtonUnderSelection()
{
    CvUIButtonKeys* selected = CvUIButtonKeys::get_selectedObject();
    return Framework::IsAlive(selected) ? selected->GetComponent<InventoryItemButton>() : nullptr;
}

// Follows the key selection onto the display's own buttons: the one it moved to becomes the
// current button. True while the selection rests on one of them.
template <class Display>
bool FollowSelection(Display& display)
{
    if (!display.m_initialized || CvUIButtonKeys::get_selectedObject() == nullptr)
        return false;
    InventoryItemButton* under = ButtonUnderSelection();
    const bool mine = Holds(display.get_itemButtons(), under);
    InventoryItemButton* current = display.get_currentlySelectedItemButton();
    if ((current == nullptr || CvUIButtonKeys::get_selectedObject() != KeysOf(current)) && mine)
        display.set_currentlySelectedItemButton(under);
    return mine;
}

// A copy of the prefab under the anchor, at its place, on the display's layer, filled.
inline InventoryItemButton* PlaceButton(InventoryItemButton* prefab, SE::Transform* anchor, int32_t layer)
{
    auto* button = FrameworkViewAs<InventoryItemButton>(
        SE::Object::Instantiate(Framework::Required(prefab), anchor->get_position(), anchor->get_rotation()));
    SE::Transform* transform = Framework::Required(button)->get_transform();
    transform->set_parent(anchor);
    transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    TobbinLayers::SetAllChildrenToLayer(transform, layer);
    button->set_empty(false);
    return button;
}

inline int32_t AnchorCount(ScriptArrayOf<SE::Transform*>* anchors)
{
    return anchors != nullptr ? anchors->GetLength() : 0;
}

// The hero takes input (and exists).
inline bool HeroTakesInput()
{
    Tobbin* hero = Tobbin::get_instance();
    return Framework::IsAlive(hero) && Framework::IsAlive(hero->get_tobbinMovementController()) &&
           hero->get_tobbinMovementController()->get_allowInput();
}

inline std::string NameOf(InventoryItemButton* button)
{
    return Framework::IsAlive(button) ? Framework::Utf8(button->get_gameObject()->get_name()) : "null";
}
}
