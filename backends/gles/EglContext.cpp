/*
 * Sets up a GL ES 3 context that needs no window, by way of Mesa's surfaceless EGL platform.
 * Create works through display, initialisation, API and context, stops at the first step that
 * fails and passes on the reason. What it has acquired by then stays in the members, and the
 * destructor releases it.
 */
#include "backends/gles/EglContext.h"

#include "backends/gles/Gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <string_view>

namespace ty::gles {
namespace {

std::string Hex(EGLint code) {
    // The longest result, "0x" with eight digits and the terminator, takes 11 characters.
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(code));
    return text;
}

} // namespace

EglContext::~EglContext() {
    if (!display_) return;
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    // A context that is still current is only marked for deletion, so it is released from the
    // thread first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
    eglTerminate(display);
}

bool EglContext::Create(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Asking without a display lists the client extensions; the result is null where EGL does not
    // support that query.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || std::string_view(extensions).find("EGL_MESA_platform_surfaceless") ==
                           std::string_view::npos)
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("EGL lacks eglGetPlatformDisplayEXT");
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor))
        return fail("eglInitialize failed: " + Hex(eglGetError()));
    // Stored as soon as it is initialised, so that the destructor terminates it if a later step
    // fails. Failures before this point leave it null, with nothing to undo.
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL cannot bind the GL ES API");

    // No config and no surface: everything draws into framebuffer objects.
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return fail("cannot create a GL ES 3 context: " + Hex(eglGetError()));
    context_ = context;
    if (!MakeCurrent()) return fail("cannot make the GL ES context current: " + Hex(eglGetError()));
    return true;
}

bool EglContext::MakeCurrent() {
    // Without a successful Create there is no context to bind.
    if (!context_) return false;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

std::string EglContext::rendererName() const {
    const GLubyte* name = context_ ? glGetString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace ty::gles
