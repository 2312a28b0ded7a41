// The room water's quad: the texture times the vertex colour times the tint "_Color",
// blended over the scene by its alpha, unlit and without depth writes.
Shader "CVG/Mobile/Transparent/Vertex Color" {
Properties {
 _Color ("Main Color", Color) = (1,1,1,1)
 _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {}
}
SubShader {
 Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
 ZWrite Off
 Blend SrcAlpha OneMinusSrcAlpha
 Pass {
  Lighting Off
  ColorMaterial AmbientAndDiffuse
  SetTexture [_MainTex] { combine texture * primary }
  SetTexture [_MainTex] { constantColor [_Color] combine previous * constant }
 }
}
Fallback Off
}
