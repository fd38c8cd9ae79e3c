#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sysutils/SysUtils.h"

namespace fs = std::filesystem;

namespace {

class FileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("sysutils-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "CdRom" / "images");
    std::ofstream(root_ / "CdRom" / "images" / "SplSysSm.BMP") << "x";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(FileNamesTest, EveryPartOfAPathIsFoundWhateverItsCase) {
  const fs::path real = root_ / "CdRom" / "images" / "SplSysSm.BMP";
  EXPECT_EQ(sysutils::FindFileNoCase(root_ / "CDROM" / "IMAGES" / "splsyssm.bmp"), real);
  EXPECT_EQ(sysutils::FindFileNoCase(real), real);
  EXPECT_EQ(sysutils::FindFileNoCase(root_ / "cdrom" / "Images" / ""), root_ / "CdRom" / "images" / "");
  EXPECT_FALSE(sysutils::FindFileNoCase(root_ / "CDROM" / "VIDEO" / "splsyssm.bmp"));
  EXPECT_FALSE(sysutils::FindFileNoCase(root_ / "CDROM" / "IMAGES" / "SplSysSm"));
}

TEST_F(FileNamesTest, OnlyRegularFilesExist) {
  EXPECT_TRUE(sysutils::FileExists((root_ / "cdrom" / "images" / "splsyssm.bmp").string()));
  EXPECT_FALSE(sysutils::FileExists((root_ / "cdrom" / "images").string()));
  EXPECT_FALSE(sysutils::FileExists((root_ / "cdrom" / "images" / "other.bmp").string()));
  EXPECT_FALSE(sysutils::FileExists(""));
}

}  // namespace
