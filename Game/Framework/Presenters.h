// The model-view-presenter bases every screen, panel, HUD and window is built on: the
// contracts (Model, Presenter, View, Binding, GenericPresenter, HasPanelView, ViewPlacement,
// GenericObjectPlacement), the presenter component MBPresenter with its binding life cycle, the
// view component MBView (and PanelViewBase, a view over its object's panel), and the generic
// presenters that find or create their views.
//
// Generic presenters are type-erased: a presenter answers its model and view classes
// (ModelType, ViewType) and keeps plain script references; PresenterTypes<Base, M, V> gives a
// concrete presenter those classes and typed accessors.
#pragma once

#include "Game/Framework/FrameworkSupport.h"

namespace Corvane::UI
{
struct UIPnl;
}

namespace Corvane::App
{
enum class LayerSource : int32_t
{
    NONE = 0,
    SELF = 1,
    PARENT = 2
};
}
SCRIPT_ENUM(Corvane::App::LayerSource, kGameAssemblyName, "Corvane.App", "LayerSource");

struct Model
{
    SCRIPT_VIRTUAL_INTERFACE(Model, kGameAssemblyName, "", "Model")
public:
    virtual ~Model() = default;
};

struct Binding
{
    SCRIPT_VIRTUAL_INTERFACE(Binding, kGameAssemblyName, "", "Binding")
public:
    virtual ~Binding() = default;
    virtual void Unbind() = 0;
    virtual bool get_isBound() = 0;
};

struct Presenter
{
    SCRIPT_VIRTUAL_INTERFACE(Presenter, kGameAssemblyName, "", "Presenter")
public:
    virtual ~Presenter() = default;
    virtual void Reset() = 0;
    virtual void Bind() = 0;
    virtual void Go() = 0;
    virtual void ResetBindGo() = 0;
    virtual void Unbind() = 0;
    virtual Binding* get_binding() = 0;
    virtual bool get_isBound() = 0;
};

struct View
{
    SCRIPT_VIRTUAL_INTERFACE(View, kGameAssemblyName, "", "View")
public:
    virtual ~View() = default;
    virtual Presenter* get_Presenter() = 0;
    virtual void Reset() = 0;
    virtual void Release() = 0;
    // The view's presenter when it is a T, else null.
    template <class T>
    T* GetPresenter()
    {
        Presenter* presenter = get_Presenter();
        return presenter != nullptr ? FrameworkViewAs<T>(FrameworkObjectOf(presenter)) : nullptr;
    }
};

struct HasPanelView : virtual View
{
    SCRIPT_VIRTUAL_INTERFACE(HasPanelView, kGameAssemblyName, "", "HasPanelView")
public:
    virtual Corvane::UI::UIPnl* get_panel() = 0;
};

struct GenericPresenter : virtual Presenter
{
    SCRIPT_VIRTUAL_INTERFACE(GenericPresenter, kGameAssemblyName, "", "GenericPresenter")
public:
    virtual ScriptObject* get_Model() = 0;
    virtual void set_Model(ScriptObject* model) = 0;
    virtual ScriptObject* get_View() = 0;
    virtual void set_View(ScriptObject* view) = 0;
    virtual void GoWithModel(ScriptObject* model) = 0;
};

struct ViewPlacement
{
    SCRIPT_VIRTUAL_INTERFACE(ViewPlacement, kGameAssemblyName, "", "ViewPlacement")
public:
    virtual ~ViewPlacement() = default;
    virtual View* get_view() = 0;
    virtual void EnsureCreated() = 0;
    virtual void Delete() = 0;
};

struct GenericObjectPlacement
{
    SCRIPT_VIRTUAL_INTERFACE(GenericObjectPlacement, kGameAssemblyName, "", "GenericObjectPlacement")
public:
    virtual ~GenericObjectPlacement() = default;
    virtual ScriptObject* get_ManagedObject() = 0;
    virtual void EnsureCreated() = 0;
    virtual void Delete() = 0;
};

class SafeBinding : public ScriptObject, public virtual Binding
{
    SCRIPT_CLASS(SafeBinding, ScriptObject, kGameAssemblyName, "", "SafeBinding")
public:
    void BindTo(Presenter* p);
    void Unbind() override;
    void Invalidate();
    bool get_isBound() override;

    bool m_notAComponent = false;
    RevazErevav::GameObject* m_gameObject = nullptr;
    Presenter* m_presenter = nullptr;

private:
    bool PresenterGone();
};

class MBPresenter : public RevazErevav::ScriptBehaviour, public virtual Presenter
{
    SCRIPT_CLASS(MBPresenter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MBPresenter")
public:
    void Bind() override;
    void ResetBindGo() override;
    void Unbind() override;
    Binding* get_binding() override;
    bool get_isBound() override { return isBound; }
    void Reset() override {}
    virtual void ReleaseView() {}
    virtual void GoWith(ScriptObject* /*model*/) {}
    virtual void Hide(bool hide);
    void Go() override {}
    virtual void DoBind() {}
    virtual void DoUnbind() {}
    virtual void OnDestroy() { static_cast<Presenter*>(this)->Unbind(); }

    // A condition (bool(const CvCallback&)) true while the presenter's game object exists.
    CvCallback* IsNotDestroyedCheck();
    void AddSubpresenterBinding(std::initializer_list<Presenter*> subs);
    ScriptVector<Binding*>* GetSubpresenterBindings(bool create);
    void UnbindAllSubpresenters();

    ScriptVector<Binding*> m_subpresenterBindings;
    bool m_hasSubpresenterBindings = false;
    SafeBinding* m_binding = nullptr;
    bool isBound = false;

private:
    SafeBinding* get_safeBinding();
};

class MBView : public RevazErevav::ScriptBehaviour, public virtual View
{
    SCRIPT_CLASS(MBView, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MBView")
public:
    Presenter* get_Presenter() override;
    virtual bool get_PresenterIsParent() { return false; }
    void Reset() override {}
    void Release() override;
    void SetPresenter(Presenter* p) { m_presenter = p; }

    Presenter* m_presenter = nullptr;
};

class ViewBase : public ScriptObject, public virtual View
{
    SCRIPT_CLASS(ViewBase, ScriptObject, kGameAssemblyName, "", "ViewBase")
public:
    Presenter* get_Presenter() override { return m_Presenter; }
    void Reset() override {}
    void Release() override {}

    Presenter* m_Presenter = nullptr;
};

class EmptyView : public MBView
{
    SCRIPT_CLASS(EmptyView, MBView, kGameAssemblyName, "", "EmptyView")
};

// A view whose panel is the first one on its own game object, found on first read (and
// searched again while there is none).
class PanelViewBase : public MBView, public virtual HasPanelView
{
    SCRIPT_CLASS(PanelViewBase, MBView, kGameAssemblyName, "", "PanelViewBase")
public:
    Corvane::UI::UIPnl* get_panel() override;

    Corvane::UI::UIPnl* m_panel = nullptr;
};

class DefaultModel : public RevazErevav::ScriptBehaviour, public virtual Model
{
    SCRIPT_CLASS(DefaultModel, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DefaultModel")
};

class NoModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS(NoModel, ScriptObject, kGameAssemblyName, "", "NoModel")
public:
    static NoModel* get_INSTANCE();
    static inline NoModel* INSTANCE = nullptr;
};

class MBGenericPresenter : public MBPresenter, public virtual GenericPresenter
{
    SCRIPT_CLASS(MBGenericPresenter, MBPresenter, kGameAssemblyName, "", "MBGenericPresenter")
public:
    // The classes (or interfaces) of the presented model and the view.
    virtual const ScriptClass* ModelType() const { return ScriptClassOf<Model>(); }
    virtual const ScriptClass* ViewType() const { return ScriptClassOf<View>(); }

    ScriptObject* get_View() override;
    void set_View(ScriptObject* view) override { m_view = view; }
    ScriptObject* get_Model() override { return m_model; }
    void set_Model(ScriptObject* model) override { m_model = model; }
    // GoWith over the model type: Reset, Model = model, Bind, Go.
    void GoWithModel(ScriptObject* model) override;
    virtual ScriptObject* CreateView() = 0;

    void Reset() override;
    void ReleaseView() override { m_view = nullptr; }
    // A model of another class goes on as no model.
    void GoWith(ScriptObject* model) override;
    void Go() override;
    void DoUnbind() override {}

    bool HasView() const { return m_view != nullptr; }
    bool get_hasView() const { return m_view != nullptr; }
    bool get_hasModel() { return get_Model() != nullptr; }

    ScriptObject* m_model = nullptr;
    ScriptObject* m_view = nullptr;

private:
    void Init();
};

class MBGenericViewComponentPresenter : public MBGenericPresenter
{
    SCRIPT_CLASS(MBGenericViewComponentPresenter, MBGenericPresenter, kGameAssemblyName, "",
                 "MBGenericViewComponentPresenter")
public:
    Corvane::App::LayerSource get_forceLayerTo() const { return m_forceLayerTo; }
    void set_forceLayerTo(Corvane::App::LayerSource value) { m_forceLayerTo = value; }
    ScriptObject* CreateView() override;
    void ReleaseView() override;
    virtual bool get_ViewIsChildComponent() { return false; }

    Corvane::App::LayerSource m_forceLayerTo = Corvane::App::LayerSource::NONE;
    ViewPlacement* m_viewPlacement = nullptr;
};

class MBGenericViewCreatorPresenter : public MBGenericPresenter
{
    SCRIPT_CLASS(MBGenericViewCreatorPresenter, MBGenericPresenter, kGameAssemblyName, "",
                 "MBGenericViewCreatorPresenter")
public:
    RevazErevav::Component* get_ViewPrefab() { return m_viewPrefab; }
    void set_ViewPrefab(RevazErevav::Component* value) { m_viewPrefab = value; }
    void Reset() override;
    void DoUnbind() override;
    ScriptObject* CreateView() override;
    virtual void DestroyView();

    RevazErevav::Component* m_viewPrefab = nullptr;
};

class MBGenericViewPlacementPresenter : public MBGenericPresenter
{
    SCRIPT_CLASS(MBGenericViewPlacementPresenter, MBGenericPresenter, kGameAssemblyName, "",
                 "MBGenericViewPlacementPresenter")
public:
    // The class of the placement component looked for on the presenter's game object.
    virtual const ScriptClass* ViewPlacementType() const { return ScriptClassOf<GenericObjectPlacement>(); }
    GenericObjectPlacement* get_viewPlacement();
    ScriptObject* CreateView() override;
    void DoUnbind() override;
    void ReleaseView() override;

    RevazErevav::Component* m_viewPlacement = nullptr;
};

class MBGenericViewCreator : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MBGenericViewCreator, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MBGenericViewCreator")
public:
    virtual const ScriptClass* ViewType() const { return ScriptClassOf<View>(); }
    RevazErevav::Component* CreateView();

    RevazErevav::Component* m_viewPrefab = nullptr;
};

// Gives a generic presenter its model and view classes and typed accessors.
template <class Base, class M, class V>
class PresenterTypes : public Base
{
    SCRIPT_CLASS_HELPER(PresenterTypes, Base)
public:
    const ScriptClass* ModelType() const override { return ScriptClassOf<M>(); }
    const ScriptClass* ViewType() const override { return ScriptClassOf<V>(); }
    V* TypedView() { return FrameworkViewAs<V>(this->get_View()); }
    M* TypedModel() { return FrameworkViewAs<M>(this->get_Model()); }
};

namespace PresenterSupport
{
// A view or model reference seen as a component (null for plain objects).
RevazErevav::Component* AsComponent(ScriptObject* object);
}
