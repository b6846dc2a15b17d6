// The UI pass: every rect, sprite and glyph of a frame in one merged buffer, one call; a
// frame whose items equal the last one's draws that buffer again without remaking it.
//
//   UiPass ui;
//   ui.Init(vertexArray, &error);      // the scene's, which takes the UI's attributes too
//   int quads = ui.Draw(frame.ui, width, height, gl);   // 0: nothing drawn, no call made
#pragma once

#include "backends/gles/DrawList.h"
#include "backends/gles/UiAtlas.h"

#include <string>
#include <vector>

namespace ty::gles {

class GlState;

class UiPass {
  public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // `vertexArray` gets the UI's attributes (locations 2 to 7) beside what it has.
    bool Init(unsigned vertexArray, std::string* error);
    // Draws the items in order over what is there; returns the quads drawn.
    int Draw(const std::vector<UiItem>& items, int width, int height, GlState& gl);

    struct Vertex {
        float position[2];
        float uv[2];    // 0..1 across the rect
        float texUv[2]; // in the atlas
        uint8_t color[4];
        float shape[4]; // size in pixels, corner radius (-1: ellipse), glyph mode
        float fill[4];  // method, amount, origin, counter-clockwise
    };

  private:
    void AddQuad(const UiQuad& q);
    void AddText(const UiText& t);
    void Push(Vector2 origin, Vector2 ax, Vector2 ay, UvRect tex, const Vector4& color,
              const float shape[4], const float fill[4]);

    UiAtlas atlas_;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int viewportUniform_ = -1;
    Vector2 viewport_{-1.0f};      // what uViewport holds
    std::vector<Vertex> vertices_; // two triangles a quad
    std::vector<UiItem> drawn_;    // what vertices_ were made from
    bool uploaded_ = false;        // vertices_ are in vbo_
};

} // namespace ty::gles
