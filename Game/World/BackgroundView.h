// The view of the room backgrounds: the default backdrop prefab and the prefabs by name.
#pragma once

#include "Game/Framework/MBView.h"

namespace Corvane::Speck
{
class BackgroundView : public MBView
{
    SCRIPT_CLASS(BackgroundView, MBView, kGameAssemblyName, "Corvane.Speck", "BackgroundView")
public:
    using Dictionary = System::Collections::Generic::Dictionary<ScriptString*, RevazErevav::GameObject*>;

    RevazErevav::GameObject* get_defaultBackgroundPrefab() const { return m_defaultBackgroundPrefab; }
    // The prefabs by name, made on first use.
    Dictionary* get_backgroundPrefabDictionary();
    // A second prefab of a name already taken is reported and left out.
    void CreateBackgroundPrefabDictionary();

    RevazErevav::GameObject* m_defaultBackgroundPrefab = nullptr;
    System::Collections::Generic::List<RevazErevav::GameObject*>* m_backgroundPrefabs = nullptr;
    Dictionary* m_backgroundPrefabDictionary = nullptr;
};
}
