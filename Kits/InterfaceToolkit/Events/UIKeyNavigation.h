// UIKeyNavigation and UIButtonKeys: keyboard and controller navigation between selectable
// controls. On an arrow key or Tab the selected control picks the next one, either the one its
// links name for that direction or the best placed enabled control found by geometry, and makes
// it the selection. UIButtonKeys carries the older links and moves them over when enabled.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

class UIKeyNavigation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIKeyNavigation, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIKeyNavigation")
public:
    // Which directions the geometric search may answer.
    enum class Constraint : int32_t
    {
        None = 0,
        Vertical = 1,
        Horizontal = 2,
        Explicit = 3,
    };

    UIKeyNavigation() = default;

    // The enabled navigation components in the order they were enabled.
    static inline BetterList<UIKeyNavigation*>* list = nullptr;

    Constraint constraint = Constraint::None;
    // Links that win over the search while they are active.
    RevazErevav::ObjectRef<RevazErevav::GameObject> onUp;
    RevazErevav::ObjectRef<RevazErevav::GameObject> onDown;
    RevazErevav::ObjectRef<RevazErevav::GameObject> onLeft;
    RevazErevav::ObjectRef<RevazErevav::GameObject> onRight;
    // Selected when this control is clicked.
    RevazErevav::ObjectRef<RevazErevav::GameObject> onClick;
    // Selected when enabled while nothing active is selected.
    bool startsSelected = false;

    virtual void OnEnable();
    virtual void OnDisable();
    virtual void OnKey(RevazErevav::KeyCode key);
    virtual void OnClick();

    RevazErevav::GameObject* GetLeft();
    RevazErevav::GameObject* GetRight();
    RevazErevav::GameObject* GetUp();
    RevazErevav::GameObject* GetDown();
    // The nearest control within 45 degrees of the direction (local space); the offset across
    // the direction counts twice. Among equal distances the later one of `list` wins.
    RevazErevav::GameObject* Get(RevazErevav::Vector3 myDir, bool horizontal);
    // The middle of the object's widget, else its position.
    static RevazErevav::Vector3 GetCenter(RevazErevav::GameObject* go);
};
SCRIPT_ENUM(UIKeyNavigation::Constraint, kInterfaceToolkitAssemblyName, "", "UIKeyNavigation/Constraint");

class UIButtonKeys : public UIKeyNavigation
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIButtonKeys, UIKeyNavigation, kInterfaceToolkitAssemblyName, "", "UIButtonKeys")
public:
    UIButtonKeys() = default;

    RevazErevav::ObjectRef<UIButtonKeys> selectOnClick;
    RevazErevav::ObjectRef<UIButtonKeys> selectOnUp;
    RevazErevav::ObjectRef<UIButtonKeys> selectOnDown;
    RevazErevav::ObjectRef<UIButtonKeys> selectOnLeft;
    RevazErevav::ObjectRef<UIButtonKeys> selectOnRight;

    // Moves each older link into an empty new one first.
    void OnEnable() override;
};
