#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/profile/IniFiles.h"

namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("inifiles-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    setenv("SCOLAR_PROFILE_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SCOLAR_PROFILE_DIR");
    fs::remove_all(folder_);
  }
  void Write(const std::string& text) { std::ofstream(folder_ / "TEST.INI", std::ios::binary) << text; }

  fs::path folder_;
};

TEST_F(IniFileTest, ReadsWithTheRulesOfWindows) {
  Write("; comment\n[Other]\nKey=other\n[ Brennick ]\r\n  Disc Key  =  D:\\COURSE\\  \r\nquoted=\"  spaced \"\n"
        "single='x'\nhalf=\"open\nDisc Key=second\nempty=\n[brennick]\nlater=ignored\n");
  const profile::TIniFile ini("TEST.INI");
  struct Case { const char* section; const char* key; std::string value; };
  for (const Case& c : {Case{"BRENNICK", "disc key", "D:\\COURSE\\"}, Case{"brennick", "QUOTED", "  spaced "},
                        Case{"Brennick", "single", "x"}, Case{"Brennick", "half", "\"open"},
                        Case{"Brennick", "empty", ""}, Case{"Brennick", "later", "default"},
                        Case{"Brennick", "Key", "default"}, Case{"other", "KEY", "other"},
                        Case{"Missing", "Key", "default"}}) {
    EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.value) << c.section << "/" << c.key;
  }
}

TEST_F(IniFileTest, GarbageAndAMissingFileGiveTheDefault) {
  Write(std::string("\x00\xff\xfe[[[\n=\n]]\nno equals here\n[Brennick\nkey=unclosed section\n", 55));
  EXPECT_EQ(profile::TIniFile("TEST.INI").ReadString("Brennick", "key", "default"), "default");
  EXPECT_EQ(profile::TIniFile("NONE.INI").ReadString("Brennick", "key", "default"), "default");
  fs::create_directories(folder_ / "DIR.INI");
  EXPECT_EQ(profile::TIniFile("DIR.INI").ReadString("Brennick", "key", "default"), "default");
}

TEST_F(IniFileTest, TheFileIsFoundInTheWindowsFolderWhateverItsCase) {
  std::ofstream(folder_ / "test.ini") << "[S]\nk=v\n";
  EXPECT_EQ(profile::WindowsFolder(), folder_);
  EXPECT_EQ(profile::TIniFile("TEST.INI").ReadString("S", "K", ""), "v");
}

TEST_F(IniFileTest, AReadBufferCutsLongValues) {
  Write("[S]\nk=" + std::string(300, 'x') + "\n");
  EXPECT_EQ(profile::TIniFile("TEST.INI", 256).ReadString("S", "k", "").size(), 255u);
  EXPECT_EQ(profile::TIniFile("TEST.INI").ReadString("S", "k", "").size(), 300u);
  EXPECT_EQ(profile::TIniFile("TEST.INI", 4).ReadString("S", "none", "default"), "def");
}

}  // namespace
