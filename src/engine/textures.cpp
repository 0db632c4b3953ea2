/*
 * Uploads Images as GL textures and keeps them in named slots, addressed by handles that carry a
 * slot index and a generation. On the GL thread with a context, create makes the texture at once;
 * otherwise it keeps a copy of the image, and glName uploads that copy on the GL thread. freeSlot
 * deletes the GL name, or defers the deletion, and bumps the generation so old handles stop
 * resolving. A mutex guards slots, names and deferred deletes. slotOf never resolves slot 0.
 */
#include "engine/textures.h"

#include <QImage>
#include <algorithm>

#include "engine/gl_functions.h"

namespace kf {

uint32_t createGlTexture(const Image& img, bool mipmaps) {
    // Returns 0 for an empty image or when no context can be made current.
    if (img.empty() || !makeEngineContextCurrent()) return 0;
    GlFunctions* f = gl();
    // Put back what was bound: the renderer caches its bindings.
    GLint previous = 0;
    f->glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    uint32_t id = 0;
    f->glGenTextures(1, &id);
    f->glBindTexture(GL_TEXTURE_2D, id);
    // Rows of the image are read tightly packed.
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, img.data());
    int levels = 1;
    // Counts levels by halving the larger side down to 1, up to maxMipLevels. Example: 256x64
    // gives 256, 128, and so on down to 2, which is 9 levels (0 to 8) if the cap allows.
    for (int s = std::max(img.width(), img.height()); mipmaps && s > 1 && levels < maxMipLevels;
         s /= 2)
        ++levels;
    // Limits sampling to the levels that glGenerateMipmap fills.
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                       levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (levels > 1) f->glGenerateMipmap(GL_TEXTURE_2D);
    f->glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return id;
}

void updateGlTexture(uint32_t id, int x, int y, const Image& pixels) {
    // Zero ids, empty images or no context make this a silent no-op.
    if (!id || pixels.empty() || !makeEngineContextCurrent()) return;
    GlFunctions* f = gl();
    GLint previous = 0;
    f->glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    f->glBindTexture(GL_TEXTURE_2D, id);
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    f->glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width(), pixels.height(), GL_RGBA,
                       GL_UNSIGNED_BYTE, pixels.data());
    f->glBindTexture(GL_TEXTURE_2D, GLuint(previous));
}

namespace {

bool isOpaque(const Image& img) {
    const uint8_t* p = img.data();
    // Checks every alpha byte; an empty image counts as opaque.
    for (size_t i = 3, n = size_t(img.width()) * img.height() * 4; i < n; i += 4)
        if (p[i] != 255) return false;
    return true;
}

}  // namespace

TextureManager::~TextureManager() { releaseAll(); }

TextureHandle TextureManager::load(const std::string& name, const std::string& file) {
    Image img;
    img.load(file);  // stays empty when missing or unreadable
    return create(name, img);
}

TextureHandle TextureManager::create(const std::string& name, const QImage& image) {
    return create(name, Image::fromQImage(image));
}

TextureHandle TextureManager::create(const std::string& name, const Image& image, bool mipmaps) {
    uint32_t glId = 0;
    std::shared_ptr<const Image> pending;
    if (onGlThread()) glId = createGlTexture(image, mipmaps);
    // Off the GL thread, or on it before the window has a context: keep the
    // image and upload it at first use.
    if (!glId && !image.empty()) pending = std::make_shared<const Image>(image);
    std::lock_guard lock(mutex_);
    // Recreating a name frees the old slot first. The freed index is then popped again at once, so
    // the name keeps its index with the next generation, and old handles go stale.
    if (auto it = byName_.find(name); it != byName_.end()) freeSlot(it->second);
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.name = name;
    s.glName = glId;
    s.width = glId || pending ? image.width() : 0;
    s.height = glId || pending ? image.height() : 0;
    s.used = true;
    s.mipmaps = mipmaps;
    s.opaque = isOpaque(image);
    s.pending = std::move(pending);
    byName_[name] = index;
    return TextureHandle{index, s.generation};
}

void TextureManager::freeSlot(uint32_t index) {
    Slot& s = slots_[index];
    if (s.glName) {
        // Without a context the name waits in deferredDeletes_ until releaseAll or the next
        // pending upload in glName.
        if (makeEngineContextCurrent()) gl()->glDeleteTextures(1, &s.glName);
        else deferredDeletes_.push_back(s.glName);
    }
    byName_.erase(s.name);
    // The generation survives the reset of the slot, so handles to its earlier contents never
    // match again.
    const uint32_t generation = s.generation + 1;
    s = Slot{};
    s.generation = generation;
    freeSlots_.push_back(index);
}

bool TextureManager::release(const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto it = byName_.find(name);
    if (it == byName_.end()) return false;
    freeSlot(it->second);
    return true;
}

void TextureManager::releaseAll() {
    std::lock_guard lock(mutex_);
    // Starts at 1, matching slotOf, which never resolves slot 0.
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].used) freeSlot(i);
    deleteDeferred();
}

TextureHandle TextureManager::find(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto it = byName_.find(name);
    if (it == byName_.end()) return {};
    return TextureHandle{it->second, slots_[it->second].generation};
}

const TextureManager::Slot* TextureManager::slotOf(TextureHandle h) const {
    if (h.slot == 0 || h.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.slot];
    return s.used && s.generation == h.generation ? &s : nullptr;
}

bool TextureManager::alive(TextureHandle h) const {
    std::lock_guard lock(mutex_);
    return slotOf(h) != nullptr;
}

int TextureManager::width(TextureHandle h) const {
    std::lock_guard lock(mutex_);
    const Slot* s = slotOf(h);
    return s ? s->width : 0;
}

int TextureManager::height(TextureHandle h) const {
    std::lock_guard lock(mutex_);
    const Slot* s = slotOf(h);
    return s ? s->height : 0;
}

size_t TextureManager::count() const {
    std::lock_guard lock(mutex_);
    return byName_.size();
}

void TextureManager::deleteDeferred() {
    if (deferredDeletes_.empty() || !makeEngineContextCurrent()) return;
    // All deferred names are deleted in one call.
    gl()->glDeleteTextures(GLsizei(deferredDeletes_.size()), deferredDeletes_.data());
    deferredDeletes_.clear();
}

uint32_t TextureManager::glName(TextureHandle h, bool* opaque) {
    std::lock_guard lock(mutex_);
    Slot* s = const_cast<Slot*>(slotOf(h));
    if (!s) return 0;
    if (opaque) *opaque = s->opaque;
    // The first glName on the GL thread uploads the kept image, after flushing deferred deletes. A
    // failed upload drops the image and sets the size to 0, so it is never retried.
    if (s->pending && onGlThread()) {
        deleteDeferred();
        s->glName = createGlTexture(*s->pending, s->mipmaps);
        s->pending.reset();
        if (!s->glName) s->width = s->height = 0;
    }
    // Off the GL thread a pending texture gives 0, while opaque is still reported.
    return s->glName;
}

}  // namespace kf
