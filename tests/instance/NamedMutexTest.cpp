#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/instance/NamedMutex.h"

using instance::TNamedMutex;
using instance::TWaitResult;

namespace {

std::vector<std::pair<const char*, std::optional<std::string>>> Saved(std::initializer_list<const char*> names) {
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  return saved;
}

class NamedMutexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("mutex-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_ = Saved({"HOME", "XDG_CACHE_HOME"});
  std::filesystem::path folder_;
};

TEST_F(NamedMutexTest, OneHolderAtATimeAndTheWaitEndsOnTime) {
  auto first = TNamedMutex::Create("Course/1");
  auto second = TNamedMutex::Create("Course/1");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(TNamedMutex::LockFileName("Course/1"), folder_ / "Course_1.lock");
  EXPECT_EQ(first->WaitFor(0), TWaitResult::Signaled);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(second->WaitFor(200), TWaitResult::Timeout);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(waited, 0.19);
  EXPECT_LT(waited, 2.0);
  EXPECT_FALSE(second->Owned());

  first->Release();
  EXPECT_EQ(second->WaitFor(0), TWaitResult::Signaled);
  second.reset();
  EXPECT_EQ(first->WaitFor(0), TWaitResult::Signaled);
}

TEST_F(NamedMutexTest, OtherNamesAreOtherMutexes) {
  auto a = TNamedMutex::Create("A");
  auto b = TNamedMutex::Create("B");
  EXPECT_EQ(a->WaitFor(0), TWaitResult::Signaled);
  EXPECT_EQ(b->WaitFor(0), TWaitResult::Signaled);
}

TEST_F(NamedMutexTest, WithoutARuntimeFolderTheLockIsInTheUsersOwnCacheFolder) {
  // Never in the shared temporary folder, where another user's file would stay.
  unsetenv("XDG_RUNTIME_DIR");
  struct Case { const char* cacheHome; std::filesystem::path folder; };
  for (const Case& c : {Case{"", folder_ / "home" / ".cache"}, Case{"xdg-cache", folder_ / "xdg-cache"}}) {
    setenv("HOME", (folder_ / "home").c_str(), 1);
    setenv("XDG_CACHE_HOME", c.cacheHome[0] ? (folder_ / c.cacheHome).c_str() : "", 1);
    auto lock = TNamedMutex::Create("Course1");
    ASSERT_TRUE(lock) << c.folder;
    EXPECT_EQ(TNamedMutex::LockFileName("Course1"), c.folder / "Course1.lock");
    EXPECT_TRUE(std::filesystem::exists(c.folder / "Course1.lock"));
    EXPECT_EQ(std::filesystem::status(c.folder).permissions(), std::filesystem::perms::owner_all) << c.folder;
    EXPECT_EQ(lock->WaitFor(0), TWaitResult::Signaled);
  }
}

TEST_F(NamedMutexTest, NoMutexWhenItsFileCannotBeMadeAndTheReasonNamesIt) {
  const auto missing = folder_ / "missing" / "folder";
  setenv("XDG_RUNTIME_DIR", missing.c_str(), 1);
  std::string whyNot;
  EXPECT_EQ(TNamedMutex::Create("A", &whyNot), nullptr);
  EXPECT_EQ(whyNot, (missing / "A.lock").string() + ": No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(missing)) << "the system's runtime folder is not made";

  unsetenv("XDG_RUNTIME_DIR");
  unsetenv("XDG_CACHE_HOME");
  unsetenv("HOME");
  EXPECT_EQ(TNamedMutex::Create("A", &whyNot), nullptr);
  EXPECT_EQ(whyNot, "no runtime or home folder is set");
}

}  // namespace
