// A whole sample disc, read back through the table engine as the player reads it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>

#include "platform/xbase/Apollo.h"
#include "startup/DiscLocator.h"
#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/CoursePictures.h"
#include "tools/makedisc/DiscPalette.h"
#include "tools/makedisc/MakeDisc.h"

using namespace makedisc;
namespace fs = std::filesystem;

namespace {

// One table opened shared and read-only on a tag, with its engine component.
class OpenTable {
 public:
  OpenTable(const fs::path& folder, const std::string& file, const std::string& tag) {
    table_.SetDatabaseName(folder.string());
    table_.SetTableName(file);
    table_.SetIndexName(tag);
    table_.SetReadOnly(true);
    table_.Open();
    source_.SetDataSet(&table_);
    apollo_.SetDataSource(&source_);
  }
  xbase::TApollo& operator*() { return apollo_; }
  xbase::TApollo* operator->() { return &apollo_; }

  // The memo of the record a seek finds; nothing when the key is not there.
  std::optional<QByteArray> Seek(std::int32_t number, const std::string& memoField) {
    if (!apollo_.Seek(std::to_string(number))) return std::nullopt;
    QByteArray memo(apollo_.GetBlobLength(memoField), '\0');
    apollo_.GetBlob(memoField, memo.data(), static_cast<std::uint32_t>(memo.size()));
    return memo;
  }

 private:
  xbase::TTable table_;
  xbase::TDataSource source_;
  xbase::TApollo apollo_;
};

class CourseDisc : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    TDiscOptions options;
    options.Course = true;
    layout_ = MakeDisc(dir_->path().toStdString(), options);
  }
  static void TearDownTestSuite() { delete dir_; }

  static OpenTable Table(const std::string& file, const std::string& tag) {
    return OpenTable(layout_.Disc, file, tag);
  }

  static inline QTemporaryDir* dir_ = nullptr;
  static inline TDiscLayout layout_;
};

// The player's filter for one lesson's questions, standing on the first.
void QueryLesson(xbase::TApollo& questions, int chapter, int lesson) {
  questions.Query("IX_CHAPNUM=" + std::to_string(chapter) +
                  " .and. IX_SUBNUM=" + std::to_string(lesson));
  questions.GoTop();
}

}  // namespace

TEST_F(CourseDisc, ThePlayersStartUpChecksAcceptTheDisc) {
  setenv("SCOLAR_PROFILE_DIR", layout_.Profile.c_str(), 1);
  DiscLocatorInit();
  unsetenv("SCOLAR_PROFILE_DIR");
  EXPECT_FALSE(InstallEntriesMissing);
  EXPECT_TRUE(DiscAccepted);
  EXPECT_TRUE(StudentFolderFound);
  for (const char* file : {"SplSysSm.bmp", "SplSysMd.bmp", "SplSysLg.bmp", "SplAdpSm.bmp",
                           "SplAdpMd.bmp", "SplAdpLg.bmp", "Splash.WAV"})
    EXPECT_TRUE(fs::exists(ImagesFolder + file)) << file;
  EXPECT_TRUE(fs::exists(VideoFolder + "D3C3int.SMK"));
}

TEST_F(CourseDisc, LessonsComeInLessonOrderWhenScopedToTheirChapter) {
  OpenTable lessons = Table("LESSONS.DBF", "CHAPTERNUM");
  ForEachLesson([&](int chapter, int number, const Lesson& lesson) {
    if (number == 1) {
      lessons->SetScope(std::to_string(chapter), std::nullopt);
      lessons->GoTop();
      EXPECT_EQ(lessons->Count(), std::int32_t(CourseChapters()[chapter - 1].lessons.size()));
    }
    EXPECT_EQ(lessons->GetTrimString("C_SUBNAME"), lesson.title);
    EXPECT_EQ(lessons->GetTrimString("C_INTROAVI"), lesson.video);
    lessons->Skip(1);
  });
}

TEST_F(CourseDisc, EveryLessonHasItsQuestionsNumberedFromOneInTagOrder) {
  OpenTable questions = Table("QUESTION.DBF", "CHAPTERNUM");
  ForEachLesson([&](int chapter, int number, const Lesson& lesson) {
    QueryLesson(*questions, chapter, number);
    ASSERT_EQ(questions->Count(), std::int32_t(lesson.questions.size())) << lesson.title;
    for (std::size_t q = 0; q < lesson.questions.size(); ++q) {
      EXPECT_EQ(questions->GetLong("IX_QSTNUM"), std::int32_t(q + 1)) << lesson.title;
      EXPECT_EQ(questions->GetLong("L_CHOICES"), lesson.questions[q].choices);
      EXPECT_EQ(questions->GetString("C_RIGHTANS").front(), lesson.questions[q].rightAnswer);
      EXPECT_GT(questions->GetBlobLength("M_QUESTANS"), 0u);
      questions->Skip(1);
    }
    EXPECT_TRUE(questions->Eof()) << lesson.title;
  });
}

TEST_F(CourseDisc, EveryNumberAQuestionNamesIsInItsTable) {
  OpenTable questions = Table("QUESTION.DBF", "CHAPTERNUM");
  OpenTable instructions = Table("INSTRUCT.DBF", "INSTRUCTNO");
  OpenTable solutions = Table("SOLUTNS.DBF", "SOLUTIONNO");
  OpenTable tutorials = Table("TUTORIAL.DBF", "TUTORIALNO");
  OpenTable audio = Table("AUDIO.DBF", "WAVENUMBER");
  questions->GoTop();
  for (int seen = 0; !questions->Eof(); ++seen) {
    ASSERT_LT(seen, 100);
    const auto instruction = questions->GetLong("IX_INSTNUM");
    ASSERT_TRUE(instructions.Seek(instruction, "M_INSTTEXT")) << instruction;
    const auto wave = instructions->GetLong("IX_WAVENUM");
    if (wave != 0) {
      EXPECT_TRUE(audio.Seek(wave, "M_WAVEFILE")) << wave;
    }
    EXPECT_TRUE(solutions.Seek(questions->GetLong("IX_SOLTNUM"), "M_SOLVETXT"));
    EXPECT_TRUE(tutorials.Seek(questions->GetLong("IX_TUTORNO"), "M_TUTORTXT"));
    if (questions->Skip(1) == 0) break;
  }
  for (const int answerWave : {RightAnswerWave, WrongAnswerWave}) {
    const auto wav = audio.Seek(answerWave, "M_WAVEFILE");
    ASSERT_TRUE(wav) << answerWave;
    EXPECT_TRUE(wav->startsWith("RIFF"));
  }
}

TEST_F(CourseDisc, EveryPrintoutNumberHoldsAnRtfDocument) {
  OpenTable tutorials = Table("TUTORIAL.DBF", "TUTORIALNO");
  OpenTable questions = Table("QUESTION.DBF", "CHAPTERNUM");
  // A lesson's printouts go by the tutorial of its first question, as the player finds it.
  std::vector<std::int32_t> numbers = {ContentsPrintoutNumber};
  ForEachLesson([&](int chapter, int number, const Lesson&) {
    QueryLesson(*questions, chapter, number);
    const std::int32_t n = questions->GetLong("IX_TUTORNO");
    for (const int offset :
         {TutorialPrintoutOffset, QuestionPrintoutOffset, SolutionPrintoutOffset})
      numbers.push_back(offset + n);
  });
  for (const std::int32_t number : numbers) {
    const auto rtf = tutorials.Seek(number, "M_TUTORTXT");
    ASSERT_TRUE(rtf) << number;
    EXPECT_TRUE(rtf->startsWith("{\\rtf1")) << number;
    EXPECT_TRUE(rtf->contains("\\page")) << number;
  }
}

TEST_F(CourseDisc, TheImagesTableHoldsEveryPictureAsMade) {
  OpenTable images = Table("IMAGES.DBF", "IMAGENUM");
  const auto pictures = CoursePictureRecords(ProgramColourTable());
  for (const PictureRecord& picture : pictures) {
    const auto bmp = images.Seek(picture.number, "M_IMAGEBMP");
    ASSERT_TRUE(bmp) << picture.number;
    EXPECT_EQ(*bmp, picture.bmp) << picture.number;
  }
  EXPECT_EQ(images->Count(), std::int32_t(pictures.size()));
}

TEST_F(CourseDisc, StudentTablesAreEmptyWithTheirTags) {
  OpenTable students(layout_.Students, "STUDENTS.DBF", "FIRSTLAST");
  OpenTable progress(layout_.Students, "PROGRESS.DBF", "DATECHAP");
  EXPECT_EQ(students->Count(), 0);
  EXPECT_EQ(progress->Count(), 0);
  for (int order = 1; order <= 4; ++order) EXPECT_NO_THROW(students->SetOrder(order));
  EXPECT_NO_THROW(progress->SetOrder(2));
}

namespace {

// The files under a folder by their path inside it, with their bytes.
std::map<std::string, QByteArray> FilesUnder(const fs::path& folder) {
  std::map<std::string, QByteArray> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    QFile file(QString::fromStdString(entry.path().string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << entry.path();
    QByteArray bytes = file.readAll();
    files.emplace(fs::relative(entry.path(), folder).string(), bytes);
  }
  return files;
}

}  // namespace

TEST_F(CourseDisc, AnotherRunWritesTheSameFiles) {
  QTemporaryDir again;
  TDiscOptions options;
  options.Course = true;
  const TDiscLayout second = MakeDisc(again.path().toStdString(), options);
  for (const auto& [first, other] : {std::pair{layout_.Disc, second.Disc}, {layout_.Students, second.Students}}) {
    const auto before = FilesUnder(first), after = FilesUnder(other);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.size(), after.size()) << first;
    for (const auto& [name, bytes] : before) {
      ASSERT_TRUE(after.contains(name)) << name;
      EXPECT_TRUE(after.at(name) == bytes) << name;
      if (name.ends_with(".DBF")) {
        EXPECT_EQ(bytes.mid(1, 3), QByteArray("\x62\x06\x01", 3)) << name;
      }
    }
  }
}
