// UISpriteAnimation: a flip-book on the atlas sprite of the same object: the atlas's sprites whose
// names begin with a prefix, in the culture-aware name order (so "run10" comes before "run2"),
// stepped at a fixed rate of unscaled time, at most one frame per update.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

class UISpriteAnimation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UISpriteAnimation, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UISpriteAnimation")
public:
    UISpriteAnimation();

protected:
    int32_t mFPS;
    ScriptString* mPrefix;
    bool mLoop;
    bool mSnap;
    RevazErevav::ObjectRef<UISprite> mSprite;
    float mDelta;
    int32_t mIndex;
    bool mActive;
    System::Collections::Generic::List<ScriptString*>* mSpriteNames;

public:
    int32_t get_frames() { return mSpriteNames->Count(); }
    int32_t get_framesPerSecond() const { return mFPS; }
    void set_framesPerSecond(int32_t value) { mFPS = value; }
    ScriptString* get_namePrefix() const { return mPrefix; }
    // A different prefix rebuilds the frame list.
    void set_namePrefix(ScriptString* value);
    bool get_loop() const { return mLoop; }
    void set_loop(bool value) { mLoop = value; }
    bool get_isPlaying() const { return mActive; }

    void RebuildSpriteList();
    // Resumes where it stopped.
    void Play() { mActive = true; }
    void Pause() { mActive = false; }
    // Shows the first frame at once.
    void ResetToBeginning();

    virtual void Start();
    virtual void Update();
};
