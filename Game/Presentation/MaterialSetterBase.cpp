/*
 * Each late update gathers the renderers, reads each live one's material array, passes the live
 * materials that have the named property to Write, and assigns the array back. This class decides
 * where to write and the subclass decides what. Nothing is kept between frames, so added renderers
 * and swapped materials are picked up at the next one.
 */
#include "Game/Presentation/MaterialSetterBase.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
void MaterialSetterBase::LateUpdate()
{
    // Both branches end in an array so that one loop serves them. The single lookup may find no
    // renderer; the IsAlive test below skips that entry.
    ScriptArrayOf<RevazErevav::Renderer*>* renderers = nullptr;
    if (m_setAllChildrenMaterials)
        renderers = get_gameObject()->GetComponentsInChildren<RevazErevav::Renderer>();
    else
    {
        renderers = ScriptNewArray<RevazErevav::Renderer*>(1);
        (*renderers)[0] = get_gameObject()->GetComponent<RevazErevav::Renderer>();
    }
    // An unset name is replaced by an empty text, so HasProperty gets a string object rather than
    // null.
    ScriptString* property = m_propertyName != nullptr ? m_propertyName : Framework::Text("");
    for (int32_t i = 0; i < renderers->GetLength(); ++i)
    {
        RevazErevav::Renderer* renderer = (*renderers)[i];
        if (!Framework::IsAlive(renderer))
            continue;
        // The flag picks which of the renderer's two material arrays is edited.
        ScriptArrayOf<RevazErevav::Material*>* materials =
            m_useSharedMaterial ? renderer->get_sharedMaterials() : renderer->get_materials();
        for (int32_t m = 0; materials != nullptr && m < materials->GetLength(); ++m)
            if (RevazErevav::Material* material = (*materials)[m];
                Framework::IsAlive(material) && material->HasProperty(property))
                Write(material, property);
        // Must follow the same flag as the read above, or shared materials would be stored as the
        // renderer's own, or the reverse.
        if (m_useSharedMaterial)
            renderer->set_sharedMaterials(materials);
        else
            renderer->set_materials(materials);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::MaterialSetterBase)
{
    // Write is pure virtual, so the runtime must not create this type itself.
    builder.Abstract();
    SCRIPT_FIELD(m_propertyName);
    SCRIPT_FIELD(m_useSharedMaterial);
    SCRIPT_FIELD(m_setAllChildrenMaterials);
    SCRIPT_METHOD(LateUpdate);
}
