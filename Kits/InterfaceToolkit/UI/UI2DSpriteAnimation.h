// UI2DSpriteAnimation: a flip-book over an explicit array of engine sprites, forwards or (with a
// negative rate) backwards, on the engine's sprite renderer of the same object or else on its
// engine-sprite widget, timed by unscaled or game time. It plays while enabled and switches itself
// off at the end of a run that does not loop.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/UI/UI2DSprite.h"
#include "ScriptEngine/Rendering.h"

class UI2DSpriteAnimation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UI2DSpriteAnimation, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName,
                                   "", "UI2DSpriteAnimation")
public:
    UI2DSpriteAnimation();

    int32_t framerate;
    bool ignoreTimeScale;
    bool loop;
    ScriptArrayOf<RevazErevav::Sprite*>* frames;

protected:
    RevazErevav::ObjectRef<RevazErevav::SpriteRenderer> mDarevSprite;
    RevazErevav::ObjectRef<UI2DSprite> mRiriSprite;
    int32_t mIndex;
    float mUpdate;

public:
    bool get_isPlaying() { return get_enabled(); }
    int32_t get_framesPerSecond() const { return framerate; }
    void set_framesPerSecond(int32_t value) { framerate = value; }

    void Play();
    void Pause() { set_enabled(false); }
    void ResetToBeginning();

    void Start() { Play(); }
    void Update();

protected:
    // A frame outside `frames` raises System.IndexOutOfRangeException and changes nothing.
    void UpdateSprite();

private:
    float Now() const;
};
