/*
 * Holds a colour texture and a depth-stencil renderbuffer behind one framebuffer, all made and
 * freed together. Bind creates them on first use or at a new size, drawing fills them, and Present
 * or a pass reading the colour texture carries the picture on. A framebuffer name of 0 stands for
 * holding nothing.
 */
#include "platform/render/gl/WorldFramebuffer.h"

#include <epoxy/gl.h>

#include <cassert>

namespace platform {

WorldFramebuffer::~WorldFramebuffer() {
    Release();
}

void WorldFramebuffer::Release() {
    if (framebuffer_ == 0) {
        return;  // nothing held: the steady case while the world is drawn straight onto the screen
    }
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
    // Zeroed names make a repeated Release, such as the destructor's, do nothing and make the next
    // Bind build afresh.
    framebuffer_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

void WorldFramebuffer::Bind(glm::ivec2 size) {
    // Rebuilding replaces the colour texture, so a name fetched before a change of size must be
    // fetched again.
    if (framebuffer_ == 0 || size != size_) {
        Release();
        size_ = size;

        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        // A null pointer only reserves storage: the contents are undefined until cleared or drawn.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);

        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        assert(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
               "the world's offscreen picture has formats every GL 3.3 driver renders to");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void WorldFramebuffer::Present(unsigned target, glm::ivec2 targetSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Only colour is copied; GL permits linear filtering in a blit only without depth and stencil.
    // At equal sizes nearest copies pixel for pixel.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, targetSize.x, targetSize.y, GL_COLOR_BUFFER_BIT,
                      size_ == targetSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace platform
