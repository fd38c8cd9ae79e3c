#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/course/CourseTestSupport.h"
#include "platform/gdi/Palette.h"
#include "startup/ScrnUtil.h"

namespace {

using gdi::TPaletteEntry;

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
void PutU16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// A 16 x 16 bitmap file of the given bit count whose colour table entry i is (i, i, i).
std::vector<uint8_t> BitmapFile(uint16_t bitCount, uint32_t headerSize = 40, uint32_t colorsUsed = 0) {
  const size_t tableEntries = bitCount == 8 ? (colorsUsed ? colorsUsed : 256) : 0;
  const size_t pixelsAt = 14 + headerSize + tableEntries * 4;
  std::vector<uint8_t> bytes(pixelsAt + 16 * 16 * (bitCount / 8), 0x55);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutU32(bytes, 2, static_cast<uint32_t>(bytes.size()));
  PutU32(bytes, 10, static_cast<uint32_t>(pixelsAt));
  PutU32(bytes, 14, headerSize);
  PutU32(bytes, 18, 16);
  PutU32(bytes, 22, 16);
  PutU16(bytes, 26, 1);
  PutU16(bytes, 28, bitCount);
  if (headerSize >= 40) PutU32(bytes, 46, colorsUsed);
  for (size_t i = 0; i < tableEntries; ++i) {
    std::memset(&bytes[14 + headerSize + i * 4], static_cast<int>(i), 3);
    bytes[14 + headerSize + i * 4 + 3] = 0;
  }
  return bytes;
}

vcl::TMemoryStream StreamOf(const std::vector<uint8_t>& bytes, int64_t position) {
  vcl::TMemoryStream stream;
  stream.Write(bytes);
  stream.SetPosition(position);
  return stream;
}

std::vector<uint8_t> BytesOf(const vcl::TMemoryStream& stream) {
  return {stream.Bytes().begin(), stream.Bytes().end()};
}

TPaletteEntry TableEntry(const vcl::TMemoryStream& stream, int index) {
  const uint8_t* p = stream.Bytes().data() + 54 + index * 4;
  return {p[2], p[1], p[0], p[3]};
}

TEST(ProgramPalette, TableHoldsTheProgramColoursInOrder) {
  EXPECT_EQ(ProgramColorEntries.front(), (TPaletteEntry{0xEF, 0xEF, 0xEF, gdi::PC_NOCOLLAPSE}));
  EXPECT_EQ(ProgramColorEntries[19 - 10], (TPaletteEntry{0x6B, 0x63, 0x73, gdi::PC_NOCOLLAPSE}));
  EXPECT_EQ(ProgramColorEntries[138 - 10], (TPaletteEntry{0xC8, 0x00, 0x00, gdi::PC_NOCOLLAPSE}));
  EXPECT_EQ(ProgramColorEntries[243 - 10], (TPaletteEntry{0x06, 0x00, 0x08, gdi::PC_NOCOLLAPSE}));
  EXPECT_EQ(ProgramColorEntries.back(), (TPaletteEntry{0x00, 0x00, 0x10, gdi::PC_NOCOLLAPSE}));
}

TEST(ProgramPalette, AboveTwoHundredFiftySixColoursNothingChanges) {
  PaletteState keep;
  DisplayDepth display(32);
  EXPECT_EQ(RemapColor(gdi::clRed), gdi::clRed);
  EXPECT_EQ(CreateProgramPalette(), nullptr);
  CaptureSystemPalette();
  EXPECT_FALSE(PaletteCaptured);
  const std::vector<uint8_t> bitmap = BitmapFile(8);
  vcl::TMemoryStream stream = StreamOf(bitmap, 7);
  PatchBitmapColors(stream);
  EXPECT_EQ(BytesOf(stream), bitmap);
  EXPECT_EQ(stream.Position(), 7);
}

TEST(ProgramPalette, CaptureTakesTheStaticColoursAndFlagsOnlyLastTenMatches) {
  PaletteState keep;
  DisplayDepth display(8);
  PaletteCaptured = false;
  ProgramColorEntries[0] = {0xFF, 0xFF, 0xFF, gdi::PC_NOCOLLAPSE};  // entry 255, white
  ProgramColorEntries[1] = {0x00, 0x00, 0x00, gdi::PC_NOCOLLAPSE};  // entry 0, black
  ColorTable.Red = gdi::RGB(1, 2, 3);
  ColorTable.Navy = gdi::RGB(1, 2, 3);
  CaptureSystemPalette();
  ASSERT_TRUE(PaletteCaptured);
  for (int i = 0; i < 10; ++i) {
    const TPaletteEntry first = gdi::SystemPalette().Entry(i);
    const TPaletteEntry last = gdi::SystemPalette().Entry(246 + i);
    EXPECT_EQ(FirstSystemColors[i], (TPaletteEntry{first.peRed, first.peGreen, first.peBlue, 0}));
    EXPECT_EQ(LastSystemColors[i], (TPaletteEntry{last.peRed, last.peGreen, last.peBlue, 0}));
  }
  EXPECT_EQ(ProgramColorEntries[0].peFlags, gdi::PC_RESERVED);
  EXPECT_EQ(ProgramColorEntries[1].peFlags, gdi::PC_NOCOLLAPSE);
  for (size_t i = 2; i < ProgramColorEntries.size(); ++i) {
    EXPECT_EQ(ProgramColorEntries[i].peFlags, gdi::PC_NOCOLLAPSE) << "entry " << i + 10;
  }
  const TPaletteEntry red = gdi::SystemPalette().Entry(249);
  const TPaletteEntry navy = gdi::SystemPalette().Entry(4);
  EXPECT_EQ(ColorTable.Red, gdi::RGB(red.peRed, red.peGreen, red.peBlue));
  EXPECT_EQ(ColorTable.Navy, gdi::RGB(navy.peRed, navy.peGreen, navy.peBlue));
  EXPECT_EQ(RemapColor(gdi::clRed), ColorTable.Red);
  EXPECT_EQ(RemapColor(gdi::clWhite), gdi::clWhite);
  EXPECT_EQ(RemapColor(gdi::clBlack), gdi::clBlack);
}

TEST(ProgramPalette, CreatedPaletteHasStaticsAroundProgramColours) {
  PaletteState keep;
  DisplayDepth display(8);
  PaletteCaptured = false;
  CaptureSystemPalette();
  const auto palette = CreateProgramPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->Version(), 0x300);
  ASSERT_EQ(palette->Size(), 256);
  EXPECT_EQ(palette->Entry(0), FirstSystemColors[0]);
  EXPECT_EQ(palette->Entry(9), FirstSystemColors[9]);
  EXPECT_EQ(palette->Entry(10), ProgramColorEntries[0]);
  EXPECT_EQ(palette->Entry(245), ProgramColorEntries[235]);
  EXPECT_EQ(palette->Entry(255), LastSystemColors[9]);
}

TEST(ProgramPalette, PatchesTheStaticEntriesOfAnEightBitBitmap) {
  PaletteState keep;
  DisplayDepth display(8);
  PaletteCaptured = false;
  CaptureSystemPalette();
  FirstSystemColors[3] = {0x11, 0x22, 0x33, 0};  // tells the patch from the original entry
  const std::vector<uint8_t> bitmap = BitmapFile(8);
  vcl::TMemoryStream stream = StreamOf(bitmap, 100);
  PatchBitmapColors(stream);
  EXPECT_EQ(stream.Position(), 0);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(TableEntry(stream, i), FirstSystemColors[i]);
    EXPECT_EQ(TableEntry(stream, 246 + i), LastSystemColors[i]);
  }
  for (int i = 10; i < 246; ++i) {
    const auto grey = static_cast<uint8_t>(i);
    EXPECT_EQ(TableEntry(stream, i), (TPaletteEntry{grey, grey, grey, 0}));
  }
  const size_t tableEnd = 54 + 256 * 4;
  EXPECT_TRUE(std::equal(bitmap.begin() + tableEnd, bitmap.end(), stream.Bytes().begin() + tableEnd));
}

TEST(ProgramPalette, OtherBitmapsAreLeftAsTheyAreButRewound) {
  PaletteState keep;
  DisplayDepth display(8);
  PaletteCaptured = false;
  CaptureSystemPalette();
  std::vector<uint8_t> wrongSize = BitmapFile(8);
  wrongSize.push_back(0);
  std::vector<uint8_t> notBitmap = BitmapFile(8);
  notBitmap[0] = 'X';
  std::vector<uint8_t> shortFile = BitmapFile(8);
  shortFile.resize(1000);
  PutU32(shortFile, 2, static_cast<uint32_t>(shortFile.size()));
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"24-bit", BitmapFile(24)},
      {"OS/2 header", BitmapFile(8, 12)},
      {"size differs from its field", wrongSize},
      {"16 colours used", BitmapFile(8, 40, 16)},
      {"shorter than a full colour table", shortFile},
      {"no BM", notBitmap},
      {"a few bytes", {'B', 'M', 1}},
  };
  for (const auto& [name, bytes] : cases) {
    vcl::TMemoryStream stream = StreamOf(bytes, static_cast<int64_t>(bytes.size()));
    PatchBitmapColors(stream);
    EXPECT_EQ(BytesOf(stream), bytes) << name;
    EXPECT_EQ(stream.Position(), 0) << name;
  }
}

TEST(ProgramPalette, EachStandardColourMapsToItsOwnNamedColour) {
  PaletteState keep;
  DisplayDepth display(8);
  ColorTable = {gdi::RGB(1, 0, 0),  gdi::RGB(2, 0, 0),  gdi::RGB(3, 0, 0),  gdi::RGB(4, 0, 0),  gdi::RGB(5, 0, 0),
                gdi::RGB(6, 0, 0),  gdi::RGB(7, 0, 0),  gdi::RGB(8, 0, 0),  gdi::RGB(9, 0, 0),  gdi::RGB(10, 0, 0),
                gdi::RGB(11, 0, 0), gdi::RGB(12, 0, 0), gdi::RGB(13, 0, 0), gdi::RGB(14, 0, 0)};
  const gdi::TColor standard[] = {gdi::clMaroon, gdi::clGreen, gdi::clOlive, gdi::clNavy,   gdi::clPurple,
                                  gdi::clTeal,   gdi::clSilver, gdi::clGray, gdi::clRed,    gdi::clLime,
                                  gdi::clYellow, gdi::clBlue,   gdi::clFuchsia, gdi::clAqua};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(RemapColor(standard[i]), gdi::RGB(i + 1, 0, 0)) << i;
  EXPECT_EQ(RemapColor(gdi::clBtnFace), gdi::clBtnFace);
}

TEST(ProgramPalette, MagnificationFollowsTheFontSize) {
  const bool large = LargeFonts;
  LargeFonts = false;
  EXPECT_EQ(MagnificationFor(0), 112);
  EXPECT_EQ(MagnificationFor(1), 125);
  EXPECT_EQ(MagnificationFor(2), 150);
  LargeFonts = true;
  EXPECT_EQ(MagnificationFor(0), 90);
  EXPECT_EQ(MagnificationFor(1), 100);
  EXPECT_EQ(MagnificationFor(2), 120);
  LargeFonts = large;
}

TEST(ProgramPalette, MenuColoursTakeTheProgramBlueAndRemappedLabels) {
  PaletteState keep;
  DisplayDepth display(8);
  ColorTable.Blue = gdi::RGB(0, 0, 200);
  ColorTable.Maroon = gdi::RGB(100, 0, 0);
  gdi::TColor font = gdi::clBlack;
  gdi::TColor maroonLabel = gdi::clMaroon;
  gdi::TColor whiteLabel = gdi::clWhite;
  gdi::TColor* fonts[] = {&font};
  gdi::TColor* labels[] = {&maroonLabel, &whiteLabel};
  SetMenuColorSlots({fonts, labels});
  RemapMenuColors();
  SetMenuColorSlots({});
  EXPECT_EQ(font, ColorTable.Blue);
  EXPECT_EQ(maroonLabel, ColorTable.Maroon);
  EXPECT_EQ(whiteLabel, gdi::clWhite);
}

TEST(ProgramPalette, RectFromBoundsAddsTheSize) {
  EXPECT_EQ(RectFromBounds(10, 20, 30, 40), (gdi::TRect{10, 20, 40, 60}));
}

}  // namespace
