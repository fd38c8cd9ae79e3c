#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <unistd.h>
#include <cstdlib>
#include <fstream>

#include "platform/sysutils/SysUtils.h"
#include "platform/vcl/Application.h"
#include "startup/DiscLocator.h"
#include "tests/harness/WindowWatcher.h"
#include "tools/makedisc/MakeDisc.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace fs = std::filesystem;

namespace {

void WriteProfile(const fs::path& folder, const std::string& lines) {
  std::ofstream(folder / InstallerProfile) << lines;
}

class DiscLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Each case of a table gets a disc of its own.
    out_ = fs::path(dir_.path().toStdString()) / std::to_string(discs_++);
    InstallEntriesMissing = true;
    DiscAccepted = StudentFolderFound = false;
    DiscRoot.clear(), ImagesFolder.clear(), VideoFolder.clear(), StudentFolder.clear(), StudentFolderShort.clear();
  }
  void TearDown() override { unsetenv("SCOLAR_PROFILE_DIR"); }

  // Makes the disc and points the profile folder at it.
  TDiscLayout Disc(const TDiscOptions& options) {
    layout_ = MakeDisc(out_, options);
    setenv("SCOLAR_PROFILE_DIR", layout_.Profile.c_str(), 1);
    return layout_;
  }
  TDiscLayout Disc(const char* variant) { return Disc(*DiscVariant(variant)); }

  // The locator's start-up step, with what the user saw.
  std::vector<std::string> Locate() {
    TWindowWatcher watcher(*vcl::Application);
    DiscLocatorInit();
    return watcher.Events;
  }

  static std::string Box(const std::string& title, const std::string& text) { return "box " + title + "|" + text; }

  QTemporaryDir dir_;
  int discs_ = 0;
  fs::path out_;
  TDiscLayout layout_;
};

const std::string Information = "beep 64";

TEST_F(DiscLocatorTest, AGoodDiscIsAcceptedAndSetsThePaths) {
  const TDiscLayout disc = Disc("good");
  EXPECT_THAT(Locate(), IsEmpty());
  EXPECT_FALSE(InstallEntriesMissing);
  EXPECT_TRUE(DiscAccepted);
  EXPECT_TRUE(StudentFolderFound);
  EXPECT_EQ(DiscRoot, (disc.Disc / "").string());
  EXPECT_EQ(ImagesFolder, (disc.Disc / "IMAGES" / "").string());
  EXPECT_EQ(VideoFolder, (disc.Disc / "VIDEO" / "").string());
  EXPECT_EQ(StudentFolder, (disc.Students / "").string());
  EXPECT_EQ(StudentFolderShort, StudentFolder);
}

TEST_F(DiscLocatorTest, SomeRefusalsShowNoBox) {
  // No entry means the disc is not looked at; a short file or another signature is
  // not an identity file of this program's format.
  for (auto [variant, entriesMissing] : {std::pair{"no-profile", true}, {"empty-disc-key", true},
                                         {"short-identity", false}, {"wrong-signature", false}}) {
    SetUp();
    Disc(variant);
    EXPECT_THAT(Locate(), IsEmpty()) << variant;
    EXPECT_EQ(InstallEntriesMissing, entriesMissing) << variant;
    EXPECT_FALSE(DiscAccepted) << variant;
    EXPECT_TRUE(DiscRoot.empty()) << variant;
  }
}

TEST_F(DiscLocatorTest, EachRefusalShowsItsBoxAfterTheInformationBeep) {
  const std::string versionTitle = "The Inserted CD-ROM Disc Contains the Wrong Version!";
  const std::string installed = "\n\n\tInstalled:\tProgram = 1.03.04, Content = 1.00.03.\n\tOn CD:\tProgram = ";
  const std::string older =
      "The CD contains an older version of the program!  Please insert the\n"
      "correct CD and try again, or reinstall the old version of the program.";
  const std::string newer =
      "The CD contains a newer version of the program!  Please install the\n"
      " newer version by running the SETUP program on the CD, or insert the older CD.";
  const auto versionBox = [&](const std::string& message, const std::string& onCd) {
    const std::string text = message + installed + onCd;
    return Box(versionTitle, std::to_string(text.size()) + " " + text);
  };
  struct Case { TDiscOptions disc; std::string box; };
  const auto versions = [](TVersion program, TVersion content) {
    TDiscOptions options;
    options.Identity.ProgramVersion = program;
    options.Identity.ContentVersion = content;
    return options;
  };
  const Case cases[] = {
      {*DiscVariant("no-identity"),
       Box("The CD-ROM Disc is Not Inserted!",
           "Please insert the \"Voltaine\" disc\nin the CD-ROM drive and try again.")},
      {*DiscVariant("wrong-title"),
       Box("The Current CD-ROM Disc is the Wrong Disc!",
           "This program is \"Voltaine\"\nThe current CD-ROM is for \"Quellar\"\n"
           "Please insert the correct CD-ROM disc, and try again.")},
      {versions({1, 3, 3}, {1, 0, 3}), versionBox(older, "1.03.03, Content = 1.00.03.")},
      {versions({1, 3, 5}, {1, 0, 3}), versionBox(newer, "1.03.05, Content = 1.00.03.")},
      {versions({1, 2, 9}, {1, 0, 3}), versionBox(newer, "1.02.09, Content = 1.00.03.")},
      {versions({1, 3, 4}, {1, 0, 2}), versionBox(older, "1.03.04, Content = 1.00.02.")},
      {versions({1, 3, 4}, {1, 1, 0}), versionBox(newer, "1.03.04, Content = 1.01.00.")},
      {versions({1, 3, 4}, {0, 9, 9}), versionBox(newer, "1.03.04, Content = 0.09.09.")},
      {versions({2, 10, 255}, {1, 0, 3}), versionBox(newer, "2.10.255, Content = 1.00.03.")},
  };
  for (const Case& c : cases) {
    SetUp();
    Disc(c.disc);
    EXPECT_THAT(Locate(), ElementsAre(Information, c.box));
    EXPECT_FALSE(InstallEntriesMissing);
    EXPECT_FALSE(DiscAccepted);
    EXPECT_FALSE(StudentFolderFound);
    EXPECT_TRUE(DiscRoot.empty());
  }
}

TEST_F(DiscLocatorTest, TheNewerProgramTextIs243CharactersLong) {
  TDiscOptions options;
  options.Identity.ProgramVersion = {1, 3, 5};
  Disc(options);
  const auto events = Locate();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_THAT(events[1], StartsWith("box The Inserted CD-ROM Disc Contains the Wrong Version!|243 The CD contains"));
}

TEST_F(DiscLocatorTest, AMarkerByteOtherThanTheProgramsIsRefusedSilently) {
  for (std::size_t offset : {106u, 110u}) {
    SetUp();
    const TDiscLayout disc = Disc("good");
    std::fstream file(disc.Disc / IdentityFileName, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.put('\x01');
    file.close();
    EXPECT_THAT(Locate(), IsEmpty()) << offset;
    EXPECT_FALSE(DiscAccepted) << offset;
  }
}

TEST_F(DiscLocatorTest, OnlyTheTitlesLengthAndCharactersCountAndALongerFileIsRead) {
  const TDiscLayout disc = Disc("good");
  {
    std::fstream file(disc.Disc / IdentityFileName, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(21 + 1 + 8);
    file.write("garbage", 7);
    file.seekp(0, std::ios::end);
    file.write("and more bytes after the record", 31);
  }
  EXPECT_THAT(Locate(), IsEmpty());
  EXPECT_TRUE(DiscAccepted);
}

TEST_F(DiscLocatorTest, TheWrongDiscsTitleIsReadAsWindowsText) {
  const TDiscLayout disc = Disc("good");
  {
    std::fstream file(disc.Disc / IdentityFileName, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(21);
    file.write("\x06" "Caf\xE9 \x80", 7);
  }
  EXPECT_THAT(Locate(), ElementsAre(Information, Box("The Current CD-ROM Disc is the Wrong Disc!",
                                                     "This program is \"Voltaine\"\n"
                                                     "The current CD-ROM is for \"Caf\u00E9 \u20AC\"\n"
                                                     "Please insert the correct CD-ROM disc, and try again.")));
}

TEST_F(DiscLocatorTest, FilesAreFoundWhateverTheCaseOfTheirNames) {
  const TDiscLayout disc = Disc("good");
  fs::rename(disc.Disc / IdentityFileName, disc.Disc / "program.idf");
  fs::rename(disc.Students / StudentsTableName, disc.Students / "Students.dbf");
  fs::rename(disc.Profile / InstallerProfile, disc.Profile / "brn_log_.ini");
  EXPECT_THAT(Locate(), IsEmpty());
  EXPECT_TRUE(DiscAccepted);
  EXPECT_TRUE(StudentFolderFound);
}

TEST_F(DiscLocatorTest, ADriveLetterGetsNoSeparatorBeforeTheIdentityFile) {
  Disc("good");
  const fs::path here = fs::current_path();
  fs::current_path(out_);
  fs::copy_file(layout_.Disc / IdentityFileName, out_ / (std::string("D:") + IdentityFileName));
  WriteProfile(layout_.Profile, "[Brennick]\n40718-7CD=D:\n");
  const auto events = Locate();
  fs::current_path(here);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_TRUE(DiscAccepted);
  EXPECT_EQ(DiscRoot, "D:");
}

TEST_F(DiscLocatorTest, ADiscFolderThatDoesNotExistIsNotInserted) {
  Disc("good");
  WriteProfile(layout_.Profile, "[Brennick]\n40718-7CD=" + (out_ / "nowhere" / "CDROM").string() + "\n");
  EXPECT_THAT(Locate(), ElementsAre(Information, StartsWith("box The CD-ROM Disc is Not Inserted!|")));
  EXPECT_FALSE(InstallEntriesMissing);
  EXPECT_FALSE(DiscAccepted);
}

TEST_F(DiscLocatorTest, AProfileWithGarbageLinesStillGivesItsEntries) {
  const TDiscLayout disc = Disc("good");
  WriteProfile(disc.Profile, std::string("\x01\xff garbage\n[unclosed\n=no key\n[ brennick ]\nnonsense line\n") +
                                 " 40718-7cd = " + (disc.Disc / "").string() + " \n40718-7long=" +
                                 (disc.Students / "").string() + "\n40718-7 =" + disc.Students.string() +
                                 "\n[Brennick]\n40718-7CD=/elsewhere/\n");
  EXPECT_THAT(Locate(), IsEmpty());
  EXPECT_TRUE(DiscAccepted);
  EXPECT_TRUE(StudentFolderFound);
  // The short form is kept as the profile gives it; the 16-bit build takes it as the folder.
#ifdef SCOLAR16
  EXPECT_EQ(StudentFolderShort, (disc.Students / "").string());
#else
  EXPECT_EQ(StudentFolderShort, disc.Students.string());
#endif
}

TEST_F(DiscLocatorTest, AnUnreadableIdentityFileRaisesAnInputOutputError) {
  const TDiscLayout disc = Disc("good");
  const fs::path file = disc.Disc / IdentityFileName;
  if (geteuid() != 0) {
    fs::permissions(file, fs::perms::none);
  } else if (fs::exists("/sys/bus/pci/rescan")) {
    // A write-only attribute: a regular file that not even the superuser may read.
    fs::remove(file);
    fs::create_symlink("/sys/bus/pci/rescan", file);
  } else {
    GTEST_SKIP() << "no unreadable file can be made here";
  }
  TWindowWatcher watcher(*vcl::Application);
  EXPECT_THROW(DiscLocatorInit(), sysutils::EInOutError);
  EXPECT_FALSE(DiscAccepted);
}

TEST_F(DiscLocatorTest, AStudentFolderIsFoundUnderAnotherCatalogueNumber) {
  const TDiscLayout disc = Disc("students-elsewhere");
  EXPECT_THAT(Locate(), IsEmpty());
  EXPECT_TRUE(StudentFolderFound);
  EXPECT_EQ(StudentFolder, (disc.Students / "").string());
}

TEST_F(DiscLocatorTest, AFolderLackingOneTableIsNotFoundAndTheLastNumberTriedStays) {
  Disc("no-progress");
  EXPECT_THAT(Locate(), IsEmpty());
  EXPECT_TRUE(DiscAccepted);
  EXPECT_FALSE(StudentFolderFound);
  EXPECT_EQ(StudentFolder, "");
  EXPECT_EQ(StudentFolderShort, "");
}

TEST_F(DiscLocatorTest, TheSixteenBitBuildReadsTheStudentFolderFromTheShortKeyOnly) {
  const TDiscLayout disc = Disc("good");
  WriteProfile(disc.Profile, "[Brennick]\n40718-7CD=" + (disc.Disc / "").string() + "\n40718-7Long=" +
                                 (disc.Students / "").string() + "\n");
  Locate();
  EXPECT_TRUE(DiscAccepted);
#ifdef SCOLAR16
  EXPECT_FALSE(StudentFolderFound);
#else
  EXPECT_TRUE(StudentFolderFound);
#endif
}

TEST_F(DiscLocatorTest, TheSixteenBitBuildCutsPathsTo79Characters) {
  Disc("good");
  const fs::path deep = out_ / std::string(90 - out_.string().size(), 'D');
  fs::create_directories(deep);
  fs::copy_file(layout_.Disc / IdentityFileName, deep / IdentityFileName);
  WriteProfile(layout_.Profile, "[Brennick]\n40718-7CD=" + deep.string() + "\n");
#ifdef SCOLAR16
  EXPECT_THAT(Locate(), ElementsAre(Information, StartsWith("box The CD-ROM Disc is Not Inserted!|")));
  EXPECT_FALSE(DiscAccepted);
#else
  EXPECT_THAT(Locate(), IsEmpty());
  EXPECT_TRUE(DiscAccepted);
  EXPECT_EQ(DiscRoot, (deep / "").string());
#endif
}

}  // namespace
