#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/instance/NamedMutex.h"

using instance::TNamedMutex;
using instance::TWaitResult;

namespace {

class NamedMutexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("mutex-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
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

TEST_F(NamedMutexTest, NoMutexWhenItsFileCannotBeMade) {
  setenv("XDG_RUNTIME_DIR", (folder_ / "missing" / "folder").c_str(), 1);
  EXPECT_EQ(TNamedMutex::Create("A"), nullptr);
}

}  // namespace
