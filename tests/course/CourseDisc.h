#pragma once
// A course disc and student folder in a temporary folder, with the table objects of the
// program made on it: LESSONS, QUESTION, STUDENTS and PROGRESS are the fixtures written
// by the independent implementation; TUTORIAL, SOLUTNS, INSTRUCT, IMAGES and AUDIO are
// made here by the engine, keyed by the numbers the QUESTION fixture uses.
#include <QByteArray>
#include <QObject>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace xbase {
class TTable;
}

class CourseDisc {
 public:
  CourseDisc();
  ~CourseDisc();

  std::filesystem::path Root() const;
  std::filesystem::path Students() const;

  // Makes the table objects (owned by Owner) on this disc.
  void CreateTables();
  // Then opens the course and student tables as the main window does.
  void OpenAll();

  // Tables the tests change before opening.
  void RemoveFile(const std::string& file) const;
  void WriteFile(const std::string& file, const QByteArray& bytes) const;
  // With decimals, the number fields have that many (as another program may make them).
  void EmptyStudents(int numberDecimals = 0) const;

  // Every instruction's wave number, by instruction number.
  static int32_t WaveOfInstruction(int32_t instruction);
  // The memo texts and pictures the tables hold.
  static QByteArray Rtf(const std::string& text);
  static QByteArray WaveImage(int32_t wave);
  static QByteArray Picture(int32_t number);

  QObject* Owner() const { return owner_.get(); }

 private:
  QTemporaryDir folder_;
  std::unique_ptr<QObject> owner_;
};

// Opens a table file of the disc (read-only) for looking at what it holds.
std::unique_ptr<xbase::TTable> OpenForReading(const std::filesystem::path& folder, const std::string& file,
                                              const std::string& tag);
