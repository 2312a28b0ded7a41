// A self-running scenery animation: slides its object between two local positions at a constant
// speed, jumping back to the start or going back and forth.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

class TranslateObject : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TranslateObject, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "TranslateObject")
public:
    void Awake();
    void Update();

    RevazErevav::Vector3 localEndPosition{};
    float speed = 0.0f;
    bool pingPong = false;

private:
    RevazErevav::Vector3 m_localStartPosition{};
};
