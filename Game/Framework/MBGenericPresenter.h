// The base of the generic presenters: a type-erased model and view (ModelType, ViewType) and the
// GoWith of a model of the right class.
//
// Generic presenters keep plain script references; PresenterTypes<Base, M, V> gives a concrete
// presenter its classes and typed accessors.
#pragma once

#include "Game/Framework/GenericPresenter.h"
#include "Game/Framework/MBPresenter.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/View.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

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
