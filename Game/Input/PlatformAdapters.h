// The adapters that fit the shared scenes to the phone and tablet build: objects of other
// platforms go, pieces move for the touch screen, and the gameplay camera keeps a 16:9 picture.
// Components whose work belongs to other platforms are here empty, so the scenes find their
// classes.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

// Removes its game object on the phone.
class DestroyIfMobile : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyIfMobile, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DestroyIfMobile")
public:
    void Awake();
};

// Removes its game object anywhere but on the console.
class DestroyIfNotWiiU : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyIfNotWiiU, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DestroyIfNotWiiU")
public:
    void Awake();
};

class DestroyIfWiiU : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyIfWiiU, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DestroyIfWiiU")
};

class DestroyIfNotDroidOrIos : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyIfNotDroidOrIos, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DestroyIfNotDroidOrIos")
};

// Moves its object to the mobile position (when there is one), then removes itself.
class RepositionIfMobile : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RepositionIfMobile, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "RepositionIfMobile")
public:
    void Awake();

    RevazErevav::Transform* m_mobilePosition = nullptr;
};

class CCameraRegister : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CCameraRegister, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CCameraRegister")
public:
    RevazErevav::Camera* m_gamepadCamera = nullptr;
};

class CDisplayController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CDisplayController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CDisplayController")
public:
    RevazErevav::Camera* m_TVOutput = nullptr;
    RevazErevav::Camera* m_DRCOutput = nullptr;
    RevazErevav::GameObject* m_DisplayPrefab = nullptr;
    RevazErevav::GameObject* m_DisplayPrefabDRC = nullptr;
    RevazErevav::GameObject* m_DisplayTVOnly = nullptr;
    ScriptArrayOf<RevazErevav::Camera*>* m_Cams = nullptr;
};

class CShowWithSpecificCamMode : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CShowWithSpecificCamMode, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "CShowWithSpecificCamMode")
public:
    RevazErevav::GameObject* m_DisplayChildObj = nullptr;
};

class CDRCToggleButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CDRCToggleButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CDRCToggleButton")
};

class CHomeButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CHomeButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CHomeButton")
};

namespace Corvane::Speck
{
// Gives the sprite on its object the mobile size (each side rounded, halves away from zero).
class ResizeWidgetIfMobile : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ResizeWidgetIfMobile, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ResizeWidgetIfMobile")
public:
    void Start();

    RevazErevav::Vector2 m_newSize;
};

class ResizeWidgetIfWiiU : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ResizeWidgetIfWiiU, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ResizeWidgetIfWiiU")
public:
    RevazErevav::Vector2 m_newSize;
};

class CDisplayButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CDisplayButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CDisplayButton")
};

class GameplayGamepadController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GameplayGamepadController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "GameplayGamepadController")
public:
    RevazErevav::Component* m_hudPresenter = nullptr;
    RevazErevav::Component* m_itemPresenter = nullptr;
    RevazErevav::GameObject* m_logo = nullptr;
};

// Keeps the gameplay camera's picture at 16:9: bars above and below on taller screens, at the
// sides on wider ones; again on focus changes and whenever the gameplay scene loads.
class ForceAspectRatio : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ForceAspectRatio, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ForceAspectRatio")
public:
    static constexpr float _desiredAspectRatio = 16.0f / 9.0f;

    void Awake();
    void Start();
    void OnApplicationFocus(bool focus);
    void OnLevelWasLoaded(int32_t level);
    // The viewport for a screen of width by height pixels.
    static RevazErevav::Rect LetterboxRect(int32_t width, int32_t height);

private:
    void ApplyAspect();

    RevazErevav::Camera* m_cachedCamera = nullptr;
};
}
