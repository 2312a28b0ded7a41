#include "Kits/InterfaceToolkit/Tweens/TweenVolume.h"

#include "ScriptEngine/Debug.h"

using RevazErevav::AudioSource;

AudioSource* TweenVolume::get_audioSource()
{
    if (!mSource)
    {
        mSource = GetComponent<AudioSource>();
        if (!mSource)
        {
            RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8("TweenVolume needs an AudioSource to work with"),
                                         this);
            set_enabled(false);
        }
    }
    return mSource ? mSource.Get() : nullptr;
}

float TweenVolume::get_value()
{
    AudioSource* source = get_audioSource();
    return source != nullptr ? source->get_volume() : 0.0f;
}

void TweenVolume::set_value(float value)
{
    AudioSource* source = get_audioSource();
    if (source != nullptr)
        source->set_volume(value);
}

void TweenVolume::OnUpdate(float factor, bool)
{
    AudioSource* source = get_audioSource();
    if (source == nullptr)
        return;
    source->set_volume(from * (1.0f - factor) + to * factor);
    source->set_enabled(source->get_volume() > 0.01f);
}

TweenVolume* TweenVolume::Begin(RevazErevav::GameObject* go, float duration, float targetVolume)
{
    TweenVolume* comp = UITweener::Begin<TweenVolume>(go, duration);
    if (comp == nullptr)
        return nullptr;
    comp->from = comp->get_value();
    comp->to = targetVolume;
    return comp;
}

SCRIPT_MEMBERS(TweenVolume)
{
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(mSource).Private().NotSerialized();
    SCRIPT_METHOD(get_audioSource);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_volume);
    SCRIPT_METHOD(set_volume);
    SCRIPT_METHOD(OnUpdate).Virtual();
    SCRIPT_METHOD(SetStartToCurrentValue).Virtual();
    SCRIPT_METHOD(SetEndToCurrentValue).Virtual();
    SCRIPT_METHOD(Begin);
}
