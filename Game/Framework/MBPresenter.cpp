/*
 * Carries a presenter through bind and unbind. Bind and Unbind are guarded by isBound, so repeated
 * calls do nothing, and destroying the component unbinds it. Subpresenters are held only through
 * their bindings and are unbound with their owner.
 */
#include "Game/Framework/MBPresenter.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/ScriptVector.h"

using RevazErevav::GameObject;

SafeBinding* MBPresenter::get_safeBinding()
{
    // Made on first use, so a binding can be handed out before the presenter is bound.
    if (m_binding == nullptr)
        m_binding = ScriptNew<SafeBinding>();
    return m_binding;
}

Binding* MBPresenter::get_binding()
{
    return get_safeBinding();
}

void MBPresenter::Bind()
{
    Presenter* self = this;
    if (self->get_isBound())
        return;
    // Runs while isBound is still false, so an Unbind called from inside DoBind does nothing.
    DoBind();
    get_safeBinding()->BindTo(self);
    isBound = true;
}

void MBPresenter::Unbind()
{
    if (!isBound)
        return;
    // Comes first, while the view and the subpresenters are still in place for the subclass to
    // detach from.
    DoUnbind();
    // Cleared before the steps below, so that an Unbind coming back through a binding or a
    // subpresenter returns at once.
    isBound = false;
    get_safeBinding()->Invalidate();
    UnbindAllSubpresenters();
    ReleaseView();
}

void MBPresenter::ResetBindGo()
{
    Presenter* self = this;
    self->Reset();
    self->Bind();
    self->Go();
}

void MBPresenter::Hide(bool hide)
{
    get_gameObject()->SetActive(!hide);
}

CvCallback* MBPresenter::IsNotDestroyedCheck()
{
    // Captures the game object, not the presenter, so the check does not touch the presenter when
    // it is run.
    return CvCallback::Make(
        +[](const CvCallback& check) {
            return Framework::IsAlive(static_cast<GameObject*>(check.captured));
        },
        nullptr, get_gameObject());
}

void MBPresenter::AddSubpresenterBinding(std::initializer_list<Presenter*> subs)
{
    if (subs.size() == 0)
        return;
    // Set even if each given presenter is null; the list may then be empty.
    m_hasSubpresenterBindings = true;
    for (Presenter* sub : subs)
        if (sub != nullptr)
            m_subpresenterBindings.push_back(sub->get_binding());
}

// Null means that no subpresenter was ever added and none is asked for; with create, the caller
// gets the live list, not a copy.
ScriptVector<Binding*>* MBPresenter::GetSubpresenterBindings(bool create)
{
    if (!m_hasSubpresenterBindings && !create)
        return nullptr;
    m_hasSubpresenterBindings = true;
    return &m_subpresenterBindings;
}

void MBPresenter::UnbindAllSubpresenters()
{
    if (!m_hasSubpresenterBindings)
        return;
    while (!m_subpresenterBindings.empty())
    {
        Binding* binding = m_subpresenterBindings.back();
        // Taken off before it is unbound, last added first, so the loop holds no position in the
        // list that a nested change could upset.
        m_subpresenterBindings.pop_back();
        if (binding != nullptr)
            binding->Unbind();
    }
}

SCRIPT_MEMBERS(MBPresenter)
{
    builder.Abstract();
    builder.Interface<Presenter>();
    SCRIPT_FIELD(isBound).NotSerialized();
    SCRIPT_METHOD(OnDestroy);
}
