// The three materials of the immediate-mode GUI, made on first use from the built-in shaders and
// kept while their objects live (made again after they are destroyed): the blit material (for scripts), the blend material (style
// backgrounds and images, clipped by the clip texture) and the text material (style text, its
// colour in the vertices). Making one makes sure the clip texture exists. Uses the materials.
#pragma once

namespace Darev
{
class Material;
}

Darev::Material* GetGUIBlitMaterial();
Darev::Material* GetGUIBlendMaterial();
Darev::Material* GetGUITextMaterial();
