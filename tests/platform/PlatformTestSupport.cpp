// Fixture and helpers of the platform tests.
#include "PlatformTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

namespace platform::test {

TempDir::TempDir() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and tmpl then holds
    // the real directory name. If it fails, path_ stays empty, which the destructor takes as
    // nothing to remove.
    std::string tmpl = (std::filesystem::temp_directory_path() / "zeroduz-platform-XXXXXX").string();
    path_ = mkdtemp(&tmpl[0]) ? tmpl : std::string();
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

bool writePng(const std::string& path, int w, int h, Color4B fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void PlatformTest::SetUp() {
    // Both roots lie inside this test's own temporary directory and are set before the director
    // starts.
    FileUtils::getInstance()->setWritablePath(dir_.file("data"));
    FileUtils::getInstance()->setResourceRoot(dir_.file("res"));
    FileUtils::getInstance()->createDirectory(dir_.file("res"));
    UserDefault::getInstance()->reset();
    DirectorOptions o;
    o.createWindow = window_;
    o.headless = true;
    ASSERT_TRUE(Director::getInstance()->init(o));
}

void PlatformTest::TearDown() {
    // The fixture's reference to the scene goes first, so it does not outlive the director's
    // shutdown.
    scene_.reset();
    Director::getInstance()->shutdown();
    UserDefault::getInstance()->reset();
}

Scene* PlatformTest::startScene() {
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
    return scene_;
}

void PlatformTest::frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->stepFrame(1.f / 60);
}

void PlatformTest::tap(Vec2 at, int id) {
    // No frame is stepped between the two, so the whole tap falls within one simulated instant.
    Director::getInstance()->injectTouchBegan(id, at);
    Director::getInstance()->injectTouchEnded(id, at);
}

}  // namespace platform::test
