/*
 * Runs the presenter life cycle: Reset obtains a view, Bind calls DoBind and points a SafeBinding
 * at the presenter, Go activates the view, and Unbind undoes the binding and releases the view.
 * The view is made lazily by the subclass's CreateView, from a placement, a component search or a
 * prefab copy, and is shared by these steps through m_view. A presenter also holds the bindings of
 * its subpresenters, so unbinding it passes down the tree. Each SafeBinding checks that the
 * presenter's game object is alive before calling it.
 */
#include "Game/Framework/Presenters.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/UI/Panels.h"

using RevazErevav::Component;
using RevazErevav::GameObject;

namespace PresenterSupport
{
Component* AsComponent(ScriptObject* object)
{
    return ScriptViewAs<Component>(object);
}
}

void SafeBinding::BindTo(Presenter* p)
{
    m_presenter = p;
    // The game object is captured now because it is what later tells whether the presenter was
    // destroyed. A presenter that is a plain object has no such lifetime and never counts as gone.
    if (Component* component = PresenterSupport::AsComponent(FrameworkObjectOf(p)))
    {
        m_notAComponent = false;
        m_gameObject = component->get_gameObject();
    }
    else
        m_notAComponent = true;
}

bool SafeBinding::PresenterGone()
{
    return !m_notAComponent && !Framework::IsAlive(m_gameObject);
}

void SafeBinding::Unbind()
{
    // A binding can outlive its presenter, so liveness is tested before the call.
    if (!PresenterGone() && m_presenter != nullptr)
        m_presenter->Unbind();
    // MBPresenter::Unbind already invalidates its binding, but returns early when not bound, and a
    // destroyed presenter is not called at all; this clears the references in those cases too.
    Invalidate();
}

void SafeBinding::Invalidate()
{
    m_notAComponent = false;
    m_gameObject = nullptr;
    m_presenter = nullptr;
}

bool SafeBinding::get_isBound()
{
    if (m_presenter == nullptr || PresenterGone())
        return false;
    return m_presenter->get_isBound();
}

SafeBinding* MBPresenter::get_safeBinding()
{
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
    // A second Bind is ignored until Unbind, so DoBind does not run twice in a row.
    if (self->get_isBound())
        return;
    // If DoBind throws, isBound stays false and Bind can be tried again.
    DoBind();
    get_safeBinding()->BindTo(self);
    isBound = true;
}

void MBPresenter::Unbind()
{
    if (!isBound)
        return;
    // DoUnbind runs while the subpresenters are still bound. The flag is cleared before they
    // unbind, so a call back into this method from one of them returns at once.
    DoUnbind();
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
    // The check captures the game object instead of the presenter, so it can still be asked after
    // this component is destroyed.
    return CvCallback::Make(
        +[](const CvCallback& check) {
            return Framework::IsAlive(static_cast<GameObject*>(check.captured));
        },
        nullptr, get_gameObject());
}

void MBPresenter::AddSubpresenterBinding(std::initializer_list<Presenter*> subs)
{
    // An empty list leaves the flag unset, so GetSubpresenterBindings(false) still answers null.
    if (subs.size() == 0)
        return;
    m_hasSubpresenterBindings = true;
    for (Presenter* sub : subs)
        if (sub != nullptr)
            m_subpresenterBindings.push_back(sub->get_binding());
}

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
    // Bindings are undone last in, first out: added as A, B, C, they unbind as C, B, A. Each is
    // popped before its call, so a nested call does not repeat it, and one added meanwhile is
    // drained too.
    while (!m_subpresenterBindings.empty())
    {
        Binding* binding = m_subpresenterBindings.back();
        m_subpresenterBindings.pop_back();
        if (binding != nullptr)
            binding->Unbind();
    }
}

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
    // The first component that is a presenter wins and is remembered; a failed search is not, so
    // the next read looks again.
    for (int32_t i = 0; i < components->GetLength(); ++i)
        if (Presenter* presenter = FrameworkInterfaceOf<Presenter>((*components)[i]))
        {
            m_presenter = presenter;
            return presenter;
        }
    return nullptr;
}

void MBView::Release()
{
    // The object is switched off, not destroyed, so it can be activated again.
    get_gameObject()->SetActive(false);
}

Corvane::UI::UIPnl* PanelViewBase::get_panel()
{
    if (m_panel == nullptr)
        m_panel = FrameworkInterfaceOf<Corvane::UI::UIPnl>(
            CvUtils::GetComponent(this, ScriptClassOf<Corvane::UI::UIPnl>()));
    return m_panel;
}

NoModel* NoModel::get_INSTANCE()
{
    if (INSTANCE == nullptr)
        INSTANCE = ScriptNew<NoModel>();
    return INSTANCE;
}

ScriptObject* MBGenericPresenter::get_View()
{
    // Reading the view can create it; code that must not do so reads m_view directly.
    if (m_view == nullptr)
        Init();
    return m_view;
}

void MBGenericPresenter::Init()
{
    if (m_view != nullptr)
        return;
    // After a failure m_view stays null, so the next Init tries, and warns, again.
    m_view = CreateView();
    if (m_view == nullptr)
        Framework::LogWarning(Framework::TimePrefix() + "[" + Framework::Utf8(get_gameObject()->get_name()) + "] " +
                              Framework::TypeNameOf(this) + "::Init failed to create view!");
}

void MBGenericPresenter::Reset()
{
    Init();
    if (View* view = FrameworkInterfaceOf<View>(m_view))
        view->Reset();
}

void MBGenericPresenter::GoWithModel(ScriptObject* model)
{
    Presenter* self = static_cast<MBPresenter*>(this);
    self->Reset();
    // The model changes between Reset and Bind, so DoBind already sees the new one.
    set_Model(model);
    self->Bind();
    self->Go();
}

void MBGenericPresenter::GoWith(ScriptObject* model)
{
    // A model of the wrong class is replaced by null, and the full reset, bind and go still runs.
    GoWithModel(ScriptRuntime::ObjectIsInstanceOf(model, ModelType()) ? model : nullptr);
}

void MBGenericPresenter::Go()
{
    // Tested on the field because get_View would create a missing view; Go shows only what Reset
    // or an earlier read made.
    if (m_view == nullptr)
        return;
    if (Component* view = PresenterSupport::AsComponent(get_View()))
    {
        GameObject* gameObject = view->get_gameObject();
        if (!gameObject->get_activeSelf())
            gameObject->SetActive(true);
    }
}

ScriptObject* MBGenericViewComponentPresenter::CreateView()
{
    if (m_viewPlacement == nullptr)
        m_viewPlacement = FrameworkInterfaceOf<ViewPlacement>(CvUtils::GetComponent(this, ScriptClassOf<ViewPlacement>()));
    ScriptObject* candidate = nullptr;
    // A placement excludes the component search: if it gives no view, the presenter's own object
    // and children are not tried.
    if (m_viewPlacement != nullptr)
        candidate = FrameworkObjectOf(m_viewPlacement->get_view());
    else
    {
        candidate = CvUtils::GetComponent(this, ViewType());
        if (candidate == nullptr && get_ViewIsChildComponent())
            candidate = CvUtils::GetComponentInChildren(get_transform(), ViewType());
    }
    // A placement can hand over an object of another class, which is dropped here.
    ScriptObject* result = ScriptRuntime::ObjectIsInstanceOf(candidate, ViewType()) ? candidate : nullptr;
    if (result == nullptr)
        Framework::LogWarning(Framework::TimePrefix() + "[" + Framework::Utf8(CvUtils::FullName(this)) + "] " +
                              Framework::TypeNameOf(this) +
                              "::CreateView unable to create a view of any type. Is view placement component missing?");
    // SELF gives the view's hierarchy the presenter's layer: with the presenter on 5, the view
    // goes to 5. PARENT gives the presenter's own hierarchy its parent's layer, even when no view
    // was found, and changes nothing without a parent.
    switch (m_forceLayerTo)
    {
    case Corvane::App::LayerSource::SELF:
        if (Component* view = PresenterSupport::AsComponent(result))
            CvUtils::SetLayerRecursively(view->get_gameObject(), get_gameObject()->get_layer(), true);
        break;
    case Corvane::App::LayerSource::PARENT:
        if (RevazErevav::Transform* parent = get_transform()->get_parent())
            CvUtils::SetLayerRecursively(get_gameObject(), parent->get_gameObject()->get_layer(), true);
        break;
    case Corvane::App::LayerSource::NONE:
        break;
    }
    return result;
}

void MBGenericViewComponentPresenter::ReleaseView()
{
    MBGenericPresenter::ReleaseView();
    // Uses the placement CreateView found, without searching for one.
    if (m_viewPlacement != nullptr)
        m_viewPlacement->Delete();
}

namespace
{
Component* InstantiateViewUnder(Component* prefab, const ScriptClass* viewType, RevazErevav::Transform* parent)
{
    if (prefab == nullptr)
        return nullptr;
    auto* copy = ScriptViewAs<GameObject>(RevazErevav::Object::Instantiate(prefab->get_gameObject()));
    if (copy == nullptr)
        return nullptr;
    Component* view = CvUtils::GetComponent(copy, viewType);
    if (view == nullptr)
        return nullptr;
    view->get_transform()->set_parent(parent);
    // Zeroed after parenting, so the position is measured from the new parent.
    view->get_transform()->set_localPosition(RevazErevav::Vector3::get_zero());
    return view;
}
}

ScriptObject* MBGenericViewCreatorPresenter::CreateView()
{
    return InstantiateViewUnder(m_viewPrefab, ViewType(), get_transform());
}

void MBGenericViewCreatorPresenter::DestroyView()
{
    if (m_view == nullptr)
        return;
    // Destroyed at once, so Reset does not leave the old view beside its replacement. A view that
    // is not a component is merely forgotten.
    if (Component* view = PresenterSupport::AsComponent(m_view))
        RevazErevav::Object::DestroyImmediate(view->get_gameObject());
    m_view = nullptr;
}

void MBGenericViewCreatorPresenter::Reset()
{
    // Unlike the base Reset, this makes a fresh copy each time, so references to the earlier view
    // must not be kept.
    DestroyView();
    m_view = CreateView();
}

void MBGenericViewCreatorPresenter::DoUnbind()
{
    // The base step then runs with m_view null; calling get_View there would make a new copy.
    DestroyView();
    MBGenericPresenter::DoUnbind();
}

GenericObjectPlacement* MBGenericViewPlacementPresenter::get_viewPlacement()
{
    if (m_viewPlacement == nullptr)
        m_viewPlacement = CvUtils::GetComponent(this, ViewPlacementType());
    return FrameworkInterfaceOf<GenericObjectPlacement>(m_viewPlacement);
}

ScriptObject* MBGenericViewPlacementPresenter::CreateView()
{
    GenericObjectPlacement* placement = get_viewPlacement();
    // A prefab placement makes its object during this call if it holds none.
    return placement != nullptr ? placement->get_ManagedObject() : nullptr;
}

void MBGenericViewPlacementPresenter::ReleaseView()
{
    MBGenericPresenter::ReleaseView();
    if (GenericObjectPlacement* placement = get_viewPlacement())
        placement->Delete();
}

void MBGenericViewPlacementPresenter::DoUnbind()
{
    // MBPresenter::Unbind releases the view again after this. A prefab placement has forgotten its
    // object by then, so its second Delete does nothing.
    ReleaseView();
    MBGenericPresenter::DoUnbind();
}

Component* MBGenericViewCreator::CreateView()
{
    // Nothing is stored, so each call makes another copy for the caller to keep.
    return InstantiateViewUnder(m_viewPrefab, ViewType(), get_transform());
}

SCRIPT_MEMBERS(Model)
{
}

SCRIPT_MEMBERS(Binding)
{
}

SCRIPT_MEMBERS(Presenter)
{
}

SCRIPT_MEMBERS(View)
{
}

SCRIPT_MEMBERS(HasPanelView)
{
    builder.Interface<View>();
}

SCRIPT_MEMBERS(GenericPresenter)
{
    builder.Interface<Presenter>();
}

SCRIPT_MEMBERS(ViewPlacement)
{
}

SCRIPT_MEMBERS(GenericObjectPlacement)
{
}

SCRIPT_MEMBERS(SafeBinding)
{
    builder.Interface<Binding>();
    SCRIPT_FIELD(m_notAComponent).Private();
    SCRIPT_FIELD(m_gameObject).Private().NotSerialized();
}

SCRIPT_MEMBERS(MBPresenter)
{
    builder.Abstract();
    builder.Interface<Presenter>();
    // Not serialized, so a loaded presenter does not come back marked as bound.
    SCRIPT_FIELD(isBound).NotSerialized();
    SCRIPT_METHOD(OnDestroy);
}

SCRIPT_MEMBERS(MBView)
{
    builder.Interface<View>();
}

SCRIPT_MEMBERS(ViewBase)
{
    builder.Interface<View>();
}

SCRIPT_MEMBERS(EmptyView)
{
}

SCRIPT_MEMBERS(PanelViewBase)
{
    builder.Interface<HasPanelView>();
}

SCRIPT_MEMBERS(DefaultModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(NoModel)
{
    builder.Interface<Model>();
    SCRIPT_STATIC_FIELD(INSTANCE);
}

SCRIPT_MEMBERS(MBGenericPresenter)
{
    builder.Abstract();
    builder.Interface<GenericPresenter>();
}

SCRIPT_MEMBERS(MBGenericViewComponentPresenter)
{
    builder.Abstract();
    SCRIPT_FIELD(m_forceLayerTo);
}

SCRIPT_MEMBERS(MBGenericViewCreatorPresenter)
{
    builder.Abstract();
    SCRIPT_FIELD(m_viewPrefab);
}

SCRIPT_MEMBERS(MBGenericViewPlacementPresenter)
{
    builder.Abstract();
    // A placement assigned in serialized data is used as it is; the search runs only when this is
    // null.
    SCRIPT_FIELD(m_viewPlacement);
}

SCRIPT_MEMBERS(MBGenericViewCreator)
{
    SCRIPT_FIELD(m_viewPrefab);
}
