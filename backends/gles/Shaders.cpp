/*
 * Holds the GLSL of the renderer's programs as C strings, stripped of comments and indentation at
 * compile time. Macros paste shared pieces in front of a shader body, and TY_GLSL turns the result
 * into a constant. The mesh, sky and shadow vertex shaders fetch view, light and instances from
 * the one uFrame texture, so the texel layout here and the code that fills it must change
 * together. The UI shaders take their data from vertex attributes and sample an atlas that holds
 * the baked sprites. The mesh vertex shader and the sprite baker are fragments that compile only
 * when joined with their companion strings.
 */
#include "backends/gles/Shaders.h"

#include <cstddef>
#include <string_view>

namespace ty::gles {
namespace {

// GLSL as the GL gets it: without its comments and indentation, which are for the reader and
// would be bytes for the page to load. Every line stays where it was, so a compiler's log
// still points at the line in this file's source.
template <class Emit> constexpr void EachShippedChar(std::string_view glsl, Emit emit) {
    // Both flags describe the current line only: lineStart holds until its first kept character,
    // comment from a // up to the newline.
    bool lineStart = true, comment = false;
    for (size_t i = 0; i < glsl.size(); ++i) {
        const char c = glsl[i];
        // The newline itself falls through to emit, even at the end of a comment. Preprocessor
        // lines need it to end them, and the line count depends on it.
        if (c == '\n') {
            lineStart = true;
            comment = false;
        } else if (comment || (lineStart && c == ' ')) {
            // Only spaces at the start of a line go; a tab would be kept, and so are spaces
            // between tokens. "    float a; // b" leaves as "float a; " with the space before the
            // comment still there.
            continue;
        } else if (c == '/' && i + 1 < glsl.size() && glsl[i + 1] == '/') {
            // The second slash needs no skipping of its own, as the flag drops it on the next
            // turn. A single slash is a division and is kept, and the bounds test lets a slash end
            // the text. Block comments are not recognised and would be shipped whole.
            comment = true;
            continue;
        } else {
            lineStart = false;
        }
        // Reached by newlines and by the characters that are neither indentation nor comment, in
        // source order.
        emit(c);
    }
}
// First of two passes over the same text: the array's length has to be a constant before Ship can
// fill it, so this one only counts. Both go through EachShippedChar, which keeps the count and the
// copy in step.
consteval size_t ShippedSize(std::string_view glsl) {
    size_t n = 0;
    EachShippedChar(glsl, [&](char) { ++n; });
    return n;
}
// An array in a struct, because a function cannot return a bare array. The extra element stays
// zero from the initialiser and ends the C string.
template <size_t N> struct ShippedGlsl {
    char text[N + 1] = {};
};
// N must be the ShippedSize of the same glsl, as TY_GLSL passes it. A smaller N would write past
// the array, which fails to compile in a consteval function; a larger one would leave zeros at the
// end.
template <size_t N> consteval ShippedGlsl<N> Ship(std::string_view glsl) {
    ShippedGlsl<N> shipped;
    size_t n = 0;
    EachShippedChar(glsl, [&](char c) { shipped.text[n++] = c; });
    return shipped;
}

} // namespace

// Defines `name` as `glsl` shipped.
#define TY_GLSL(name, glsl)                                                                        \
    constexpr std::string_view name##Source = glsl;                                                \
    constexpr auto name##Shipped = Ship<ShippedSize(name##Source)>(name##Source);                  \
    const char* const name = name##Shipped.text

// What a frame draws with, in one RGBA32F texture (Renderer.cpp's frame texels) that it
// uploads at once.
#define TY_FRAME_TEXTURE                                                                           \
    "uniform highp sampler2D uFrame;\n"                                                            \
    "vec4 FrameTexel(int x, int y) { return texelFetch(uFrame, ivec2(x, y), 0); }\n"

// The frame's view and light: its first 16 texels (Renderer.cpp's ViewTexels).
#define TY_VIEW                                                                                    \
    TY_FRAME_TEXTURE                                                                               \
    "#define ViewTexel(k) FrameTexel(k, 0)\n"                                                      \
    "#define uViewProjection mat4(ViewTexel(0), ViewTexel(1), ViewTexel(2), ViewTexel(3))\n"       \
    "#define uInverseViewProjection mat4(ViewTexel(4), ViewTexel(5), ViewTexel(6), "               \
    "ViewTexel(7))\n"                                                                              \
    "#define uCameraPosition ViewTexel(8).xyz\n"                                                   \
    "#define uToLight ViewTexel(9).xyz\n"                                                          \
    "#define uLightColor ViewTexel(10).xyz\n"                                                      \
    "#define uAmbient ViewTexel(11).xyz\n"                                                         \
    "#define uSkyTop ViewTexel(12).xyz\n"                                                          \
    "#define uSkyHorizon ViewTexel(13).xyz\n"                                                      \
    "#define uGround ViewTexel(14).xyz\n"                                                          \
    "#define uFog ViewTexel(15).xy\n"

// Shared by the sky and the fog so that far geometry melts into the backdrop exactly.
#define TY_SKY_FUNCTION                                                                            \
    TY_VIEW                                                                                        \
    "vec3 Sky(vec3 dir) {\n"                                                                       \
    "    if (dir.y >= 0.0) return mix(uSkyHorizon, uSkyTop, sqrt(clamp(dir.y, 0.0, 1.0)));\n"      \
    "    return mix(uSkyHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));\n"                       \
    "}\n"

// The instances after the view: rows of 64 slots of five texels (the model's columns, the
// colour; a blob shadow's disc and strength in the first two), the first four slots of the
// first row the view's; each row then has four texels holding the first slot of draws
// 16 * row to 16 * row + 15. A draw's instances follow one another from its first.
#define TY_INSTANCES                                                                               \
    "vec4 InstanceTexel(int slot, int k) { return FrameTexel((slot & 63) * 5 + k, slot >> 6); }\n" \
    "int FirstInstance(int draw) {\n"                                                              \
    "    return int(FrameTexel(320 + ((draw >> 2) & 3), draw >> 4)[draw & 3]);\n"                  \
    "}\n"

// Lit and fogged per vertex: flat low-poly colours need no more, and a software
// rasteriser then does almost nothing per pixel. After its "#version" line and one of
// kMeshDrawMulti or kMeshDrawEach, which say which draw TY_DRAW is.
TY_GLSL(kMeshDrawMulti, "#extension GL_ANGLE_multi_draw : require\n"
                        "#define TY_DRAW gl_DrawID\n");
// For contexts without the multi-draw extension, where gl_DrawID does not exist: the caller sets
// uDraw before each draw instead. Just one of the two strings goes in front of kMeshVertex, as
// with neither TY_DRAW is undefined and with both it is defined twice. It has to come first
// because an #extension line must stand before any declaration, and kMeshVertex opens with one.
TY_GLSL(kMeshDrawEach, "uniform int uDraw;\n"
                       "#define TY_DRAW uDraw\n");
// Draw 6 finds its first slot in texel (321, 0), third component, and slot 70 has its five texels
// at x 30 to 34 of row 1. The normal's shortcut holds only while the model's axes are at right
// angles: under a scale of (2, 1, 1) a normal along (1, 1, 0) becomes (0.5, 1, 0), as the inverse
// transpose gives. The ambient weight runs from 1.0 facing up to 0.5 facing down. Fog replaces the
// lit colour wholly from uFog.y on, so uFog.x must be the smaller; alpha is not fogged.
TY_GLSL(kMeshVertex, TY_SKY_FUNCTION TY_INSTANCES R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
out vec4 vColor;
void main() {
    int slot = FirstInstance(TY_DRAW) + gl_InstanceID;
    vec4 aModel0 = InstanceTexel(slot, 0), aModel1 = InstanceTexel(slot, 1);
    vec4 aModel2 = InstanceTexel(slot, 2), aModel3 = InstanceTexel(slot, 3);
    vec4 aColor = InstanceTexel(slot, 4);
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix without an inverse: divide by the
    // squared axis scales.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                       dot(aModel2.xyz, aModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-8))));
    float diffuse = max(dot(n, uToLight), 0.0);
    float sky = 0.75 + 0.25 * n.y; // more ambient from above than from the ground
    vec3 lit = aColor.rgb * (uAmbient * sky + uLightColor * diffuse);
    vec3 toVertex = world.xyz - uCameraPosition;
    float dist = length(toVertex);
    float fog = smoothstep(uFog.x, uFog.y, dist);
    vColor = vec4(mix(lit, Sky(toVertex / max(dist, 1e-4)), fog), aColor.a);
    gl_Position = uViewProjection * world;
}
)");

// Carries its own #version line, unlike the vertex shader it links with. The colour is only
// interpolated between corners, so light and fog inside a large triangle are a blend of what its
// three vertices got. Alpha is straight, not premultiplied, which the blend function has to match.
TY_GLSL(kMeshFragment, R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)");

// A full-screen triangle from the vertex id alone (the overlay and the sprite baker).
TY_GLSL(kSkyVertex, R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)");

// The sky as a screen-space grid coloured per vertex (the gradient is smooth, and a
// software rasteriser then does nothing per pixel but write it). At the far plane, so that
// drawn after the meshes it only fills what they left empty.
TY_GLSL(kSkyRayVertex, "#version 300 es\n" TY_SKY_FUNCTION R"(
const int kColumns = 4, kRows = 24;
out vec3 vColor;
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
    int column = cell - (cell / kColumns) * kColumns, row = cell / kColumns;
    // Two triangles per cell: corners (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
    int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 p = vec2(float(column + dx) / float(kColumns), float(row + dy) / float(kRows)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vColor = Sky(normalize(far.xyz - uCameraPosition * far.w));
    gl_Position = vec4(p, 1.0, 1.0);
}
)");

// The grid that feeds this takes 4 * 24 * 6 = 576 vertices, so the draw must ask for exactly that
// many. It lies at depth 1.0, where a strict less-than test against a buffer cleared to 1.0 would
// reject it; the test has to accept equality. Colours at the corners come from Sky: a direction
// with y 0.25 is halfway from horizon to top, since the square root is 0.5, and from y -1/6
// downwards it is all ground.
TY_GLSL(kSkyFragment, R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)");

// The view's 16 texels need four slots of five, so shadow 0 starts at texel 20 with its strength
// in texel 21, and mesh instances must start beyond the last shadow. gl_InstanceID starts at 0 in
// each call, which is why all shadows belong in one. Vertex ids 0 to 3 give the corners (-1,-1),
// (1,-1), (-1,1), (1,1), the order of a triangle strip. The quad lies flat in x and z, two radii
// wide, and is raised by 0.02 so that it does not flicker against ground at the same height.
TY_GLSL(kShadowVertex, "#version 300 es\n" TY_VIEW TY_INSTANCES R"(
out vec2 vLocal;
out float vStrength;
void main() {
    int slot = 4 + gl_InstanceID; // the shadows follow the view
    vec4 aDisc = InstanceTexel(slot, 0); // centre, radius
    float aStrength = InstanceTexel(slot, 1).x;
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vLocal = corner;
    vStrength = aStrength;
    vec3 world = aDisc.xyz + vec3(corner.x, 0.0, corner.y) * aDisc.w + vec3(0.0, 0.02, 0.0);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)");

// Full strength out to 0.35 of the radius, then a smooth fall to nothing at the rim: a strength of
// 0.4 gives 0.2 at 0.675. The quad's corners lie at 1.41 and come out transparent, which makes the
// square look round. Black with straight alpha darkens what is beneath only when blending by
// source alpha.
TY_GLSL(kShadowFragment, R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in float vStrength;
out vec4 fragColor;
void main() {
    float a = vStrength * (1.0 - smoothstep(0.35, 1.0, length(vLocal)));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)");

// Positions are in target pixels with y up: on a 1080x1920 viewport (540, 960) lands in the
// centre. The sweep's end is worked out here so that no pixel needs a sine: from the bottom, (0,
// -1), a quarter clockwise gives (-1, 0), the left, and counter-clockwise (1, 0), the right. Flat
// outputs take their value from a single vertex of each triangle, so all corners of a quad must
// carry the same aShape and aFill. Origins travel as floats, and adding 0.5 before the cast rounds
// them back.
TY_GLSL(kUiVertex, R"(#version 300 es
// After the meshes' two in the vertex array they share.
layout(location = 2) in vec2 aPosition;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aTexUv;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aShape; // size in pixels, corner radius (-1 ellipse), glyph mode
layout(location = 7) in vec4 aFill;  // method, amount, origin, counter-clockwise
uniform vec2 uViewport;
out vec2 vUv;
out vec2 vTexUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
flat out vec4 vSweep; // radial fill: start and end directions
void main() {
    vUv = aUv;
    vTexUv = aTexUv;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    // Radial origins: bottom, right, top, left; the end turns clockwise (or not) from it.
    int origin = int(aFill.z + 0.5);
    vec2 start = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0)
               : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
    float turn = aFill.y * 6.28318531 * (aFill.w > 0.5 ? -1.0 : 1.0);
    float c = cos(turn), s = sin(turn);
    vSweep = vec4(start, start.x * c + start.y * s, -start.x * s + start.y * c);
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)");

// The procedural sprites as distance fields in units of half the sprite's side (q), with
// `px` the size of one pixel in those units. Baked once into the sprite atlas.
TY_GLSL(kSpriteLibrary, R"(

float RoundBox(vec2 p, vec2 halfSize, float r) {
    vec2 d = abs(p) - halfSize + r;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - r;
}
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float Star(vec2 p, float r, float inner) {
    // Fold into one of ten wedges, then take the distance to one edge.
    float an = PI / 5.0;
    float a = atan(p.x, p.y);
    float bn = mod(a, 2.0 * an) - an;
    p = length(p) * vec2(cos(bn), abs(sin(bn)));
    vec2 tip = vec2(r, 0.0);
    vec2 valley = inner * r * vec2(cos(an), sin(an));
    vec2 e = valley - tip;
    vec2 w = p - tip;
    vec2 b = w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    return length(b) * sign(e.x * w.y - e.y * w.x) * -1.0;
}
float Polygon5(vec2 p, vec2 v[5]) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1.0;
    for (int i = 0, j = 4; i < 5; j = i, i++) {
        vec2 e = v[j] - v[i], w = p - v[i];
        vec2 b = w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
        d = min(d, dot(b, b));
        bvec3 c = bvec3(p.y >= v[i].y, p.y < v[j].y, e.x * w.y > e.y * w.x);
        if (all(c) || all(not(c))) s *= -1.0;
    }
    return s * sqrt(d);
}
// Coverage of a distance (in the same units as `px`, the size of one pixel).
float Cover(float d, float px) { return clamp(0.5 - d / px, 0.0, 1.0); }
// Paints `color` over `base` where the shape covers.
vec4 Over(vec4 base, vec3 color, float cover) {
    float a = cover + base.a * (1.0 - cover);
    vec3 rgb = a > 0.0 ? (color * cover + base.rgb * base.a * (1.0 - cover)) / a : color;
    return vec4(rgb, a);
}

vec4 Coin(vec2 q, float px) {
    float r = length(q);
    vec4 c = Over(vec4(0.0), vec3(0.80, 0.52, 0.05), Cover(r - 1.0, px));
    c = Over(c, vec3(1.00, 0.80, 0.18), Cover(r - 0.80, px));
    c = Over(c, vec3(1.00, 0.90, 0.45), Cover(RoundBox(q - vec2(-0.05, 0.05), vec2(0.14, 0.46), 0.12), px));
    return c;
}
vec4 StarSprite(vec2 q, float px) {
    vec4 c = Over(vec4(0.0), vec3(0.85, 0.55, 0.05), Cover(Star(q, 1.0, 0.48), px));
    return Over(c, vec3(1.0, 0.84, 0.2), Cover(Star(q, 0.78, 0.48), px));
}
vec4 ShieldSprite(vec2 q, float px) {
    vec2 v[5];
    v[0] = vec2(-0.78, 0.82); v[1] = vec2(0.78, 0.82); v[2] = vec2(0.78, 0.05);
    v[3] = vec2(0.0, -0.95); v[4] = vec2(-0.78, 0.05);
    float d = Polygon5(q, v);
    vec4 c = Over(vec4(0.0), vec3(0.82, 0.85, 0.9), Cover(d - 0.05, px));
    c = Over(c, vec3(0.15, 0.42, 0.85), Cover(d + 0.12, px));
    float cross = min(RoundBox(q - vec2(0.0, 0.12), vec2(0.09, 0.5), 0.03),
                      RoundBox(q - vec2(0.0, 0.3), vec2(0.42, 0.09), 0.03));
    return Over(c, vec3(0.95, 0.95, 1.0), Cover(max(cross, d + 0.12), px));
}
vec4 GearSprite(vec2 q, float px) {
    float a = atan(q.y, q.x);
    float r = length(q);
    float teeth = 0.74 + 0.2 * smoothstep(-0.25, 0.25, cos(a * 8.0));
    float d = max(r - teeth, 0.3 - r);
    // Light with a dark rim, so that it reads on a pale sky and on a dark one.
    vec4 c = Over(vec4(0.0), vec3(0.1, 0.12, 0.18), Cover(d - 0.07, px));
    c = Over(c, vec3(0.97, 0.97, 1.0), Cover(d, px));
    return Over(c, vec3(0.78, 0.8, 0.86), Cover(max(r - 0.5, 0.3 - r), px));
}
vec4 HandSprite(vec2 q, float px) {
    float finger = Segment(q, vec2(-0.12, -0.1), vec2(-0.12, 0.78), 0.16);
    float palm = RoundBox(q - vec2(0.08, -0.42), vec2(0.4, 0.42), 0.2);
    float thumb = Segment(q, vec2(-0.3, -0.45), vec2(-0.6, -0.12), 0.13);
    float knuckles = Segment(q, vec2(0.1, -0.05), vec2(0.42, -0.1), 0.15);
    float d = min(min(finger, palm), min(thumb, knuckles));
    vec4 c = Over(vec4(0.0), vec3(0.12, 0.12, 0.15), Cover(d - 0.06, px));
    return Over(c, vec3(1.0, 0.94, 0.86), Cover(d, px));
}
// The luck wheel's dial: a fan of bands above a hub a tenth of the way up from the bottom
// edge (where a pointer pivots), angles counted counter-clockwise from straight up as UI
// rotations are. x5 within 6.5 degrees of the middle, x3 out to 17.5, x2 out to 28, and a
// grey rim beyond, as the game reads them.
float Ray(vec2 d, float degreesFromUp) {
    float a = radians(degreesFromUp);
    return abs(dot(d, vec2(cos(a), sin(a)))); // distance to the ray's line
}
vec4 WheelSprite(vec2 q, float px) {
    vec2 d = q - vec2(0.0, -0.8);
    float r = length(d);
    float theta = degrees(atan(-d.x, d.y)); // + to the left
    float spread = 34.0;
    float side = r * sin(radians(clamp(abs(theta) - spread, -90.0, 90.0)));
    float fan = max(max(r - 1.72, 0.3 - r), side);
    vec3 band = vec3(0.5, 0.52, 0.58);
    if (abs(theta) < 28.0) band = vec3(0.25, 0.55, 0.95);
    if (theta <= 17.5 && theta >= -16.7) band = vec3(0.95, 0.45, 0.2);
    if (theta <= 6.5 && theta >= -6.0) band = vec3(1.0, 0.82, 0.15);
    // Light lines between the bands.
    float line = min(min(Ray(d, 6.5), Ray(d, -6.0)), min(Ray(d, 17.5), Ray(d, -16.7)));
    line = min(line, min(Ray(d, 28.0), Ray(d, -28.0)));
    band = mix(vec3(1.0), band, smoothstep(0.01, 0.01 + px * 1.5, line));
    vec4 c = Over(vec4(0.0), vec3(0.95, 0.72, 0.15), Cover(fan - 0.06, px));
    c = Over(c, band, Cover(fan, px));
    c = Over(c, vec3(0.95, 0.72, 0.15), Cover(r - 0.16, px));
    return Over(c, vec3(1.0), Cover(r - 0.08, px));
}
// A lance standing on its grip, tip up: white so that the image's colour tints it.
vec4 LanceSprite(vec2 q, float px) {
    vec2 v[5];
    v[0] = vec2(0.0, 0.97); v[1] = vec2(0.13, -0.3); v[2] = vec2(0.06, -0.95);
    v[3] = vec2(-0.06, -0.95); v[4] = vec2(-0.13, -0.3);
    float shaft = Polygon5(q, v);
    float guard = RoundBox(q - vec2(0.0, -0.42), vec2(0.36, 0.07), 0.06);
    float d = min(shaft, guard);
    vec4 c = Over(vec4(0.0), vec3(0.1, 0.12, 0.18), Cover(d - 0.08, px));
    c = Over(c, vec3(1.0), Cover(d, px));
    return Over(c, vec3(0.72, 0.74, 0.8), Cover(max(d + 0.04, -q.x), px));
}
// The social marks, white on the coloured discs of their buttons.
vec4 FacebookSprite(vec2 q, float px) {
    float stem = Segment(q, vec2(0.05, -0.8), vec2(0.05, 0.28), 0.15);
    float hook = min(Segment(q, vec2(0.05, 0.28), vec2(0.16, 0.55), 0.15),
                     Segment(q, vec2(0.16, 0.55), vec2(0.45, 0.6), 0.13));
    float bar = Segment(q, vec2(-0.28, 0.02), vec2(0.38, 0.02), 0.12);
    return Over(vec4(0.0), vec3(1.0), Cover(min(min(stem, hook), bar), px));
}
vec4 InstagramSprite(vec2 q, float px) {
    float frame = abs(RoundBox(q, vec2(0.72), 0.26)) - 0.09;
    float lens = abs(length(q) - 0.32) - 0.09;
    float flash = length(q - vec2(0.4, 0.4)) - 0.09;
    return Over(vec4(0.0), vec3(1.0), Cover(min(min(frame, lens), flash), px));
}
vec4 TwitterSprite(vec2 q, float px) {
    vec2 b = (q - vec2(-0.05, -0.1)) / vec2(1.0, 0.72);
    float body = (length(b) - 0.5) * 0.72;
    float head = length(q - vec2(0.3, 0.22)) - 0.26;
    float beak = Segment(q, vec2(0.45, 0.3), vec2(0.72, 0.4), 0.07);
    float wing = Segment(q, vec2(-0.2, 0.0), vec2(-0.55, 0.45), 0.12);
    float tail = Segment(q, vec2(-0.45, -0.25), vec2(-0.8, -0.05), 0.08);
    float d = min(min(min(body, head), beak), min(wing, tail));
    return Over(vec4(0.0), vec3(1.0), Cover(d, px));
}
// Where a tap met nothing: a ring with a cross, dark-rimmed to read on the road.
vec4 MissSprite(vec2 q, float px) {
    float ring = abs(length(q) - 0.7) - 0.1;
    float cross = min(Segment(q, vec2(-0.35), vec2(0.35), 0.1),
                      Segment(q, vec2(-0.35, 0.35), vec2(0.35, -0.35), 0.1));
    float d = min(ring, cross);
    vec4 c = Over(vec4(0.0), vec3(0.1, 0.12, 0.18), Cover(d - 0.08, px));
    return Over(c, vec3(1.0), Cover(d, px));
}
vec4 PointerSprite(vec2 q, float px) {
    vec2 v[5];
    v[0] = vec2(-0.55, 0.75); v[1] = vec2(0.0, 0.95); v[2] = vec2(0.55, 0.75);
    v[3] = vec2(0.12, -0.95); v[4] = vec2(-0.12, -0.95);
    float d = Polygon5(q, v);
    vec4 c = Over(vec4(0.0), vec3(1.0), Cover(d - 0.04, px));
    return Over(c, vec3(0.9, 0.15, 0.15), Cover(d + 0.06, px));
}

)");

// Goes first, then kSpriteLibrary, then kSpriteBakeMain, as one source. The library uses PI and
// declares floats, and a fragment shader has no default float precision, so both lines must
// precede it. The sprites layer shapes from back to front with Over; Cover is 0.5 on the edge
// itself and reaches 1 half a pixel inside and 0 half a pixel outside, which smooths edges over
// one pixel.
TY_GLSL(kSpriteBakeHeader, R"(#version 300 es
precision highp float;
const float PI = 3.14159265;
)");

// Runs over kSkyVertex's triangle, which supplies vNdc. The caller's uSprite has to use the
// numbers tested here; any other value leaves the tile transparent. With uScale 1.1 a shape
// reaching q = 1 ends at about 0.91 of the half-width, which leaves a clear margin against
// bleeding from neighbours. uPixel must agree with it: it is 2 * uScale over the tile's side, so
// 0.01 for 220 pixels. The colour (1, 0.8, 0.18) at half coverage is stored as (0.5, 0.4, 0.09,
// 0.5), and kUiFragment divides by alpha again when it reads the atlas.
TY_GLSL(kSpriteBakeMain, R"(
in vec2 vNdc;
uniform int uSprite;
uniform float uScale; // q units per viewport half-width (> 1 leaves a margin)
uniform float uPixel; // one pixel in q units
out vec4 fragColor;
void main() {
    vec2 q = vNdc * uScale;
    vec4 c = vec4(0.0);
    if (uSprite == 3) c = Coin(q, uPixel);
    else if (uSprite == 4) c = HandSprite(q, uPixel);
    else if (uSprite == 5) c = StarSprite(q, uPixel);
    else if (uSprite == 6) c = ShieldSprite(q, uPixel);
    else if (uSprite == 7) c = GearSprite(q, uPixel);
    else if (uSprite == 8) c = WheelSprite(q, uPixel);
    else if (uSprite == 9) c = PointerSprite(q, uPixel);
    else if (uSprite == 10) c = LanceSprite(q, uPixel);
    else if (uSprite == 11) c = FacebookSprite(q, uPixel);
    else if (uSprite == 12) c = InstagramSprite(q, uPixel);
    else if (uSprite == 13) c = TwitterSprite(q, uPixel);
    else if (uSprite == 14) c = MissSprite(q, uPixel);
    // Premultiplied, so that filtering and mipmaps never darken the edges.
    fragColor = vec4(c.rgb * c.a, c.a);
}
)");

// Rects, rounded rects and ellipses as distance fields in pixels, sprites and text from
// one atlas with one read. Kept lean and branch-free: a software rasteriser runs every
// branch of a shader for every pixel.
TY_GLSL(kUiFragment, R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec2 vTexUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
flat in vec4 vSweep;
uniform sampler2D uAtlas;
out vec4 fragColor;

float RoundBox(vec2 p, vec2 halfSize, float r) {
    vec2 d = abs(p) - halfSize + r;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - r;
}
float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

// 1 where the fill keeps the pixel. Linear fills compare one coordinate; radial ones test
// the sweep from start to end direction with two cross products (no angles per pixel).
float FillMask() {
    float method = vFill.x, amount = vFill.y;
    float along = method < 1.5 ? vUv.x : vUv.y;
    float linear = vFill.z < 0.5 ? step(along, amount) : step(1.0 - amount, along);
    vec2 d = vUv - 0.5;
    float mirror = vFill.w > 0.5 ? -1.0 : 1.0;
    float fromStart = mirror * Cross(vSweep.xy, d); // <= 0: past the start
    float toEnd = mirror * Cross(d, vSweep.zw);     // <= 0: before the end
    float inside = step(fromStart, 0.0) * step(toEnd, 0.0);
    // Past half a turn, outside is the short sweep from the end back to the start.
    float outside = (1.0 - step(fromStart, 0.0)) * (1.0 - step(toEnd, 0.0));
    float radial = amount <= 0.5 ? inside : 1.0 - outside;
    radial = amount >= 1.0 ? 1.0 : radial;
    return method < 0.5 ? 1.0 : method < 2.5 ? linear : radial;
}

void main() {
    vec4 t = texture(uAtlas, vTexUv);
    // Text: the distance field in alpha, with a dark rim when asked.
    float w = max(fwidth(t.a) * 0.7, 1e-3);
    float body = smoothstep(0.5 - w, 0.5 + w, t.a);
    float rim = vShape.w > 1.5 ? smoothstep(0.3 - w, 0.3 + w, t.a) : body;
    vec4 glyph = vec4(vec3(mix(0.12, 1.0, rim > 0.0 ? body / rim : 1.0)), rim);
    // Shapes and sprites: premultiplied texels (white for plain shapes) inside the outline.
    vec2 size = vShape.xy;
    vec2 p = (vUv - 0.5) * size;
    float ellipse = (length(p / (0.5 * size)) - 1.0) * 0.5 * min(size.x, size.y);
    float d = vShape.z < 0.0 ? ellipse : RoundBox(p, 0.5 * size, vShape.z);
    vec4 sprite = vec4(t.rgb / max(t.a, 1e-4), t.a * clamp(0.5 - d, 0.0, 1.0));
    vec4 c = vShape.w > 0.5 ? glyph : sprite;
    fragColor = vec4(c.rgb * vColor.rgb, c.a * vColor.a * FillMask());
}
)");

// One draw is either a plain wash of uColor or a vignette: as soon as uVignette is above zero the
// computed alpha replaces uColor.a, so showing both takes two draws. The centre stays clear out to
// a length of 0.45. Weighting x by 0.8 makes the sides darken less than top and bottom: at
// uVignette 0.5 alpha is about 0.24 in the middle of a side edge, 0.46 in the middle of the top
// and 0.69 in a corner. The factor 1.4 can push strong vignettes past 1, hence the clamp.
TY_GLSL(kOverlayFragment, R"(#version 300 es
precision mediump float;
in vec2 vNdc;
uniform vec4 uColor;
uniform float uVignette;
out vec4 fragColor;
void main() {
    float a = uColor.a;
    if (uVignette > 0.0) {
        vec2 d = vNdc * vec2(0.8, 1.0);
        a = clamp(uVignette * smoothstep(0.45, 1.35, length(d)) * 1.4, 0.0, 1.0);
    }
    fragColor = vec4(uColor.rgb, a);
}
)");

#undef TY_SKY_FUNCTION
#undef TY_INSTANCES
#undef TY_VIEW
#undef TY_FRAME_TEXTURE

} // namespace ty::gles
