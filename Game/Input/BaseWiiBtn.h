// The pointer button's camera and transform, over the button contract's stored properties (plain
// values the hit test does not read).
#pragma once

#include "Game/Framework/UI/MultiBtn.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class BaseWiiBtn : public Corvane::UI::StoredButtonContract
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BaseWiiBtn, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "CvBaseWiiBtn/BaseWiiBtn")
public:
    BaseWiiBtn() = default;
    // Without a camera, the first one on the transform's game object or its parents.
    BaseWiiBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera);

    // The camera while it exists; else looked up again on the object or its parents.
    RevazErevav::Camera* get_camera();
    // A missing camera is ignored.
    void SetCamera(RevazErevav::Camera* camera);
    virtual void UpdateButton() = 0;
    // The Clicked handlers, then the GotClicked handlers with the button and fresh arguments.
    void Click() override;

    RevazErevav::Camera* m_camera = nullptr;

protected:
    // The pointer projected through an enabled camera into the world (x and y), or false.
    bool PointerInWorld(RevazErevav::Vector2& point);
    RevazErevav::Vector2 Centre(RevazErevav::Vector2 offset);
};
}
