// TypewriterEffect: reveals the text of the label on its object character by character at a set
// rate, pausing longer after line feeds and sentence ends, optionally fading each new piece in and
// keeping the label at the size of the whole text. Markup is revealed together with the character
// after it. Runs on real time, so a paused game still types. The completion callbacks run once.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"

class UIScrollView;

struct TypewriterEffectFadeEntry
{
    SCRIPT_STRUCT(TypewriterEffectFadeEntry, kInterfaceToolkitAssemblyName, "", "TypewriterEffect/FadeEntry")
public:
    int32_t index;
    ScriptString* text;
    float alpha;
};

class TypewriterEffect : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TypewriterEffect, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "TypewriterEffect")
public:
    using FadeEntry = TypewriterEffectFadeEntry;

    TypewriterEffect();

    // The effect whose completion callbacks are running.
    static inline RevazErevav::ObjectRef<TypewriterEffect> current;

    int32_t charsPerSecond;
    float fadeInTime;
    float delayOnPeriod;
    float delayOnNewLine;
    // Moved to follow the text as it grows (once, at the start, when the label keeps its full size).
    RevazErevav::ObjectRef<UIScrollView> scrollView;
    bool keepFullDimensions;
    EventDelegate::List* onFinished;

    bool get_isActive() const { return mActive; }
    void OnEnable();
    void Update();
    void Finish();
    void ResetToBeginning();

private:
    // The first mCurrentOffset characters; with keepFullDimensions the rest follows, invisible.
    ScriptString* RevealedText() const;
    void RunFinished();
    void UpdateScrollView();

    RevazErevav::ObjectRef<UILabel> mLabel;
    ScriptString* mFullText;
    int32_t mCurrentOffset;
    float mNextChar;
    bool mReset;
    bool mActive;
    BetterList<FadeEntry>* mFade;
};
