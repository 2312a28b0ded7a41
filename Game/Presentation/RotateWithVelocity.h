// Turns its object's up axis along its motion; a resting object keeps its last rotation.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

class RotateWithVelocity : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RotateWithVelocity, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "RotateWithVelocity")
public:
    // A resting object keeps its last rotation.
    void LateUpdate();

private:
    bool m_hasDirection = false;
    RevazErevav::Vector3 direction{};
    bool m_hasPreviousPosition = false;
    RevazErevav::Vector3 previousPosition{};
};
