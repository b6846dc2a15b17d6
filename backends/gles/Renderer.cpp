#include "backends/gles/Renderer.h"

#include "backends/gles/Gl.h"
#include "backends/gles/GlProgram.h"
#include "backends/gles/GlState.h"
#include "backends/gles/Meshes.h"
#include "backends/gles/Shaders.h"
#include "backends/gles/UiPass.h"

#include <glm/gtc/type_ptr.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#include <webgl/webgl1_ext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

namespace ty::gles {
namespace {

// The frame texture's layout (Shaders.cpp's TY_VIEW and TY_INSTANCES): rows of 64 slots of
// five RGBA32F texels, then four texels of 16 draws' first slots. The view takes the first
// slots, the blob shadows the ones after it, the batches the rest in order: one upload a
// frame serves all of it.
constexpr size_t kViewSlots = 4;
constexpr size_t kSlotTexels = 5; // the model's columns, the colour
constexpr size_t kSlotsPerRow = 64;
constexpr size_t kDrawsPerRow = 16;
constexpr size_t kRowTexels = kSlotsPerRow * kSlotTexels + kDrawsPerRow / 4;
constexpr size_t kTexelFloats = 4;

// Consecutive instances of one mesh, drawn alike.
struct Batch {
    MeshKind mesh;
    bool mirrored;
    int first, count; // in slots
};

// An instance's place in the draw order, worked out once per frame and not per comparison.
struct SortKey {
    int batchKey; // mesh and winding
    float depth;  // from the camera
    uint32_t index;
};

// A uniform's location, looked up once at link time (a lookup by name costs a string's trip
// through the browser's GL glue), and the value last given to it: most of a frame's values
// (the light, the sky) are the last frame's, and a program keeps its uniforms.
template <class T> struct Uniform {
    GLint location = -1;
    T value{std::numeric_limits<float>::quiet_NaN()}; // NaN: equal to nothing, so set first
    bool Changed(const T& now) {
        if (value == now) return false;
        value = now;
        return true;
    }
};
void Set(Uniform<Vector4>& u, const Vector4& v) {
    if (u.Changed(v)) glUniform4fv(u.location, 1, glm::value_ptr(v));
}
void Set(Uniform<float>& u, float v) {
    if (u.Changed(v)) glUniform1f(u.location, v);
}

// The view and light as Shaders.cpp's TY_VIEW reads them: matrices by columns, then each
// vec3 in a texel's room.
struct ViewTexels {
    Matrix4 viewProjection, inverseViewProjection;
    Vector4 cameraPosition, toLight, lightColor, ambient, skyTop, skyHorizon, ground;
    Vector4 fog; // start, end
};
static_assert(sizeof(ViewTexels) == 16 * 4 * sizeof(float));
static_assert(sizeof(ViewTexels) <= kViewSlots * kSlotTexels * 4 * sizeof(float));
struct OverlayUniforms {
    Uniform<Vector4> color;
    Uniform<float> vignette;
};

float Determinant3(const Matrix4& m) { return glm::determinant(glm::mat3(m)); }

bool NearToFar(const SortKey& a, const SortKey& b) {
    if (a.batchKey != b.batchKey) return a.batchKey < b.batchKey;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.index < b.index;
}
bool FarToNear(const SortKey& a, const SortKey& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
}

enum Class : uint8_t { kOpaque, kTranslucent, kOutOfView };

// Sorts `keys` (this frame's, by list index) of the instances in class `wanted` into
// `sorted`. Frame to frame the order barely changes, so last frame's order, less what left
// the class and then what joined it, is the start of an insertion sort; a sort from scratch
// takes over when too much moved. The comparison is a total order, so either way gives the
// same result.
template <class Less>
void SortClass(const std::vector<SortKey>& keys, const std::vector<uint8_t>& classOf,
               uint8_t wanted, std::vector<uint32_t>& last, std::vector<uint8_t>& placed,
               std::vector<SortKey>& sorted, Less less) {
    sorted.clear();
    placed.assign(keys.size(), 0);
    for (uint32_t i : last)
        if (i < keys.size() && classOf[i] == wanted && !placed[i]) {
            placed[i] = 1;
            sorted.push_back(keys[i]);
        }
    for (uint32_t i = 0; i < keys.size(); ++i)
        if (classOf[i] == wanted && !placed[i]) sorted.push_back(keys[i]);
    size_t moves = 0;
    const size_t budget = 8 * sorted.size() + 64;
    for (size_t j = 1; j < sorted.size() && moves <= budget; ++j)
        for (size_t k = j; k > 0 && less(sorted[k], sorted[k - 1]) && moves <= budget; --k) {
            std::swap(sorted[k], sorted[k - 1]);
            ++moves;
        }
    if (moves > budget) std::sort(sorted.begin(), sorted.end(), less);
    last.clear();
    for (const SortKey& k : sorted)
        last.push_back(k.index);
}

// The view's six clip planes (x, y and z between -w and w), each with its normal's length,
// so that a ball is tested against them without a square root.
struct ViewVolume {
    Vector4 planes[6];
    float lengths[6];

    explicit ViewVolume(const Matrix4& viewProjection) {
        const Matrix4 rows = glm::transpose(viewProjection);
        for (int axis = 0; axis < 3; ++axis) {
            planes[2 * axis] = rows[3] + rows[axis];
            planes[2 * axis + 1] = rows[3] - rows[axis];
        }
        for (int i = 0; i < 6; ++i)
            lengths[i] = glm::length(Vector3(planes[i]));
    }
    // Whether a ball lies wholly on the outer side of one plane, where nothing of it can be
    // drawn. A NaN anywhere keeps it.
    bool Excludes(Vector3 centre, float radius) const {
        for (int i = 0; i < 6; ++i)
            if (glm::dot(Vector3(planes[i]), centre) + planes[i].w < -radius * lengths[i])
                return true;
        return false;
    }
};

// The radius of a ball that holds a mesh of radius `meshRadius` under `model`: the 3x3
// part stretches no vector by more than its Frobenius norm. A little slack keeps rounding
// from ever dropping an edge.
float PlacedRadius(const Matrix4& model, float meshRadius) {
    const float stretch = std::sqrt(glm::dot(Vector3(model[0]), Vector3(model[0])) +
                                    glm::dot(Vector3(model[1]), Vector3(model[1])) +
                                    glm::dot(Vector3(model[2]), Vector3(model[2])));
    return meshRadius * stretch * 1.001f + 1e-3f;
}

} // namespace

struct Renderer::Impl {
    bool ready = false;
    RenderStats stats;
    MeshSet meshes;

    GLuint meshProgram = 0, skyProgram = 0, shadowProgram = 0, overlayProgram = 0;
    GLuint meshVbo = 0, meshIbo = 0, meshVao = 0;
    GLuint frameTexture = 0;
    size_t frameRows = 0; // the texture's height
    // With WEBGL_multi_draw the batches of one winding go in one call, each finding its
    // instances by gl_DrawID; without, a uniform says which draw it is.
    bool multiDraw = false;
    GLint drawLocation = -1;
    int drawSent = -1;
    OverlayUniforms overlayUniforms{};
    UiPass ui;
    GlState gl;

    std::vector<SortKey> keys, opaque, clear;
    std::vector<uint8_t> classOf;                // a Class, by list index
    std::vector<uint8_t> placed;                 // SortClass's scratch
    std::vector<uint32_t> lastOpaque, lastClear; // last frame's draw orders
    std::vector<float> texels;                   // the frame texture's rows in use, as uploaded
    std::vector<Batch> batches;
    // Each batch's index count, index offset and instances, as a multi-draw reads them.
    std::vector<GLsizei> drawCounts, drawInstances;
    std::vector<const void*> drawOffsets;

    ~Impl() {
        if (!ready) return;
        for (GLuint p : {meshProgram, skyProgram, shadowProgram, overlayProgram})
            glDeleteProgram(p);
        GLuint buffers[] = {meshVbo, meshIbo};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &meshVao);
        glDeleteTextures(1, &frameTexture);
    }

    bool Init(std::string* error);
    void SetupMeshBuffers();
    void DrawScene(const FrameDraw& frame, float aspect);
    void DrawSky();
    size_t BuildBatches(const FrameDraw& frame, const Matrix4& viewProjection);
    void LocateUniforms();
    void PlaceView(const SceneView& v, const Matrix4& viewProjection);
    void Upload();
    void DrawBatches(size_t from, size_t to, const Matrix4& viewProjection);
    void DrawShadows(const FrameDraw& frame);
    void DrawOverlay(Vector4 color, float vignette);
    void Pass(bool depthWrite, bool blend, bool cull, bool offset);
    void Call() { ++stats.drawCalls; }
};

bool Renderer::Impl::Init(std::string* error) {
#ifdef __EMSCRIPTEN__
    multiDraw = emscripten_webgl_enable_WEBGL_multi_draw(emscripten_webgl_get_current_context());
#endif
    meshProgram =
        LinkProgram({"#version 300 es\n", multiDraw ? kMeshDrawMulti : kMeshDrawEach, kMeshVertex},
                    {kMeshFragment}, error);
    skyProgram = meshProgram ? LinkProgram(kSkyRayVertex, {kSkyFragment}, error) : 0;
    shadowProgram = skyProgram ? LinkProgram(kShadowVertex, {kShadowFragment}, error) : 0;
    overlayProgram = shadowProgram ? LinkProgram(kSkyVertex, {kOverlayFragment}, error) : 0;
    if (!overlayProgram) return false;
    meshes = BuildMeshes();
    SetupMeshBuffers();
    if (!ui.Init(meshVao, error)) return false;
    LocateUniforms();
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "GL error during set-up: " + std::to_string(e);
        return false;
    }
    ready = true;
    return true;
}

void Renderer::Impl::LocateUniforms() {
    drawLocation = glGetUniformLocation(meshProgram, "uDraw");
    overlayUniforms.color.location = glGetUniformLocation(overlayProgram, "uColor");
    overlayUniforms.vignette.location = glGetUniformLocation(overlayProgram, "uVignette");
}

void Renderer::Impl::SetupMeshBuffers() {
    glGenBuffers(1, &meshVbo);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
    glBufferData(GL_ARRAY_BUFFER, meshes.vertices.size() * sizeof(MeshVertex),
                 meshes.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &meshIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, meshes.indices.size() * sizeof(uint16_t),
                 meshes.indices.data(), GL_STATIC_DRAW);

    // The only vertex array a frame needs: the sky, shadows and overlay read none, and the UI
    // adds its own attributes.
    glGenVertexArrays(1, &meshVao);
    glBindVertexArray(meshVao);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo);
    glBindVertexArray(0);

    // Read with texelFetch only; NEAREST makes a one-level float texture complete.
    glGenTextures(1, &frameTexture);
    glBindTexture(GL_TEXTURE_2D, frameTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// What a pass draws with. Every pass says all of it, so a frame starts from whatever the
// last one left.
void Renderer::Impl::Pass(bool depthWrite, bool blend, bool cull, bool offset) {
    gl.Enable(GL_DEPTH_TEST, true);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(depthWrite);
    gl.Enable(GL_BLEND, blend);
    if (blend) gl.BlendOver();
    gl.Enable(GL_CULL_FACE, cull);
    gl.CullFace(GL_BACK);
    gl.Enable(GL_POLYGON_OFFSET_FILL, offset);
    if (offset) gl.PolygonOffset(-1.0f, -2.0f);
}

void Renderer::Impl::DrawScene(const FrameDraw& frame, float) {
    const SceneView& v = frame.view;
    const Matrix4 viewProjection = v.projection * v.view;
    const size_t opaqueBatches = BuildBatches(frame, viewProjection);

    PlaceView(v, viewProjection);
    Upload();
    Pass(true, false, true, false);
    gl.UseProgram(meshProgram);
    gl.BindVertexArray(meshVao);
    DrawBatches(0, opaqueBatches, viewProjection);
    // The sky after the opaque meshes fills only what they left uncovered.
    DrawSky();
    DrawShadows(frame);
    if (opaqueBatches < batches.size()) {
        Pass(false, true, true, false);
        gl.UseProgram(meshProgram);
        DrawBatches(opaqueBatches, batches.size(), viewProjection);
    }
    gl.Enable(GL_DEPTH_TEST, false);
}

void Renderer::Impl::DrawSky() {
    Pass(false, false, false, false);
    gl.UseProgram(skyProgram);
    glDrawArrays(GL_TRIANGLES, 0, 4 * 24 * 6); // the grid of kSkyRayVertex; no attributes
    Call();
}

// Opaque instances grouped by mesh; translucent ones back to front, merged where
// neighbours share a mesh; none wholly outside the view (most of the road behind the
// rider), which would draw no pixel. Returns the number of opaque batches (they come first).
size_t Renderer::Impl::BuildBatches(const FrameDraw& frame, const Matrix4& viewProjection) {
    const SceneView& v = frame.view;
    const ViewVolume view(viewProjection);
    keys.clear();
    classOf.clear();
    for (uint32_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshInstance& m = frame.meshes[i];
        const Vector3 centre(m.model[3]);
        keys.push_back({int(m.mesh) * 2 + (Determinant3(m.model) < 0 ? 1 : 0),
                        glm::length(centre - v.cameraPosition), i});
        const float radius = PlacedRadius(m.model, meshes.ranges[size_t(m.mesh)].radius);
        classOf.push_back(view.Excludes(centre, radius) ? kOutOfView
                          : m.transparent               ? kTranslucent
                                                        : kOpaque);
    }
    // Opaque ones grouped by mesh, near to far inside each group so the depth test rejects
    // hidden pixels early; translucent ones far to near. Ties keep the list's order.
    SortClass(keys, classOf, kOpaque, lastOpaque, placed, opaque, NearToFar);
    SortClass(keys, classOf, kTranslucent, lastClear, placed, clear, FarToNear);

    batches.clear();
    auto runs = [&](const std::vector<SortKey>& list) {
        const size_t start = batches.size();
        for (const SortKey& k : list) {
            const MeshKind mesh = frame.meshes[k.index].mesh;
            const bool mirrored = (k.batchKey & 1) != 0;
            if (batches.size() == start || batches.back().mesh != mesh ||
                batches.back().mirrored != mirrored)
                batches.push_back({mesh, mirrored, 0, 0});
            ++batches.back().count;
        }
    };
    runs(opaque);
    const size_t opaqueBatches = batches.size();
    runs(clear);

    // The view first, the shadows after it, then the batches one after another.
    const size_t shadows = frame.shadows.size();
    size_t slots = kViewSlots + shadows;
    drawCounts.clear();
    drawOffsets.clear();
    drawInstances.clear();
    for (Batch& b : batches) {
        b.first = int(slots);
        slots += size_t(b.count);
        const MeshRange& range = meshes.ranges[size_t(b.mesh)];
        drawCounts.push_back(GLsizei(range.indexCount));
        drawOffsets.push_back(reinterpret_cast<const void*>(range.firstIndex * sizeof(uint16_t)));
        drawInstances.push_back(b.count);
    }
    const size_t rows = std::max((slots + kSlotsPerRow - 1) / kSlotsPerRow,
                                 (batches.size() + kDrawsPerRow - 1) / kDrawsPerRow);
    // What lies past the slots and draws in use is never read: it keeps whatever it held.
    texels.resize(rows * kRowTexels * kTexelFloats);
    auto slot = [&](size_t s) {
        return &texels[((s / kSlotsPerRow) * kRowTexels + (s % kSlotsPerRow) * kSlotTexels) *
                       kTexelFloats];
    };
    for (size_t i = 0; i < shadows; ++i) {
        const BlobShadow& sh = frame.shadows[i];
        const float at[5] = {sh.center.x, sh.center.y, sh.center.z, sh.radius, sh.strength};
        std::memcpy(slot(kViewSlots + i), at, sizeof at);
    }
    for (size_t i = 0; i < batches.size(); ++i)
        texels[((i / kDrawsPerRow) * kRowTexels + kSlotsPerRow * kSlotTexels) * kTexelFloats +
               i % kDrawsPerRow] = float(batches[i].first);
    // Each list is its batches' runs, one after another.
    auto fill = [&](const std::vector<SortKey>& list, size_t at) {
        for (const SortKey& k : list) {
            const MeshInstance& m = frame.meshes[k.index];
            float* to = slot(at++);
            std::memcpy(to, glm::value_ptr(m.model), 16 * sizeof(float));
            std::memcpy(to + 16, glm::value_ptr(m.color), 4 * sizeof(float));
        }
    };
    fill(opaque, kViewSlots + shadows);
    fill(clear, kViewSlots + shadows + opaque.size());
    stats.meshInstances = int(opaque.size() + clear.size());
    return opaqueBatches;
}

void Renderer::Impl::PlaceView(const SceneView& v, const Matrix4& viewProjection) {
    auto room = [](const Vector3& x) { return Vector4{x, 0.0f}; };
    const ViewTexels view{
        .viewProjection = viewProjection,
        .inverseViewProjection = glm::inverse(viewProjection),
        .cameraPosition = room(v.cameraPosition),
        .toLight = room(glm::normalize(v.toLight)),
        .lightColor = room(v.lightColor),
        .ambient = room(v.ambient),
        .skyTop = room(v.skyTop),
        .skyHorizon = room(v.skyHorizon),
        .ground = room(v.ground),
        .fog = {v.fogStart, v.fogEnd, 0.0f, 0.0f},
    };
    std::memcpy(texels.data(), &view, sizeof view);
}

// The frame's texels in one call (the texture grows as needed).
void Renderer::Impl::Upload() {
    const size_t rows = texels.size() / (kRowTexels * kTexelFloats);
    gl.BindTexture2D(0, frameTexture);
    if (rows > frameRows) {
        frameRows = std::max(rows, frameRows + frameRows / 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, GLsizei(kRowTexels), GLsizei(frameRows), 0,
                     GL_RGBA, GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(kRowTexels), GLsizei(rows), GL_RGBA, GL_FLOAT,
                    texels.data());
}

void Renderer::Impl::DrawBatches(size_t from, size_t to, const Matrix4& viewProjection) {
    // Our meshes wind counter-clockwise outward; whether that shows as counter-clockwise
    // on screen depends on the handedness of the camera's matrices.
    const bool flipped = Determinant3(viewProjection) > 0;
    for (size_t i = from, end = from; i < to; i = end) {
        const bool mirrored = batches[i].mirrored;
        while (end < to && batches[end].mirrored == mirrored)
            ++end;
        gl.FrontFace(flipped != mirrored ? GL_CW : GL_CCW);
#ifdef __EMSCRIPTEN__
        if (multiDraw) {
            // gl_DrawID counts from the call's first draw: the batches before this run are
            // passed too, with no instances, so that it is each batch's index.
            for (size_t j = 0; j < i; ++j)
                drawInstances[j] = 0;
            glMultiDrawElementsInstancedWEBGL(GL_TRIANGLES, drawCounts.data(), GL_UNSIGNED_SHORT,
                                              drawOffsets.data(), drawInstances.data(),
                                              GLsizei(end));
            Call();
            continue;
        }
#endif
        for (size_t j = i; j < end; ++j) {
            if (drawSent != int(j)) {
                glUniform1i(drawLocation, GLint(j));
                drawSent = int(j);
            }
            glDrawElementsInstanced(GL_TRIANGLES, drawCounts[j], GL_UNSIGNED_SHORT, drawOffsets[j],
                                    drawInstances[j]);
            Call();
        }
    }
}

void Renderer::Impl::DrawShadows(const FrameDraw& frame) {
    if (frame.shadows.empty()) return; // BuildBatches uploaded them
    gl.UseProgram(shadowProgram);
    Pass(false, true, false, true);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(frame.shadows.size()));
    Call();
}

void Renderer::Impl::DrawOverlay(Vector4 color, float vignette) {
    gl.UseProgram(overlayProgram);
    Set(overlayUniforms.color, color);
    Set(overlayUniforms.vignette, vignette);
    gl.Enable(GL_DEPTH_TEST, false);
    gl.Enable(GL_CULL_FACE, false);
    gl.Enable(GL_BLEND, true);
    gl.BlendOver();
    gl.BindAnyVertexArray(meshVao); // it reads no attributes
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Call();
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(std::string* error) {
    if (impl_->ready) return true;
    return impl_->Init(error);
}

bool Renderer::ready() const { return impl_->ready; }
const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::Render(const FrameDraw& frame, int width, int height) {
    Impl& r = *impl_;
    r.stats = {};
    if (!r.ready || width <= 0 || height <= 0) return;
    r.gl.Viewport(width, height);
    r.gl.Enable(GL_SCISSOR_TEST, false);
    r.gl.DepthMask(true);
    r.gl.ClearColor(0.05f, 0.06f, 0.08f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.drawScene) r.DrawScene(frame, float(width) / float(height));
    if (frame.vignette > 0.0f) r.DrawOverlay({frame.vignetteColor, 1}, Clamp01(frame.vignette));
    r.stats.uiQuads = r.ui.Draw(frame.ui, width, height, r.gl);
    if (r.stats.uiQuads > 0) r.Call();
    if (frame.flash.a > 0.0f) r.DrawOverlay(frame.flash, 0.0f);
}

void Renderer::ForgetGlState() { impl_->gl.Forget(); }

} // namespace ty::gles
