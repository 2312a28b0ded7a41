/*
 * Moves the selection from one control to another. Enabled components keep themselves in a shared
 * static list, joined in OnEnable and left in OnDisable. OnKey turns a key into calls of GetLeft,
 * GetRight, GetUp and GetDown; these answer with an active link, with nothing when the constraint
 * forbids the axis, or with the result of Get, which searches the list by geometry. OnKey and
 * OnClick then hand the object to UICamera as the new selection.
 */
#include "Kits/InterfaceToolkit/Events/UIKeyNavigation.h"

#include <limits>

#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"

using RevazErevav::GameObject;
using RevazErevav::Input;
using RevazErevav::KeyCode;
using RevazErevav::Object;
using RevazErevav::Vector3;

// Joining the list is what lets Get find this control from the others. Nothing here checks for
// duplicates, so each call needs a matching OnDisable.
void UIKeyNavigation::OnEnable()
{
    if (list == nullptr)
        list = ScriptNew<BetterList<UIKeyNavigation*>>();
    list->Add(this);
    if (startsSelected)
    {
        GameObject* selected = UICamera::get_selectedObject();
        if (!Object::op_Implicit(selected) || !RIRITools::GetActive(selected))
        {
            // The scheme is switched first, so it already reads Controller when the selection
            // changes.
            UICamera::currentScheme = UICamera::ControlScheme::Controller;
            UICamera::set_selectedObject(get_gameObject());
        }
    }
}

void UIKeyNavigation::OnDisable()
{
    if (list != nullptr)
        list->Remove(this);
}

Vector3 UIKeyNavigation::GetCenter(GameObject* go)
{
    UIWidget* w = go->GetComponent<UIWidget>();
    if (Object::op_Implicit(w))
    {
        // Corners 0 and 2 are taken as opposite ones, so their mean is the middle: (0, 0) and (4,
        // 2) give (2, 1).
        ScriptArrayOf<Vector3>* corners = w->get_worldCorners();
        return ((*corners)[0] + (*corners)[2]) * 0.5f;
    }
    return go->get_transform()->get_position();
}

// An active link wins even where the constraint rules out left and right; an inactive one falls
// through to the constraint and the search. A link is not tested for a disabled button, as
// candidates in Get are.
GameObject* UIKeyNavigation::GetLeft()
{
    if (RIRITools::GetActive(onLeft.Get()))
        return onLeft.Get();
    if (constraint == Constraint::Vertical || constraint == Constraint::Explicit)
        return nullptr;
    return Get(Vector3(-1.0f, 0.0f, 0.0f), true);
}

GameObject* UIKeyNavigation::GetRight()
{
    if (RIRITools::GetActive(onRight.Get()))
        return onRight.Get();
    if (constraint == Constraint::Vertical || constraint == Constraint::Explicit)
        return nullptr;
    return Get(Vector3(1.0f, 0.0f, 0.0f), true);
}

GameObject* UIKeyNavigation::GetUp()
{
    if (RIRITools::GetActive(onUp.Get()))
        return onUp.Get();
    if (constraint == Constraint::Horizontal || constraint == Constraint::Explicit)
        return nullptr;
    return Get(Vector3(0.0f, 1.0f, 0.0f), false);
}

GameObject* UIKeyNavigation::GetDown()
{
    if (RIRITools::GetActive(onDown.Get()))
        return onDown.Get();
    if (constraint == Constraint::Horizontal || constraint == Constraint::Explicit)
        return nullptr;
    return Get(Vector3(0.0f, -1.0f, 0.0f), false);
}

GameObject* UIKeyNavigation::Get(Vector3 myDir, bool horizontal)
{
    RevazErevav::Transform* t = get_transform();
    // Turned into world space because the centres compared with it below are world positions.
    myDir = t->TransformDirection(myDir);
    const Vector3 myCenter = GetCenter(get_gameObject());
    float best = std::numeric_limits<float>::max();
    GameObject* result = nullptr;
    for (int32_t i = 0; list != nullptr && i < list->size; ++i)
    {
        UIKeyNavigation* nav = (*list->buffer)[i];
        if (nav == this || !Object::op_Implicit(nav))
            continue;
        // Only a disabled UIButton rules a control out here; one without a UIButton stays a
        // candidate.
        UIButton* btn = nav->GetComponent<UIButton>();
        if (Object::op_Implicit(btn) && !btn->get_isEnabled())
            continue;
        Vector3 dir = GetCenter(nav->get_gameObject()) - myCenter;
        if (Vector3::Dot(myDir, dir.get_normalized()) < 0.707f)
            continue;
        // Back in local space, so the doubling falls on this control's own axes even when it is
        // rotated. Going right, an offset of (3, 1) scores 9 + 4 = 13 and loses to (3.5, 0) with
        // 12.25, although its plain squared distance is only 10.
        dir = t->InverseTransformDirection(dir);
        if (horizontal)
            dir.y *= 2.0f;
        else
            dir.x *= 2.0f;
        const float mag = dir.get_sqrMagnitude();
        if (mag > best)
            continue;
        result = nav->get_gameObject();
        best = mag;
    }
    return result;
}

void UIKeyNavigation::OnKey(KeyCode key)
{
    if (!RIRITools::GetActive(this))
        return;
    GameObject* go = nullptr;
    switch (key)
    {
    case KeyCode::LeftArrow: go = GetLeft(); break;
    case KeyCode::RightArrow: go = GetRight(); break;
    case KeyCode::UpArrow: go = GetUp(); break;
    case KeyCode::DownArrow: go = GetDown(); break;
    case KeyCode::Tab:
        // Tab tries the four directions until one answers: with Shift left, up, down, right, and
        // without it the reverse, right, down, up, left.
        if (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift))
        {
            go = GetLeft();
            if (go == nullptr)
                go = GetUp();
            if (go == nullptr)
                go = GetDown();
            if (go == nullptr)
                go = GetRight();
        }
        else
        {
            go = GetRight();
            if (go == nullptr)
                go = GetDown();
            if (go == nullptr)
                go = GetUp();
            if (go == nullptr)
                go = GetLeft();
        }
        break;
    default: break;
    }
    if (go != nullptr)
        UICamera::set_selectedObject(go);
}

void UIKeyNavigation::OnClick()
{
    if (RIRITools::GetActive(this) && RIRITools::GetActive(onClick.Get()))
        UICamera::set_selectedObject(onClick.Get());
}

void UIButtonKeys::OnEnable()
{
    const auto upgrade = [](RevazErevav::ObjectRef<GameObject>& link, RevazErevav::ObjectRef<UIButtonKeys>& older) {
        if (!link && older)
        {
            link = older->get_gameObject();
            // Cleared after the move, so a link emptied later is not filled again from the older
            // one at the next enable.
            older = nullptr;
        }
    };
    upgrade(onClick, selectOnClick);
    upgrade(onLeft, selectOnLeft);
    upgrade(onRight, selectOnRight);
    upgrade(onUp, selectOnUp);
    upgrade(onDown, selectOnDown);
    // Called last because the base may select this control at once, and by then its links are in
    // place.
    UIKeyNavigation::OnEnable();
}

SCRIPT_MEMBERS(UIKeyNavigation)
{
    SCRIPT_STATIC_FIELD(list);
    SCRIPT_FIELD(constraint);
    SCRIPT_FIELD(onUp);
    SCRIPT_FIELD(onDown);
    SCRIPT_FIELD(onLeft);
    SCRIPT_FIELD(onRight);
    SCRIPT_FIELD(onClick);
    SCRIPT_FIELD(startsSelected);
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(OnKey).Virtual();
    SCRIPT_METHOD(OnClick).Virtual();
    SCRIPT_METHOD(GetLeft);
    SCRIPT_METHOD(GetRight);
    SCRIPT_METHOD(GetUp);
    SCRIPT_METHOD(GetDown);
    SCRIPT_METHOD(Get);
    SCRIPT_METHOD(GetCenter);
}

SCRIPT_MEMBERS(UIButtonKeys)
{
    SCRIPT_FIELD(selectOnClick);
    SCRIPT_FIELD(selectOnUp);
    SCRIPT_FIELD(selectOnDown);
    SCRIPT_FIELD(selectOnLeft);
    SCRIPT_FIELD(selectOnRight);
    SCRIPT_METHOD(OnEnable).Virtual();
}
