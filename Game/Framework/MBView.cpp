/*
 * Finds the view's presenter on demand among the components of its own game object, or of its
 * parent's when the subclass says so, and remembers it.
 */
#include "Game/Framework/MBView.h"

#include "Game/Framework/FrameworkCasts.h"

using RevazErevav::Component;
using RevazErevav::GameObject;

Presenter* MBView::get_Presenter()
{
    if (m_presenter != nullptr)
        return m_presenter;
    GameObject* examined = get_gameObject();
    if (get_PresenterIsParent())
    {
        // Without a parent there is nowhere to look: no presenter.
        RevazErevav::Transform* parent = get_transform()->get_parent();
        if (parent == nullptr)
            return nullptr;
        examined = parent->get_gameObject();
    }
    ScriptArrayOf<Component*>* components = examined->GetComponents(ScriptSystemTypeOf<Component>());
    // The first component that is a Presenter wins, so component order matters when there are
    // several.
    for (int32_t i = 0; i < components->GetLength(); ++i)
        if (Presenter* presenter = FrameworkInterfaceOf<Presenter>((*components)[i]))
        {
            m_presenter = presenter;
            return presenter;
        }
    // A miss is not remembered, so a presenter added later is found by the next call.
    return nullptr;
}

void MBView::Release()
{
    // Only deactivates the object; it is not destroyed and can be shown again.
    get_gameObject()->SetActive(false);
}

SCRIPT_MEMBERS(MBView)
{
    builder.Interface<View>();
}
