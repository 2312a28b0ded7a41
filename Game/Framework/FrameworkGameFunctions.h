// What the framework's controls ask of the game above them: its audio facade (one-shot sounds,
// the audio switch) and its menu navigation (the navigation component of an object, selecting
// it). The game installs the table when the program loads (Game/Presentation/FrameworkGameInstall);
// while an operation is not installed, each call logs "<operation> not available" once and does
// nothing.
#pragma once

#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"

struct FrameworkGameFunctions
{
    // Corvane.Audio.AudioManager.PlayOneShot: plays the clip once; false when it did not.
    bool (*playOneShot)(RevazErevav::AudioClip* clip) = nullptr;
    // Corvane.Audio.AudioManager.audioDisabled.
    bool (*audioDisabled)() = nullptr;
    // The object's CvUIButtonKeys component, or null.
    RevazErevav::Component* (*buttonKeysOf)(RevazErevav::GameObject* gameObject) = nullptr;
    // CvUIButtonKeys.Select: the component becomes the navigation's selected target.
    void (*selectButtonKeys)(RevazErevav::Component* buttonKeys) = nullptr;
};

// Installs the table (null takes every operation back) and returns the one it replaces.
FrameworkGameFunctions SetFrameworkGameFunctions(const FrameworkGameFunctions* functions);

namespace FrameworkGame
{
bool PlayOneShot(RevazErevav::AudioClip* clip);
bool AudioDisabled();
RevazErevav::Component* ButtonKeysOf(RevazErevav::GameObject* gameObject);
void SelectButtonKeys(RevazErevav::Component* buttonKeys);
}
