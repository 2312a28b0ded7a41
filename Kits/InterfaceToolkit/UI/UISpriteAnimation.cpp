#include "Kits/InterfaceToolkit/UI/UISpriteAnimation.h"

#include <algorithm>

#include "Kits/InterfaceToolkit/Internal/NameOrder.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/TypedLookups.h"

UISpriteAnimation::UISpriteAnimation()
    : mFPS(30), mPrefix(ScriptRuntime::StringNewUTF8("")), mLoop(true), mSnap(true), mDelta(0.0f), mIndex(0),
      mActive(true), mSpriteNames(ScriptNew<System::Collections::Generic::List<ScriptString*>>())
{
}

void UISpriteAnimation::set_namePrefix(ScriptString* value)
{
    if (!InterfaceToolkit::ElementsEqual(mPrefix, value))
    {
        mPrefix = value;
        RebuildSpriteList();
    }
}

void UISpriteAnimation::RebuildSpriteList()
{
    if (!mSprite)
        mSprite = GetComponent<UISprite>();
    mSpriteNames->Clear();
    if (!mSprite || !RevazErevav::Object::op_Implicit(mSprite->get_atlas()))
        return;

    UIAtlas::SpriteList* sprites = mSprite->get_atlas()->get_spriteList();
    const int32_t prefixLength = mPrefix != nullptr ? ScriptRuntime::StringLength(mPrefix) : 0;
    for (int32_t i = 0, imax = sprites->Count(); i < imax; ++i)
    {
        UISpriteData* sprite = (*sprites)[i];
        if (sprite == nullptr)
            ScriptRuntime::RaiseNullReference();
        ScriptString* name = sprite->name;
        if (prefixLength == 0)
        {
            mSpriteNames->Add(name);
            continue;
        }
        if (name == nullptr)
            ScriptRuntime::RaiseNullReference();
        const int32_t length = ScriptRuntime::StringLength(name);
        if (length >= prefixLength &&
            std::equal(ScriptRuntime::StringChars(mPrefix), ScriptRuntime::StringChars(mPrefix) + prefixLength,
                       ScriptRuntime::StringChars(name)))
            mSpriteNames->Add(name);
    }
    if (mSpriteNames->Count() > 1)
    {
        ScriptString** first = &(*mSpriteNames)[0];
        std::sort(first, first + mSpriteNames->Count(),
                  [](ScriptString* a, ScriptString* b) { return InterfaceToolkit::CompareNames(a, b) < 0; });
    }
}

void UISpriteAnimation::ResetToBeginning()
{
    mActive = true;
    mIndex = 0;
    if (mSprite && mSpriteNames->Count() > 0)
    {
        mSprite->set_spriteName((*mSpriteNames)[mIndex]);
        if (mSnap)
            mSprite->MakeVaderPerfect();
    }
}

void UISpriteAnimation::Start()
{
    RebuildSpriteList();
}

void UISpriteAnimation::Update()
{
    if (!mActive || mSpriteNames->Count() <= 1 || !RevazErevav::Application::get_isPlaying() || mFPS <= 0)
        return;
    mDelta += RealTime::get_deltaTime();
    const float rate = 1.0f / static_cast<float>(mFPS);
    if (!(rate < mDelta))
        return;

    mDelta = rate > 0.0f ? mDelta - rate : 0.0f;
    if (++mIndex >= mSpriteNames->Count())
    {
        mIndex = 0;
        mActive = mLoop;
    }
    if (mActive)
    {
        mSprite->set_spriteName((*mSpriteNames)[mIndex]);
        if (mSnap)
            mSprite->MakeVaderPerfect();
    }
}

SCRIPT_MEMBERS(UISpriteAnimation)
{
    SCRIPT_FIELD(mFPS).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mPrefix).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mLoop).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mSnap).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mSprite).Protected().NotSerialized();
    SCRIPT_FIELD(mDelta).Protected().NotSerialized();
    SCRIPT_FIELD(mIndex).Protected().NotSerialized();
    SCRIPT_FIELD(mActive).Protected().NotSerialized();
    SCRIPT_FIELD(mSpriteNames).Protected().NotSerialized();
    SCRIPT_METHOD(get_frames);
    SCRIPT_METHOD(get_framesPerSecond);
    SCRIPT_METHOD(set_framesPerSecond);
    SCRIPT_METHOD(get_namePrefix);
    SCRIPT_METHOD(set_namePrefix);
    SCRIPT_METHOD(get_loop);
    SCRIPT_METHOD(set_loop);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(RebuildSpriteList);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(ResetToBeginning);
    SCRIPT_METHOD(Start).Virtual();
    SCRIPT_METHOD(Update).Virtual();
}
