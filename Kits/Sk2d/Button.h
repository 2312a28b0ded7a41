// sk2dButton: a clickable sprite. A press that hits the object's collider first (nothing in front)
// runs a press sequence as a coroutine: scale up, down sprite and sound, events while the pointer
// stays on; sliding off and on toggles the looks; releasing on it sends the target its message and
// raises the pressed events. Over the sprites, the script side's input, physics rays and audio.
#pragma once

#include "Kits/Sk2d/Sprite.h"
#include "ScriptEngine/Audio.h"

class sk2dButton;

class ButtonHandlerDelegate : public ScriptDelegateOf<void(sk2dButton*)>
{
    SCRIPT_CLASS(ButtonHandlerDelegate, System::MulticastDelegate, kSk2dAssemblyName, "", "sk2dButton/ButtonHandlerDelegate")
};

class sk2dButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dButton, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "", "sk2dButton")
public:
    sk2dButton();

    RevazErevav::ObjectRef<RevazErevav::Camera> viewCamera;
    ScriptString* buttonDownSprite;
    ScriptString* buttonUpSprite;
    ScriptString* buttonPressedSprite;
    int32_t buttonDownSpriteId;
    int32_t buttonUpSpriteId;
    int32_t buttonPressedSpriteId;
    RevazErevav::ObjectRef<RevazErevav::AudioClip> buttonDownSound;
    RevazErevav::ObjectRef<RevazErevav::AudioClip> buttonUpSound;
    RevazErevav::ObjectRef<RevazErevav::AudioClip> buttonPressedSound;
    RevazErevav::ObjectRef<RevazErevav::GameObject> targetObject;
    ScriptString* messageName;
    RevazErevav::ObjectRef<sk2dBaseSprite> sprite;
    bool buttonDown;
    float targetScale;
    float scaleTime;
    float pressedWaitTime;
    ButtonHandlerDelegate* ButtonPressedEvent;
    ButtonHandlerDelegate* ButtonAutoFireEvent;
    ButtonHandlerDelegate* ButtonDownEvent;
    ButtonHandlerDelegate* ButtonUpEvent;
    // The local scale when the press began; the press scales relative to it.
    RevazErevav::Vector3 baseScale;

    void add_ButtonPressedEvent(ButtonHandlerDelegate* value);
    void remove_ButtonPressedEvent(ButtonHandlerDelegate* value);
    void add_ButtonAutoFireEvent(ButtonHandlerDelegate* value);
    void remove_ButtonAutoFireEvent(ButtonHandlerDelegate* value);
    void add_ButtonDownEvent(ButtonHandlerDelegate* value);
    void remove_ButtonDownEvent(ButtonHandlerDelegate* value);
    void add_ButtonUpEvent(ButtonHandlerDelegate* value);
    void remove_ButtonUpEvent(ButtonHandlerDelegate* value);

    void UpdateSpriteIds();
    void Start();
    void OnEnable();
    void Update();

    // Press-sequence pieces, used by the coroutine steps.
    bool HitsButton(RevazErevav::Vector3 screenPosition, float& distance);
    // The pointer of a finger (-1: the mouse) and whether it is still down.
    bool PointerOf(int32_t fingerId, RevazErevav::Vector3& position);
    void ShowSprite(int32_t spriteId);
    void PlaySound(RevazErevav::AudioClip* clip);
    void Raise(ButtonHandlerDelegate* handlers);
    ScriptObject* Scale(float from, float to);
    ScriptObject* WaitRealtime(float seconds);

private:
    void StartPress(int32_t fingerId);
};
