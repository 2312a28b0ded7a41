// Filling a tween's argument table from C++: each entry boxed as script code boxes it, under a
// lower-case text key (the keys are listed in iTween.h). An entry already present is replaced.
#pragma once

#include "Kits/Tween/iTween.h"

namespace TweenArguments
{
using System::Collections::Hashtable;

Hashtable* NewTable();

void Set(Hashtable* table, const char* key, float value);
void Set(Hashtable* table, const char* key, int32_t value);
void Set(Hashtable* table, const char* key, bool value);
void Set(Hashtable* table, const char* key, RevazErevav::Vector3 value);
void Set(Hashtable* table, const char* key, iTween::EaseType value);
void Set(Hashtable* table, const char* key, iTween::LoopType value);
void Set(Hashtable* table, const char* key, RevazErevav::Space value);
void Set(Hashtable* table, const char* key, ScriptArrayOf<RevazErevav::Vector3>* value);
// Texts, transforms, game objects: any script object as it is.
void Set(Hashtable* table, const char* key, ScriptObject* value);
}
