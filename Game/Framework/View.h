// A view: the component a presenter drives, and the presenter that drives it.
#pragma once

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/Presenter.h"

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
