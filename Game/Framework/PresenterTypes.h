// PresenterTypes gives a generic presenter its model and view classes and typed accessors.
#pragma once

#include "Game/Framework/FrameworkCasts.h"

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
