// Where the packaged resources are found: beside an installed program, from
// the environment (both names), from the override, else the build's own tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/InstallPaths.h"
#include "Util/AppPaths.h"

namespace {

class ResourceRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "/zeroduz-prefix-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        prefix = pattern + "/";
        unsetenv("ZERODUZ_RESOURCES_DIR");
        unsetenv("ZERODUZ_RESOURCES");
    }
    void TearDown() override {
        unsetenv("ZERODUZ_RESOURCES_DIR");
        unsetenv("ZERODUZ_RESOURCES");
        util::SetResourcesDirOverride("");
        std::system(("rm -rf '" + prefix + "'").c_str());
    }
    std::string prefix;
};

TEST_F(ResourceRootTest, InstalledProgramFindsTheShareFolderBesideIt) {
    ASSERT_TRUE(util::MakeDirs(prefix + "bin"));
    EXPECT_EQ(platform::InstalledResourceRoot(prefix + "bin/"), "");
    ASSERT_TRUE(util::MakeDirs(prefix + "share/zeroduz/ai"));
    char* real = realpath(prefix.c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(platform::InstalledResourceRoot(prefix + "bin/"), std::string(real) + "/share/zeroduz/");
    std::free(real);
    EXPECT_EQ(platform::InstalledResourceRoot(""), "");
}

TEST_F(ResourceRootTest, OverrideThenEnvironmentThenTheBuildTree) {
    // The test program runs from the build folder: not an installed layout.
    EXPECT_EQ(util::GetResourcesDir(), std::string(ZERODUZ_RESOURCES_DIR) + "/");
    setenv("ZERODUZ_RESOURCES", "/older/name", 1);
    EXPECT_EQ(util::GetResourcesDir(), "/older/name/");
    setenv("ZERODUZ_RESOURCES_DIR", "/newer/name/", 1);
    EXPECT_EQ(util::GetResourcesDir(), "/newer/name/");
    EXPECT_EQ(platform::DefaultResourceRoot(), "/newer/name/");
    util::SetResourcesDirOverride("/from/flag");
    EXPECT_EQ(util::GetResourcesDir(), "/from/flag/");
}

}  // namespace
