// Images: a Texture is one decoded picture file, uploaded to the renderer on
// first draw (so pictures can be loaded and measured without a window). The
// TextureCache loads each file once by its resolved path.
#pragma once

#include <map>
#include <string>

#include "Platform/Geometry.h"
#include "Platform/Ref.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace platform {

class Texture : public Ref {
public:
    // Loads a picture file (absolute path); null when it cannot be decoded.
    static Ptr<Texture> createFromFile(const std::string& path);
    // Takes ownership of the surface.
    static Ptr<Texture> createFromSurface(SDL_Surface* surface);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // The renderer texture, created on first use; null without a renderer.
    SDL_Texture* get(SDL_Renderer* r);
    // Forgets the uploaded copy.
    void dropUpload();
    // Forgets every texture's uploaded copy (the renderer is going away).
    static void dropAllUploads();

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
};

class TextureCache {
public:
    static TextureCache* getInstance();
    // `file` is a path under Resources/ or absolute; null if missing or broken.
    Texture* addImage(const std::string& file);
    void removeAll();

private:
    std::map<std::string, Ptr<Texture>> textures_;
};

}  // namespace platform
