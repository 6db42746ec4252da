// Picture files decoded with SDL_image; the upload to the renderer waits for
// the first draw.
#include "Platform/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <set>

#include "Platform/FileUtils.h"

namespace platform {

namespace {
// Keeps decoded pictures in memory and makes their renderer copies on demand. Each texture with a
// live copy is listed in this set, so dropAllUploads() can release them all before the renderer
// goes, and the next get() uploads again from the kept surface. The cache above this owns textures
// by resolved path.
std::set<Texture*>& uploaded() {
    static std::set<Texture*> all;
    return all;
}
}  // namespace

Ptr<Texture> Texture::createFromFile(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    return createFromSurface(s);
}

Ptr<Texture> Texture::createFromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    auto t = make<Texture>();
    t->surface_ = surface;
    t->width_ = surface->w;
    t->height_ = surface->h;
    return t;
}

Texture::~Texture() {
    // Also takes this texture off the uploaded list, which holds plain pointers.
    dropUpload();
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::get(SDL_Renderer* r) {
    if (!r) return nullptr;
    // A copy belongs to the renderer that made it; a different renderer gets a new one.
    if (texture_ && owner_ == r) return texture_;
    dropUpload();
    if (!surface_) return nullptr;
    texture_ = SDL_CreateTextureFromSurface(r, surface_);
    // Nothing is recorded on failure, so the next call tries again.
    if (!texture_) return nullptr;
    owner_ = r;
    uploaded().insert(this);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return texture_;
}

void Texture::dropUpload() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
    uploaded().erase(this);
}

void Texture::dropAllUploads() {
    // Works on a copy because dropUpload() erases from the set being walked.
    std::set<Texture*> all = uploaded();
    for (Texture* t : all) t->dropUpload();
}

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    const std::string path = FileUtils::getInstance()->resourcePath(file);
    auto it = textures_.find(path);
    // The cache keeps ownership; callers get a plain pointer.
    if (it != textures_.end()) return it->second.get();
    if (!FileUtils::getInstance()->fileExists(path)) return nullptr;
    Ptr<Texture> t = Texture::createFromFile(path);
    if (!t) {
        SDL_Log("cannot decode picture %s: %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    // Only successes are stored, so a missing or broken file is looked up again each time.
    textures_[path] = t;
    return t.get();
}

void TextureCache::removeAll() {
    textures_.clear();
}

}  // namespace platform
