/*
 * Repeats the C++ inheritance of the modal window interfaces in their script metadata: both views
 * declare View, the window presenter Presenter and the manager model Model.
 */
#include "Game/Framework/ModalWindowFaces.h"

#include "Game/Framework/Model.h"
#include "Game/Framework/Presenter.h"
#include "Game/Framework/View.h"

using Corvane::UI::ModalWindowView;

SCRIPT_MEMBERS(Corvane::UI::ModalWindowView)
{
    builder.Interface<View>();
}

SCRIPT_MEMBERS(Corvane::UI::ModalWindowPresenter)
{
    builder.Interface<Presenter>();
}

SCRIPT_MEMBERS(Corvane::UI::ModalWindowManagerModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(Corvane::UI::ModalWindowManagerView)
{
    builder.Interface<View>();
}
