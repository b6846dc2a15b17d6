/*
 * Turns the frame's UI items into textured quads in one vertex buffer and draws them with a single
 * call. Init builds the atlas and program and records the vertex layout in the caller's vertex
 * array; Draw then turns each item into six vertices per quad, or reuses the buffer when the items
 * equal the last ones. Buffer order is paint order, as the depth test is off, so items must come
 * back to front. GL state in Draw goes through the shared GlState.
 */
#include "backends/gles/UiPass.h"

#include "backends/gles/Font.h"
#include "backends/gles/Gl.h"
#include "backends/gles/GlProgram.h"
#include "backends/gles/GlState.h"
#include "backends/gles/Shaders.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace ty::gles {
namespace {

// Clamping comes first because the cast would wrap: 1.2 gives 306, which would end up as 50.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Reads from whichever array buffer is bound at the call, so vbo_ must be bound before. Bytes are
// normalised: a colour of 255 reaches the shader as 1.0.
void Attribute(GLuint index, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, type == GL_UNSIGNED_BYTE, sizeof(UiPass::Vertex),
                          reinterpret_cast<void*>(offset));
}

} // namespace

UiPass::~UiPass() {
    // vbo_ is created only after the program links, so no program means no buffer either. The
    // vertex array stays with the caller.
    if (!program_) return;
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vbo_);
}

bool UiPass::Init(unsigned vertexArray, std::string* error) {
    if (!atlas_.Build(error)) return false;
    program_ = LinkProgram(kUiVertex, {kUiFragment}, error);
    if (!program_) return false;
    viewportUniform_ = glGetUniformLocation(program_, "uViewport");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uAtlas"), 1); // texture unit 1, for good
    // One vertex array for the scene and the UI: a frame binds none.
    vao_ = vertexArray;
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    Attribute(2, 2, GL_FLOAT, offsetof(Vertex, position));
    Attribute(3, 2, GL_FLOAT, offsetof(Vertex, uv));
    Attribute(4, 2, GL_FLOAT, offsetof(Vertex, texUv));
    Attribute(5, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    Attribute(6, 4, GL_FLOAT, offsetof(Vertex, shape));
    Attribute(7, 4, GL_FLOAT, offsetof(Vertex, fill));
    glBindVertexArray(0);
    return true;
}

// The axes are full edge vectors, so a quad may be rotated or skewed. Origin (10, 20) with axes
// (100, 0) and (0, 50) has its far corner at (110, 70). Shape and fill are the same at all six
// vertices.
void UiPass::Push(Vector2 origin, Vector2 ax, Vector2 ay, UvRect tex, const Vector4& color,
                  const float shape[4], const float fill[4]) {
    const Vector2 corners[4] = {origin, origin + ax, origin + ax + ay, origin + ay};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Corners 0 1 2 and 0 2 3: the vertex array's element buffer is the meshes'.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        Vertex v;
        v.position[0] = corners[i].x;
        v.position[1] = corners[i].y;
        v.uv[0] = uvs[i].x;
        v.uv[1] = uvs[i].y;
        const Vector2 t = glm::mix(tex.min, tex.max, uvs[i]);
        v.texUv[0] = t.x;
        v.texUv[1] = t.y;
        for (int c = 0; c < 4; ++c)
            v.color[c] = Byte(color[c]);
        std::memcpy(v.shape, shape, sizeof v.shape);
        std::memcpy(v.fill, fill, sizeof v.fill);
        vertices_.push_back(v);
    }
}

void UiPass::AddQuad(const UiQuad& q) {
    if (q.color.a <= 0.0f) return;
    if (q.fill != FillMethod::None && q.fillAmount <= 0.0f) return;
    const float w = glm::length(q.axisX), h = glm::length(q.axisY);
    float radius = 0;
    if (q.sprite == Sprite::Circle) radius = -1;
    // A given corner radius wins; otherwise Rounded takes 0.22 of the shorter side, 11 pixels for
    // a 100 by 50 rect, and a plain rect stays square.
    if (q.sprite == Sprite::Rounded || q.sprite == Sprite::None)
        radius = q.cornerRadius > 0            ? q.cornerRadius
                 : q.sprite == Sprite::Rounded ? 0.22f * std::min(w, h)
                                               : 0;
    const float shape[4] = {w, h, radius, 0};
    const float fill[4] = {float(q.fill), Clamp01(q.fillAmount), float(q.fillOrigin),
                           q.fillClockwise ? 0.0f : 1.0f};
    Push(q.origin, q.axisX, q.axisY, atlas_.SpriteTile(q.sprite), q.color, shape, fill);
}

void UiPass::AddText(const UiText& t) {
    if (t.text.empty() || t.color.a <= 0.0f) return;
    const float w = glm::length(t.axisX), h = glm::length(t.axisY);
    // Keeps the divisions below from dividing by zero.
    if (w <= 0 || h <= 0) return;
    const Vector2 ux = t.axisX / w, uy = t.axisY / h;
    const float shape[4] = {0, 0, 0, t.outline ? 2.0f : 1.0f};
    const float fill[4] = {0, 1, 0, 0};
    for (const PlacedGlyph& g :
         Font::Embedded().Layout(t.text, {w, h}, t.fontSize, t.alignH, t.alignV)) {
        const Vector2 size = g.max - g.min;
        // The glyph's top row is its smallest v.
        const UvRect tex{atlas_.FontUv({g.uvMin.x, g.uvMax.y}),
                         atlas_.FontUv({g.uvMax.x, g.uvMin.y})};
        // Layout works in the box's own pixels; the unit axes turn that into screen space. In a
        // box whose axisX is (0, 200), a glyph at x 10 moves 10 pixels along screen y, so text
        // follows a rotated box.
        Push(t.origin + ux * g.min.x + uy * g.min.y, ux * size.x, uy * size.y, tex, t.color, shape,
             fill);
    }
}

int UiPass::Draw(const std::vector<UiItem>& items, int width, int height, GlState& gl) {
    // Most frames show the same labels and panels as the last one: their glyphs are laid out
    // and uploaded once, and drawn again from the buffer.
    const bool same = uploaded_ && items == drawn_;
    if (!same) {
        vertices_.clear();
        for (const UiItem& item : items) {
            if (auto* q = std::get_if<UiQuad>(&item))
                AddQuad(*q);
            else
                AddText(std::get<UiText>(item));
        }
        drawn_ = items;
    }
    const size_t quads = vertices_.size() / 6;
    // Covers an empty list and one whose items were all skipped. The old buffer stays in place,
    // but drawn_ has changed, so the earlier items would be built and uploaded again.
    if (quads == 0) return 0;

    gl.BindVertexArray(vao_);
    if (!same) {
        gl.BindArrayBuffer(vbo_);
        glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(),
                     GL_STREAM_DRAW);
        uploaded_ = true;
    }
    gl.UseProgram(program_);
    // glUniform2f writes to the program in use, so this follows UseProgram. The program keeps the
    // value between frames, and the initial -1 makes the first Draw set it.
    if (const Vector2 size{float(width), float(height)}; size != viewport_) {
        glUniform2f(viewportUniform_, size.x, size.y);
        viewport_ = size;
    }
    gl.BindTexture2D(1, atlas_.texture());
    gl.Enable(GL_DEPTH_TEST, false);
    gl.Enable(GL_CULL_FACE, false);
    gl.Enable(GL_BLEND, true);
    gl.BlendOver();
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads * 6));
    return int(quads);
}

} // namespace ty::gles
