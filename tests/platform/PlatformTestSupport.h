// Shared fixture of the platform tests: a director without a window (or with
// the offscreen one), the simulated clock, a fresh temporary writable
// directory, and helpers to make pictures and sprite sheets on the fly.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Platform/Platform.h"

namespace platform::test {

// A temporary directory removed (recursively) at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes a w x h PNG filled with one colour.
bool writePng(const std::string& path, int w, int h, Color4B fill);

class PlatformTest : public ::testing::Test {
protected:
    explicit PlatformTest(bool window = false) : window_(window) {}
    void SetUp() override;
    void TearDown() override;
    // Runs a fresh scene and returns it.
    Scene* startScene();
    // Frames of 1/60 s.
    void frames(int n);
    void tap(Vec2 at, int id = 0);

    TempDir dir_;
    bool window_;
    Ptr<Scene> scene_;
};

}  // namespace platform::test
