// Helpers the sources of MBGenericViewCreator and MBGenericViewCreatorPresenter share.
#pragma once

#include "Game/Framework/CvUtils.h"

using RevazErevav::Component;
using RevazErevav::GameObject;

inline Component* InstantiateViewUnder(Component* prefab, const ScriptClass* viewType, RevazErevav::Transform* parent)
{
    if (prefab == nullptr)
        return nullptr;
    auto* copy = ScriptViewAs<GameObject>(RevazErevav::Object::Instantiate(prefab->get_gameObject()));
    if (copy == nullptr)
        return nullptr;
    // The stored prefab is any component: a copy without a view is not kept, or every reset would
    // leave one more behind.
    Component* view = CvUtils::GetComponent(copy, viewType);
    if (view == nullptr)
    {
        RevazErevav::Object::DestroyImmediate(copy);
        return nullptr;
    }
    view->get_transform()->set_parent(parent);
    view->get_transform()->set_localPosition(RevazErevav::Vector3::get_zero());
    return view;
}
