// GameplayScenePresenter: the gameplay scene's presenter. So far it holds what the play areas
// read of it: the class-wide instance and the in-cinematic flag, whose changes it tells the
// ShowingCinematic handlers.
#pragma once

#include "Game/Framework/ScenePresenter.h"

namespace Corvane::Speck
{
class GameplayScenePresenter : public ScenePresenter
{
    SCRIPT_CLASS(GameplayScenePresenter, ScenePresenter, kGameAssemblyName, "Corvane.Speck", "GameplayScenePresenter")
public:
    static GameplayScenePresenter* get_instance() { return instance; }
    static void set_instance(GameplayScenePresenter* value) { instance = value; }

    bool get_inCinematic() const { return m_inCinematic; }
    // A different value is stored, then every handler hears it; the same value changes nothing.
    void set_inCinematic(bool value);
    // Handlers take the new flag: (const CvCallback&, bool).
    void add_ShowingCinematic(CvCallback* handler) { ShowingCinematic.push_back(handler); }
    void remove_ShowingCinematic(CvCallback* handler) { RemoveLastSame(ShowingCinematic, handler); }

    bool m_inCinematic = false;
    CvCallbackList ShowingCinematic;
    static inline GameplayScenePresenter* instance = nullptr;
};
}
