#include "backends/gles/Renderer.h"

#include "backends/gles/Font.h"
#include "backends/gles/Gl.h"
#include "backends/gles/Meshes.h"
#include "backends/gles/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ty::gles {
namespace {

struct Instance {
    float model[16];
    float color[4];
};
static_assert(sizeof(Instance) == 80);

struct UiVertex {
    float position[2];
    float uv[2];
    uint8_t color[4];
    float params[4];
    float shape[4];
};

// Consecutive instances drawn by one call.
struct Batch {
    MeshKind mesh;
    bool mirrored;
    int first, count;
};

GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error) *error = std::string("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error) *error = std::string("program link failed: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

float Determinant3(const Matrix4& m) { return glm::determinant(glm::mat3(m)); }

} // namespace

struct Renderer::Impl {
    bool ready = false;
    RenderStats stats;
    MeshSet meshes;

    GLuint meshProgram = 0, skyProgram = 0, shadowProgram = 0, uiProgram = 0, overlayProgram = 0;
    GLuint meshVao = 0, meshVbo = 0, meshIbo = 0, instanceVbo = 0;
    GLuint shadowVao = 0, shadowVbo = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    GLuint emptyVao = 0;
    GLuint atlas = 0;
    size_t uiIndexCapacity = 0; // quads

    std::vector<Instance> instances;
    std::vector<Batch> batches;
    std::vector<UiVertex> uiVertices;

    ~Impl() {
        if (!ready) return;
        for (GLuint p : {meshProgram, skyProgram, shadowProgram, uiProgram, overlayProgram})
            glDeleteProgram(p);
        GLuint buffers[] = {meshVbo, meshIbo, instanceVbo, shadowVbo, uiVbo, uiIbo};
        glDeleteBuffers(6, buffers);
        GLuint vaos[] = {meshVao, shadowVao, uiVao, emptyVao};
        glDeleteVertexArrays(4, vaos);
        glDeleteTextures(1, &atlas);
    }

    bool Init(std::string* error);
    void SetupMeshBuffers();
    void SetupUi();
    void DrawScene(const FrameDraw& frame, float aspect);
    void DrawMeshes(const FrameDraw& frame, const Matrix4& viewProjection);
    void DrawShadows(const FrameDraw& frame, const Matrix4& viewProjection);
    void DrawOverlay(Vector4 color, float vignette);
    void DrawUi(const FrameDraw& frame, int width, int height);
    void AddQuad(const UiQuad& q);
    void AddText(const UiText& t);
    void PushQuad(Vector2 origin, Vector2 ax, Vector2 ay, Vector2 uv0, Vector2 uv1,
                  const Vector4& color, const float params[4], const float shape[4]);
    void BindInstances(size_t firstInstance);
    void Call() { ++stats.drawCalls; }
};

bool Renderer::Impl::Init(std::string* error) {
    meshProgram = Link(kMeshVertex, kMeshFragment, error);
    skyProgram = meshProgram ? Link(kSkyVertex, kSkyFragment, error) : 0;
    shadowProgram = skyProgram ? Link(kShadowVertex, kShadowFragment, error) : 0;
    uiProgram = shadowProgram ? Link(kUiVertex, kUiFragment, error) : 0;
    overlayProgram = uiProgram ? Link(kSkyVertex, kOverlayFragment, error) : 0;
    if (!overlayProgram) return false;
    meshes = BuildMeshes();
    SetupMeshBuffers();
    SetupUi();
    glGenVertexArrays(1, &emptyVao);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "GL error during set-up: " + std::to_string(e);
        return false;
    }
    ready = true;
    return true;
}

void Renderer::Impl::SetupMeshBuffers() {
    glGenVertexArrays(1, &meshVao);
    glBindVertexArray(meshVao);
    glGenBuffers(1, &meshVbo);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
    glBufferData(GL_ARRAY_BUFFER, meshes.vertices.size() * sizeof(MeshVertex),
                 meshes.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &meshIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, meshes.indices.size() * sizeof(uint16_t),
                 meshes.indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint loc = 2; loc <= 6; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    BindInstances(0);

    glGenVertexArrays(1, &shadowVao);
    glBindVertexArray(shadowVao);
    glGenBuffers(1, &shadowVbo);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

// ES 3.0 has no base instance, so each batch re-points the instance attributes.
void Renderer::Impl::BindInstances(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t base = firstInstance * sizeof(Instance);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
}

void Renderer::Impl::SetupUi() {
    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glGenBuffers(1, &uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, params)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, shape)));
    glGenBuffers(1, &uiIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glBindVertexArray(0);

    const Font& font = Font::Embedded();
    glGenTextures(1, &atlas);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.atlas().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Renderer::Impl::DrawScene(const FrameDraw& frame, float) {
    const SceneView& v = frame.view;
    const Matrix4 viewProjection = v.projection * v.view;

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(skyProgram);
    Matrix4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(glGetUniformLocation(skyProgram, "uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(inverse));
    glUniform3fv(glGetUniformLocation(skyProgram, "uCameraPosition"), 1,
                 glm::value_ptr(v.cameraPosition));
    glUniform3fv(glGetUniformLocation(skyProgram, "uSkyTop"), 1, glm::value_ptr(v.skyTop));
    glUniform3fv(glGetUniformLocation(skyProgram, "uSkyHorizon"), 1,
                 glm::value_ptr(v.skyHorizon));
    glUniform3fv(glGetUniformLocation(skyProgram, "uGround"), 1, glm::value_ptr(v.ground));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Call();

    DrawMeshes(frame, viewProjection);
}

void Renderer::Impl::DrawMeshes(const FrameDraw& frame, const Matrix4& viewProjection) {
    const SceneView& v = frame.view;
    // Opaque instances grouped by mesh; translucent ones back to front, merged where
    // neighbours share a mesh.
    std::vector<const MeshInstance*> opaque, clear;
    for (const MeshInstance& m : frame.meshes) (m.transparent ? clear : opaque).push_back(&m);
    auto key = [](const MeshInstance* m) {
        return int(m->mesh) * 2 + (Determinant3(m->model) < 0 ? 1 : 0);
    };
    std::stable_sort(opaque.begin(), opaque.end(),
                     [&](auto* a, auto* b) { return key(a) < key(b); });
    auto depth = [&](const MeshInstance* m) {
        return glm::length(Vector3(m->model[3]) - v.cameraPosition);
    };
    std::stable_sort(clear.begin(), clear.end(),
                     [&](auto* a, auto* b) { return depth(a) > depth(b); });

    instances.clear();
    batches.clear();
    auto append = [&](const std::vector<const MeshInstance*>& list) {
        size_t start = batches.size();
        for (const MeshInstance* m : list) {
            bool mirrored = Determinant3(m->model) < 0;
            if (batches.size() == start || batches.back().mesh != m->mesh ||
                batches.back().mirrored != mirrored)
                batches.push_back({m->mesh, mirrored, int(instances.size()), 0});
            ++batches.back().count;
            Instance inst;
            std::memcpy(inst.model, glm::value_ptr(m->model), sizeof inst.model);
            std::memcpy(inst.color, glm::value_ptr(m->color), sizeof inst.color);
            instances.push_back(inst);
        }
        return batches.size() - start;
    };
    append(opaque);
    const size_t opaqueBatches = batches.size();
    append(clear);
    stats.meshInstances = int(instances.size());
    if (!instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, instances.size() * sizeof(Instance), instances.data(),
                     GL_STREAM_DRAW);
    }

    glUseProgram(meshProgram);
    glUniformMatrix4fv(glGetUniformLocation(meshProgram, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    Vector3 toLight = glm::normalize(v.toLight);
    glUniform3fv(glGetUniformLocation(meshProgram, "uToLight"), 1, glm::value_ptr(toLight));
    glUniform3fv(glGetUniformLocation(meshProgram, "uLightColor"), 1,
                 glm::value_ptr(v.lightColor));
    glUniform3fv(glGetUniformLocation(meshProgram, "uAmbient"), 1, glm::value_ptr(v.ambient));
    glUniform3fv(glGetUniformLocation(meshProgram, "uCameraPosition"), 1,
                 glm::value_ptr(v.cameraPosition));
    glUniform2f(glGetUniformLocation(meshProgram, "uFog"), v.fogStart, v.fogEnd);
    glUniform3fv(glGetUniformLocation(meshProgram, "uSkyTop"), 1, glm::value_ptr(v.skyTop));
    glUniform3fv(glGetUniformLocation(meshProgram, "uSkyHorizon"), 1,
                 glm::value_ptr(v.skyHorizon));
    glUniform3fv(glGetUniformLocation(meshProgram, "uGround"), 1, glm::value_ptr(v.ground));

    // Our meshes wind counter-clockwise outward; whether that shows as counter-clockwise
    // on screen depends on the handedness of the camera's matrices.
    const bool flipped = Determinant3(viewProjection) > 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBindVertexArray(meshVao);
    for (size_t i = 0; i < batches.size(); ++i) {
        const Batch& b = batches[i];
        if (i == opaqueBatches) {
            DrawShadows(frame, viewProjection);
            glUseProgram(meshProgram);
            glBindVertexArray(meshVao);
            glEnable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else if (i == 0) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        glFrontFace(flipped != b.mirrored ? GL_CW : GL_CCW);
        const MeshRange& range = meshes.ranges[size_t(b.mesh)];
        BindInstances(size_t(b.first));
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_SHORT,
                                reinterpret_cast<void*>(range.firstIndex * sizeof(uint16_t)),
                                b.count);
        Call();
    }
    if (batches.size() == opaqueBatches) DrawShadows(frame, viewProjection);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void Renderer::Impl::DrawShadows(const FrameDraw& frame, const Matrix4& viewProjection) {
    if (frame.shadows.empty()) return;
    std::vector<float> data;
    data.reserve(frame.shadows.size() * 5);
    for (const BlobShadow& s : frame.shadows)
        data.insert(data.end(), {s.center.x, s.center.y, s.center.z, s.radius, s.strength});
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STREAM_DRAW);
    glUseProgram(shadowProgram);
    glUniformMatrix4fv(glGetUniformLocation(shadowProgram, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glBindVertexArray(shadowVao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(frame.shadows.size()));
    Call();
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::Impl::DrawOverlay(Vector4 color, float vignette) {
    glUseProgram(overlayProgram);
    glUniform4fv(glGetUniformLocation(overlayProgram, "uColor"), 1, glm::value_ptr(color));
    glUniform1f(glGetUniformLocation(overlayProgram, "uVignette"), vignette);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Call();
}

void Renderer::Impl::PushQuad(Vector2 origin, Vector2 ax, Vector2 ay, Vector2 uv0, Vector2 uv1,
                              const Vector4& color, const float params[4],
                              const float shape[4]) {
    const Vector2 corners[4] = {origin, origin + ax, origin + ax + ay, origin + ay};
    const Vector2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    for (int i = 0; i < 4; ++i) {
        UiVertex vtx;
        vtx.position[0] = corners[i].x;
        vtx.position[1] = corners[i].y;
        vtx.uv[0] = uvs[i].x;
        vtx.uv[1] = uvs[i].y;
        for (int c = 0; c < 4; ++c) vtx.color[c] = Byte(color[c]);
        std::memcpy(vtx.params, params, sizeof vtx.params);
        std::memcpy(vtx.shape, shape, sizeof vtx.shape);
        uiVertices.push_back(vtx);
    }
}

void Renderer::Impl::AddQuad(const UiQuad& q) {
    if (q.color.a <= 0.0f) return;
    if (q.fill != FillMethod::None && q.fillAmount <= 0.0f) return;
    const float params[4] = {float(q.sprite), float(q.fill), Clamp01(q.fillAmount),
                             float(q.fillOrigin + (q.fillClockwise ? 0 : 4))};
    const float shape[4] = {glm::length(q.axisX), glm::length(q.axisY), q.cornerRadius,
                            float(q.sectors)};
    PushQuad(q.origin, q.axisX, q.axisY, {0, 0}, {1, 1}, q.color, params, shape);
}

void Renderer::Impl::AddText(const UiText& t) {
    if (t.text.empty() || t.color.a <= 0.0f) return;
    const float w = glm::length(t.axisX), h = glm::length(t.axisY);
    if (w <= 0 || h <= 0) return;
    const Vector2 ux = t.axisX / w, uy = t.axisY / h;
    const float params[4] = {float(Sprite::Glyph), 0, 1, 0};
    const float shape[4] = {0, 0, 0, t.outline ? 1.0f : 0.0f};
    for (const PlacedGlyph& g : Font::Embedded().Layout(t.text, {w, h}, t.fontSize, t.alignH,
                                                        t.alignV)) {
        Vector2 size = g.max - g.min;
        PushQuad(t.origin + ux * g.min.x + uy * g.min.y, ux * size.x, uy * size.y,
                 {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, t.color, params, shape);
    }
}

void Renderer::Impl::DrawUi(const FrameDraw& frame, int width, int height) {
    uiVertices.clear();
    for (const UiItem& item : frame.ui) {
        if (auto* q = std::get_if<UiQuad>(&item)) AddQuad(*q);
        else AddText(std::get<UiText>(item));
    }
    const size_t quads = uiVertices.size() / 4;
    stats.uiQuads = int(quads);
    if (quads == 0) return;

    glBindVertexArray(uiVao);
    if (quads > uiIndexCapacity) {
        uiIndexCapacity = std::max(quads, uiIndexCapacity * 2);
        std::vector<uint32_t> indices;
        indices.reserve(uiIndexCapacity * 6);
        for (uint32_t i = 0; i < uiIndexCapacity; ++i)
            indices.insert(indices.end(),
                           {4 * i, 4 * i + 1, 4 * i + 2, 4 * i, 4 * i + 2, 4 * i + 3});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, uiVertices.size() * sizeof(UiVertex), uiVertices.data(),
                 GL_STREAM_DRAW);
    glUseProgram(uiProgram);
    glUniform2f(glGetUniformLocation(uiProgram, "uViewport"), float(width), float(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glUniform1i(glGetUniformLocation(uiProgram, "uAtlas"), 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    Call();
    glBindVertexArray(0);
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
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.05f, 0.06f, 0.08f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.drawScene) r.DrawScene(frame, float(width) / float(height));
    if (frame.vignette > 0.0f) r.DrawOverlay({frame.vignetteColor, 1}, Clamp01(frame.vignette));
    r.DrawUi(frame, width, height);
    if (frame.flash.a > 0.0f) r.DrawOverlay(frame.flash, 0.0f);
    glDisable(GL_BLEND);
}

} // namespace ty::gles
