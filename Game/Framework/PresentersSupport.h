// Helpers the sources of MBGenericViewCreator and MBGenericViewCreatorPresenter share.
#pragma once

#include "Game/Framework/CvUtils.h"

using RevazErevav::Component;
using RevazErevav::GameObject;

// Clones the prefab's whole game object, not just the component, and returns the copy's component
// of class viewType. A null prefab, a failed copy or a copy without that component gives null.
inline Component* InstantiateViewUnder(Component* prefab, const ScriptClass* viewType, RevazErevav::Transform* parent)
{
    if (prefab == nullptr)
        return nullptr;
    auto* copy = ScriptViewAs<GameObject>(RevazErevav::Object::Instantiate(prefab->get_gameObject()));
    if (copy == nullptr)
        return nullptr;
    Component* view = CvUtils::GetComponent(copy, viewType);
    if (view == nullptr)
        return nullptr;
    // Parent first, because the zero local position is relative to the new parent.
    view->get_transform()->set_parent(parent);
    view->get_transform()->set_localPosition(RevazErevav::Vector3::get_zero());
    return view;
}
