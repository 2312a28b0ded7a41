// The hero's portrait for menus: a live copy of his current form's animation prefab placed in the
// view's frame on the presenter's layer, playing the model's clips one after another, with his
// form's name beneath.
#pragma once

#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Interface/TobbinPortraitModel.h"
#include "Game/Interface/TobbinPortraitView.h"

namespace Corvane::Speck
{
class CvAnim;

class TobbinPortraitPresenter
    : public PresenterTypes<MBGenericViewComponentPresenter, TobbinPortraitModel, TobbinPortraitView>
{
    SCRIPT_CLASS(TobbinPortraitPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck",
                 "TobbinPortraitPresenter")
public:
    void Go() override;
    void DisplayName();
    // The figure replaced by a fresh copy of the hero's animation prefab.
    void DisplayTobbin();
    void DestroyExistingTobbin();
    // The next clip of the model once the current one has run its length; a clip the figure lacks
    // is skipped on the next frame.
    void Update();

    CvAnim* get_tobbinAnimation() const { return m_tobbinAnimation; }
    void set_tobbinAnimation(CvAnim* value) { m_tobbinAnimation = value; }

    float m_elapsedTime = 0.0f;
    float m_animTime = 0.0f;
    int32_t m_animIndex = 0;
    CvAnim* m_tobbinAnimation = nullptr;
};
}
