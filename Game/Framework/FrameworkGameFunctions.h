// What the framework's controls ask of the game above them: its audio facade (one-shot sounds,
// the audio switch) and its menu navigation (the navigation component of an object, selecting
// it). The game answers through one table (Game/Presentation/FrameworkGameInstall), which its
// start-up tells how it is found (Game/FrontEnd/GameFaces.cpp); while an operation is not there,
// each call logs "<operation> not available" once and does nothing.
#pragma once

#include <utility>

#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"

struct FrameworkGameFunctions
{
    using Finder = const FrameworkGameFunctions* (*)();

    // Corvane.Audio.AudioManager.PlayOneShot: plays the clip once; false when it did not.
    bool (*playOneShot)(RevazErevav::AudioClip* clip) = nullptr;
    // Corvane.Audio.AudioManager.audioDisabled.
    bool (*audioDisabled)() = nullptr;
    // The object's CvUIButtonKeys component, or null.
    RevazErevav::Component* (*buttonKeysOf)(RevazErevav::GameObject* gameObject) = nullptr;
    // CvUIButtonKeys.Select: the component becomes the navigation's selected target.
    void (*selectButtonKeys)(RevazErevav::Component* buttonKeys) = nullptr;

    // The table; null before the game tells how it is found.
    static const FrameworkGameFunctions* get_current() { return s_finder != nullptr ? s_finder() : nullptr; }
    // Installs how the table is found (null takes every operation back) and returns the finder it
    // replaces.
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    static inline Finder s_finder = nullptr;
};

namespace FrameworkGame
{
bool PlayOneShot(RevazErevav::AudioClip* clip);
bool AudioDisabled();
RevazErevav::Component* ButtonKeysOf(RevazErevav::GameObject* gameObject);
void SelectButtonKeys(RevazErevav::Component* buttonKeys);
}
