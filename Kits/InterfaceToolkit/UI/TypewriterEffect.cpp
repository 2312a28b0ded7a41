#include "Kits/InterfaceToolkit/UI/TypewriterEffect.h"

#include <cmath>
#include <string>
#include <string_view>

#include "Kits/InterfaceToolkit/Internal/RIRIText.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "ScriptEngine/Debug.h"

using RevazErevav::Object;

namespace
{
std::u16string_view TypedView(ScriptString* text)
{
    return std::u16string_view(text->GetChars(), static_cast<std::size_t>(text->GetLength()));
}

ScriptString* TypedString(std::u16string_view text)
{
    return ScriptRuntime::StringNewUTF16(text.data(), static_cast<int32_t>(text.size()));
}

// A stored pause that is no number (or infinite) would make the time of the next character one
// that the clock never reaches, and the run would stop for good: it counts as no extra pause.
float ExtraPause(float pause)
{
    return std::isfinite(pause) ? pause : 0.0f;
}
}

TypewriterEffect::TypewriterEffect()
    : charsPerSecond(20), fadeInTime(0.0f), delayOnPeriod(0.0f), delayOnNewLine(0.0f), keepFullDimensions(false),
      onFinished(ScriptNew<EventDelegate::List>()), mFullText(ScriptRuntime::StringNewUTF8("")), mCurrentOffset(0),
      mNextChar(0.0f), mReset(true), mActive(false), mFade(ScriptNew<BetterList<FadeEntry>>())
{
}

void TypewriterEffect::OnEnable()
{
    mReset = true;
    mActive = true;
}

ScriptString* TypewriterEffect::RevealedText() const
{
    const std::u16string_view full = TypedView(mFullText);
    std::u16string text(full.substr(0, static_cast<std::size_t>(mCurrentOffset)));
    if (keepFullDimensions)
    {
        text += u"[00]";
        text += full.substr(static_cast<std::size_t>(mCurrentOffset));
    }
    return TypedString(text);
}

void TypewriterEffect::UpdateScrollView()
{
    if (scrollView)
        scrollView->UpdatePosition();
}

void TypewriterEffect::RunFinished()
{
    current = this;
    EventDelegate::Execute(onFinished);
    current = nullptr;
}

void TypewriterEffect::Update()
{
    if (!mActive)
        return;
    if (mReset)
    {
        mCurrentOffset = 0;
        mReset = false;
        mLabel = GetComponent<UILabel>();
        // Without a label on the object there is nothing to type: the run ends unannounced.
        if (!mLabel)
        {
            mActive = false;
            return;
        }
        ScriptString* processed = mLabel->get_processedText();
        mFullText = processed != nullptr ? processed : ScriptRuntime::StringNewUTF8("");
        mFade->Clear();
        if (!std::isfinite(delayOnPeriod) || !std::isfinite(delayOnNewLine))
        {
            const std::string message = "TypewriterEffect on " + ScriptRuntime::StringToUTF8(get_name()) +
                                        " has a pause that is not a finite number (delayOnPeriod " +
                                        std::to_string(delayOnPeriod) + ", delayOnNewLine " +
                                        std::to_string(delayOnNewLine) + "); it takes no extra pause there";
            RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(message.c_str()), this);
        }
        if (keepFullDimensions)
            UpdateScrollView();
    }

    const int32_t length = mFullText->GetLength();
    const float now = RealTime::get_time();
    while (mCurrentOffset < length && mNextChar <= now)
    {
        const int32_t last = mCurrentOffset;
        charsPerSecond = charsPerSecond < 1 ? 1 : charsPerSecond;
        while (RIRIText::ParseSymbol(mFullText, mCurrentOffset))
        {
        }
        ++mCurrentOffset;
        // Text that ends in markup: the markup is all that is left, and it shows nothing.
        if (mCurrentOffset > length)
        {
            mCurrentOffset = length;
            break;
        }
        float delay = 1.0f / static_cast<float>(charsPerSecond);
        const char16_t* chars = mFullText->GetChars();
        const char16_t c = chars[last];
        if (c == u'\n')
            delay += ExtraPause(delayOnNewLine);
        else if (last + 1 == length || chars[last + 1] <= u' ')
        {
            if (c == u'.' || c == u'!' || c == u'?')
                delay += ExtraPause(delayOnPeriod);
        }
        if (mNextChar == 0.0f)
            mNextChar = now + delay;
        else
            mNextChar += delay;
        // A fade of negative length would lower the alpha for ever and the run would never end.
        if (fadeInTime > 0.0f)
        {
            FadeEntry entry{};
            entry.index = last;
            entry.text = TypedString(TypedView(mFullText).substr(static_cast<std::size_t>(last),
                                                                 static_cast<std::size_t>(mCurrentOffset - last)));
            entry.alpha = 0.0f;
            mFade->Add(entry);
        }
        else
        {
            mLabel->set_text(RevealedText());
            if (!keepFullDimensions)
                UpdateScrollView();
        }
    }

    if (mFade->size > 0)
    {
        for (int32_t i = 0; i < mFade->size;)
        {
            FadeEntry entry = (*mFade->buffer)[i];
            entry.alpha += RealTime::get_deltaTime() / fadeInTime;
            if (entry.alpha < 1.0f)
            {
                (*mFade->buffer)[i] = entry;
                ++i;
            }
            else
                mFade->RemoveAt(i);
        }
        if (mFade->size == 0)
        {
            mLabel->set_text(RevealedText());
            return;
        }
        const std::u16string_view full = TypedView(mFullText);
        std::u16string text(full.substr(0, static_cast<std::size_t>((*mFade->buffer)[0].index)));
        for (int32_t i = 0; i < mFade->size; ++i)
        {
            const FadeEntry& entry = (*mFade->buffer)[i];
            text += u"[";
            text += TypedView(RIRIText::EncodeAlpha(entry.alpha));
            text += u"]";
            text += TypedView(entry.text);
        }
        if (keepFullDimensions)
        {
            text += u"[00]";
            text += full.substr(static_cast<std::size_t>(mCurrentOffset));
        }
        mLabel->set_text(TypedString(text));
        return;
    }
    if (mCurrentOffset == length)
    {
        RunFinished();
        mActive = false;
    }
}

void TypewriterEffect::Finish()
{
    if (!mActive)
        return;
    mActive = false;
    if (!mReset)
    {
        mCurrentOffset = mFullText->GetLength();
        mFade->Clear();
        if (mLabel)
            mLabel->set_text(mFullText);
    }
    if (keepFullDimensions)
        UpdateScrollView();
    RunFinished();
}

void TypewriterEffect::ResetToBeginning()
{
    Finish();
    mReset = true;
    mActive = true;
    mNextChar = 0.0f;
    mCurrentOffset = 0;
}

SCRIPT_MEMBERS(TypewriterEffectFadeEntry)
{
    SCRIPT_FIELD(index);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(alpha);
}

SCRIPT_MEMBERS(TypewriterEffect)
{
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(charsPerSecond);
    SCRIPT_FIELD(fadeInTime);
    SCRIPT_FIELD(delayOnPeriod);
    SCRIPT_FIELD(delayOnNewLine);
    SCRIPT_FIELD(scrollView);
    SCRIPT_FIELD(keepFullDimensions);
    SCRIPT_FIELD(onFinished);
    SCRIPT_FIELD(mLabel).Private().NotSerialized();
    SCRIPT_FIELD(mFullText).Private().NotSerialized();
    SCRIPT_FIELD(mCurrentOffset).Private().NotSerialized();
    SCRIPT_FIELD(mNextChar).Private().NotSerialized();
    SCRIPT_FIELD(mReset).Private().NotSerialized();
    SCRIPT_FIELD(mActive).Private().NotSerialized();
    SCRIPT_FIELD(mFade).Private().NotSerialized();
    SCRIPT_METHOD(get_isActive);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Finish);
    SCRIPT_METHOD(ResetToBeginning);
}
