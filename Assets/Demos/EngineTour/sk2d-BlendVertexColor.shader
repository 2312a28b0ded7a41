// The sprite kit's shader: the texture times the vertex colour, blended over the scene by its
// alpha, unlit, both faces drawn (mirrored tiles and sprites turn their triangles over).
Shader "sk2d/BlendVertexColor" {
Properties {
 _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {}
}
SubShader {
 Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
 ZWrite Off
 Cull Off
 Blend SrcAlpha OneMinusSrcAlpha
 Pass {
  Lighting Off
  ColorMaterial AmbientAndDiffuse
  SetTexture [_MainTex] { combine texture * primary }
 }
}
Fallback Off
}
