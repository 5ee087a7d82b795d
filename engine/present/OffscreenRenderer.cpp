#include "engine/present/OffscreenRenderer.h"

#define GL_GLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// Mesa's software device, found among the EGL devices; else Mesa's surfaceless platform.
EGLDisplay SoftwareDisplay() {
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    auto queryString = reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(eglGetProcAddress("eglQueryDeviceStringEXT"));
    auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!platformDisplay) return EGL_NO_DISPLAY;
    if (queryDevices && queryString) {
        EGLDeviceEXT devices[16];
        EGLint count = 0;
        if (queryDevices(16, devices, &count))
            for (EGLint i = 0; i < count; ++i) {
                const char* ext = queryString(devices[i], EGL_EXTENSIONS);
                if (ext && std::strstr(ext, "EGL_MESA_device_software"))
                    return platformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
            }
    }
    return platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// The driver's display is opened once for the process and never closed: terminating it unloads
// the driver, whose one-time set-up would then read as leaked, and opening it again costs time.
// Each runtime has its own context on it.
EGLDisplay SharedDisplay(std::string& error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool opened = false;
    if (!opened) {
        opened = true;
        // The game starts no thread of its own, and the driver's would outlive the capture: idle,
        // its rasteriser threads still slowed every later frame by a few per cent, and its shader
        // cache's thread wrote files under the user's home (a capture writes its picture only).
        // So the driver draws on the calling thread and keeps no cache. A setting the user made stands.
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        display = SoftwareDisplay();
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
            failure = fmt::format("no software OpenGL display (EGL error 0x{:x})", eglGetError());
            display = EGL_NO_DISPLAY;
        }
    }
    error = failure;
    return display;
}

void DrawTriangles(const FrameDrawing::Triangles& t) {
    if (t.Count() == 0) return;
    glVertexPointer(3, GL_FLOAT, 0, t.positions.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, t.colors.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(t.Count() * 3));
}

}  // namespace

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Open(std::string& error) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    EGLDisplay display = SharedDisplay(error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    r->display = display;
    const EGLint attributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(display, attributes, &config, 1, &configs)) configs = 0;
    EGLContext context = eglCreateContext(display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = fmt::format("no OpenGL context off screen (EGL error 0x{:x})", eglGetError());
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        return nullptr;
    }
    r->context = context;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    r->largest = largest;
    glGenFramebuffers(1, &r->framebuffer);
    glGenRenderbuffers(1, &r->colorBuffer);
    glGenRenderbuffers(1, &r->depthBuffer);
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    if (context) {
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
        glDeleteFramebuffers(1, &framebuffer);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
    }
}

bool OffscreenRenderer::Resize(int w, int h, std::string& error) {
    if (w == width && h == height) return true;
    if (w < 1 || h < 1 || w > largest || h > largest) {
        error = fmt::format("the renderer draws pictures of 1 to {} pixels a side, not {}x{}", largest, w, h);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = fmt::format("the renderer cannot hold a picture of {}x{}", w, h);
        width = height = 0;
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool OffscreenRenderer::Draw(const FrameDrawing& frame, std::vector<uint8_t>& rgba, std::string& error) {
    if (!eglMakeCurrent(static_cast<EGLDisplay>(display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(context))) {
        error = "the OpenGL context was lost";
        return false;
    }
    if (!Resize(frame.width, frame.height, error)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDisable(GL_DITHER);
    glShadeModel(GL_FLAT);
    glDisable(GL_LIGHTING);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Where no camera draws, the screen is black.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frame.width, frame.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Each camera clears its viewport to the sky, then draws the layers it sees.
    const Color sky = CaptureLook::Sky();
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);   // the projection mirrors the world's z: outward faces turn clockwise
    for (const FrameDrawing::View& view : frame.views) {
        glViewport(view.x, view.y, view.width, view.height);
        glScissor(view.x, view.y, view.width, view.height);
        glClearColor(sky.r, sky.g, sky.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(glm::value_ptr(view.viewProjection));
        for (size_t layer = 0; layer < frame.layers.size(); ++layer) {
            if ((view.cullingMask & (1u << layer)) == 0) continue;
            glEnable(GL_CULL_FACE);
            DrawTriangles(frame.layers[layer].closed);
            glDisable(GL_CULL_FACE);
            DrawTriangles(frame.layers[layer].open);
        }
    }

    // The canvases on top, in screen pixels.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, frame.width, frame.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, frame.width, 0, frame.height, -1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisableClientState(GL_COLOR_ARRAY);
    for (const FrameDrawing::Quad& q : frame.overlay) {
        const float corners[] = {q.x0, q.y0, q.x1, q.y0, q.x1, q.y1, q.x0, q.y1};
        glColor4ub(q.color[0], q.color[1], q.color[2], q.color[3]);
        glVertexPointer(2, GL_FLOAT, 0, corners);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }
    glDisable(GL_BLEND);
    glDisableClientState(GL_VERTEX_ARRAY);

    rgba.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = fmt::format("OpenGL error 0x{:x} while drawing", e);
        return false;
    }
    return true;
}

}  // namespace engine
