#include "platform/render/gl/WorldFramebuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cassert>

namespace platform {
namespace {

// A renderbuffer of `format`, multisampled when samples > 0.
unsigned MakeStorage(GLenum format, glm::ivec2 size, int samples) {
    unsigned buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    }
    return buffer;
}

// The samples the driver makes of a request for `samples`: it may round up, and GL_MAX_SAMPLES alone does
// not say to what.
int GivenSamples(int samples) {
    unsigned buffer = MakeStorage(GL_RGBA8, {1, 1}, samples);
    GLint given = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
    glDeleteRenderbuffers(1, &buffer);
    return given;
}

}  // namespace

int WorldFramebuffer::SamplesFor(int samples) {
    const int most = std::clamp(samples, 0, kMostProbed);
    int& answer = probed_[static_cast<std::size_t>(most)];
    if (answer < 0) {
        GLint driverMost = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &driverMost);
        answer = 0;
        for (int asked = std::min(most, static_cast<int>(driverMost)); asked >= 2 && answer == 0; --asked) {
            const int given = GivenSamples(asked);
            answer = given <= most ? given : 0;
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    return answer;
}

WorldFramebuffer::~WorldFramebuffer() {
    Release();
}

void WorldFramebuffer::Release() {
    if (draw_ == 0) {
        return;  // nothing held: the steady case while the world is drawn straight onto the screen
    }
    glDeleteFramebuffers(1, &resolve_);
    glDeleteRenderbuffers(1, &resolve_color_);
    glDeleteFramebuffers(1, &draw_);
    glDeleteRenderbuffers(1, &draw_depth_);
    glDeleteRenderbuffers(1, &draw_color_);
    draw_ = draw_color_ = draw_depth_ = resolve_ = resolve_color_ = 0;
    size_ = glm::ivec2(0);
    samples_ = 0;
    requested_samples_ = -1;
}

void WorldFramebuffer::Bind(glm::ivec2 size, int samples) {
    if (draw_ == 0 || size != size_ || samples != requested_samples_) {
        Release();
        size_ = size;
        requested_samples_ = samples;
        samples_ = SamplesFor(samples);

        glGenFramebuffers(1, &draw_);
        glBindFramebuffer(GL_FRAMEBUFFER, draw_);
        draw_color_ = MakeStorage(GL_RGBA8, size_, samples_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, draw_color_);
        draw_depth_ = MakeStorage(GL_DEPTH24_STENCIL8, size_, samples_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, draw_depth_);
        assert(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
               "the world's offscreen picture has formats every GL 3.3 driver renders to");
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, draw_);
}

void WorldFramebuffer::Present(unsigned target, glm::ivec2 targetSize) {
    unsigned source = draw_;
    if (samples_ > 0 && size_ == targetSize) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        return;
    }
    if (samples_ > 0) {
        if (resolve_ == 0) {  // made only for the rare picture that is both multisampled and scaled
            glGenFramebuffers(1, &resolve_);
            glBindFramebuffer(GL_FRAMEBUFFER, resolve_);
            resolve_color_ = MakeStorage(GL_RGBA8, size_, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolve_color_);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolve_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, targetSize.x, targetSize.y, GL_COLOR_BUFFER_BIT,
                      size_ == targetSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace platform
