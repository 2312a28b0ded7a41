// Fixed-function unlit transparent shader with a tint, as sprites use.
Shader "Unlit/Transparent Tinted" {
    Properties {
        _Color ("Tint", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {}
        [HideInInspector] _Cutoff ("Alpha cutoff", Range(0, 1)) = 0.01
    }

    Category {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Lighting Off
        ZWrite Off
        Cull Off
        Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha

        BindChannels {
            Bind "Color", color
            Bind "Vertex", vertex
            Bind "TexCoord", texcoord
        }

        SubShader {
            LOD 100
            Pass {
                AlphaTest Greater [_Cutoff]
                SetTexture [_MainTex] {
                    constantColor [_Color]
                    combine texture * primary, texture * constant
                }
            }
        }
    }

    Fallback "Unlit/Transparent"
}
