#include "tools/smkwriter/SmackerWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <queue>
#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/smacker/SmackFormat.h"

namespace smkwriter {
namespace {

namespace format = smacker::format;
using format::BlockKind;

constexpr int kBlock = format::BlockSide;
// Decoders read byte-tree codes through three 9-bit table levels.
constexpr int kDeepestCode = 27;
// The lead of sound over picture, so the player's voice never runs dry.
constexpr double kSoundLeadSeconds = 0.25;

enum Tree { kMmap = 0, kMclr = 1, kFullTree = 2, kType = 3, kTreeCount = 4 };

class BitWriter {
 public:
  // Bits go out least significant first, as the decoders read them.
  void Put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      if (used_ == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() |= std::uint8_t(1u << used_);
      used_ = (used_ + 1) % 8;
    }
  }
  std::vector<std::uint8_t> Take() {
    used_ = 0;
    return std::move(bytes_);
  }

 private:
  std::vector<std::uint8_t> bytes_;
  int used_ = 0;
};

struct Code {
  std::uint32_t bits = 0;  // the first branch taken is bit 0
  int length = 0;
};

// A Huffman tree over the values counted, left branch 0, built the same way on every
// run so the output bytes are stable.
class HuffmanTree {
 public:
  explicit HuffmanTree(const std::map<std::uint32_t, std::uint64_t>& counts) {
    std::map<std::uint32_t, std::uint64_t> weights = counts;
    for (;;) {
      Build(weights);
      if (Depth(root_) <= kDeepestCode) break;
      // Flatten the counts until the deepest code fits the decoders.
      for (auto& entry : weights) entry.second = (entry.second + 1) / 2;
    }
    AssignCodes(root_, Code{});
  }

  const Code& CodeOf(std::uint32_t value) const { return codes_.at(value); }
  std::vector<std::uint32_t> Leaves() const {
    std::vector<std::uint32_t> values;
    for (const auto& [value, code] : codes_) values.push_back(value);
    return values;
  }
  std::size_t EntryCount() const { return nodes_.size(); }

  // Walks the tree depth first, left before right: a node first, then its children.
  template <class OnNode, class OnLeaf>
  void Walk(OnNode onNode, OnLeaf onLeaf) const {
    Walk(root_, onNode, onLeaf);
  }

 private:
  struct Node {
    int left = -1, right = -1;
    std::uint32_t value = 0;
  };

  void Build(const std::map<std::uint32_t, std::uint64_t>& weights) {
    nodes_.clear();
    using Item = std::tuple<std::uint64_t, int, int>;  // weight, order, node
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    int order = 0;
    for (const auto& [value, weight] : weights) {
      nodes_.push_back(Node{-1, -1, value});
      queue.emplace(std::max<std::uint64_t>(weight, 1), order++, int(nodes_.size()) - 1);
    }
    while (queue.size() > 1) {
      auto [w1, o1, n1] = queue.top();
      queue.pop();
      auto [w2, o2, n2] = queue.top();
      queue.pop();
      nodes_.push_back(Node{n1, n2, 0});
      queue.emplace(w1 + w2, order++, int(nodes_.size()) - 1);
    }
    root_ = std::get<2>(queue.top());
  }

  int Depth(int node) const {
    const Node& n = nodes_[node];
    if (n.left < 0) return 0;
    return 1 + std::max(Depth(n.left), Depth(n.right));
  }

  void AssignCodes(int node, Code code) {
    const Node& n = nodes_[node];
    if (n.left < 0) {
      codes_[n.value] = code;
      return;
    }
    AssignCodes(n.left, Code{code.bits, code.length + 1});
    AssignCodes(n.right, Code{code.bits | (1u << code.length), code.length + 1});
  }

  template <class OnNode, class OnLeaf>
  void Walk(int node, OnNode& onNode, OnLeaf& onLeaf) const {
    const Node& n = nodes_[node];
    if (n.left < 0) {
      onLeaf(n.value);
      return;
    }
    onNode();
    Walk(n.left, onNode, onLeaf);
    Walk(n.right, onNode, onLeaf);
  }

  std::vector<Node> nodes_;
  int root_ = 0;
  std::map<std::uint32_t, Code> codes_;
};

void PutCode(BitWriter& out, const Code& code) { out.Put(code.bits, code.length); }

// A tree of byte values: present bit, the tree (1 node, 0 leaf with 8 bits), end bit.
void PutByteTree(BitWriter& out, const HuffmanTree& tree) {
  out.Put(1, 1);
  tree.Walk([&] { out.Put(1, 1); },
            [&](std::uint32_t value) {
              out.Put(0, 1);
              out.Put(value, 8);
            });
  out.Put(0, 1);
}

std::uint16_t FreeValue(const std::vector<std::uint32_t>& used) {
  for (std::uint32_t value = 0; value <= 0xFFFF; ++value)
    if (!std::binary_search(used.begin(), used.end(), value)) return std::uint16_t(value);
  throw std::invalid_argument("Smacker writer: a tree uses all 65536 values");
}

// A tree of 16-bit values, its leaves coded by a tree of low bytes and one of high
// bytes. The three escape values name the decoder's cache slots; a value no leaf has
// keeps them out of the tree, so every code means its own value.
void PutBigTree(BitWriter& out, const HuffmanTree& tree) {
  const std::vector<std::uint32_t> leaves = tree.Leaves();
  std::map<std::uint32_t, std::uint64_t> lowCounts, highCounts;
  for (std::uint32_t value : leaves) {
    ++lowCounts[value & 0xFF];
    ++highCounts[value >> 8];
  }
  const HuffmanTree low(lowCounts), high(highCounts);
  out.Put(1, 1);
  PutByteTree(out, low);
  PutByteTree(out, high);
  const std::uint16_t escape = FreeValue(leaves);
  for (int i = 0; i < 3; ++i) out.Put(escape, 16);
  tree.Walk([&] { out.Put(1, 1); },
            [&](std::uint32_t value) {
              out.Put(0, 1);
              PutCode(out, low.CodeOf(value & 0xFF));
              PutCode(out, high.CodeOf(value >> 8));
            });
  out.Put(0, 1);
}

// The symbols of one frame's video data, in stream order.
struct Symbol {
  Tree tree;
  std::uint16_t value;
};
using Symbols = std::vector<Symbol>;

struct Block {
  BlockKind kind = format::Full;
  std::array<std::uint8_t, 16> pixels{};
  std::uint8_t lo = 0, hi = 0;  // MONO colours; FILL uses lo
};

Block ReadBlock(const std::vector<std::uint8_t>& pixels, int width, int bx, int by) {
  Block block;
  for (int y = 0; y < kBlock; ++y)
    for (int x = 0; x < kBlock; ++x)
      block.pixels[y * kBlock + x] = pixels[(by * kBlock + y) * width + bx * kBlock + x];
  return block;
}

void Classify(Block& block, const Block* previous) {
  if (previous && previous->pixels == block.pixels) {
    block.kind = format::Skip;
    return;
  }
  const auto range = std::minmax_element(block.pixels.begin(), block.pixels.end());
  const std::uint8_t lo = *range.first, hi = *range.second;
  block.lo = lo;
  block.hi = hi;
  const bool twoColours = std::all_of(block.pixels.begin(), block.pixels.end(),
                                      [&](std::uint8_t p) { return p == lo || p == hi; });
  block.kind = lo == hi ? format::Fill : twoColours ? format::Mono : format::Full;
}

bool SameRun(const Block& a, const Block& b) {
  return a.kind == b.kind && (a.kind != format::Fill || a.lo == b.lo);
}

void PutBlockData(Symbols& out, const Block& block) {
  if (block.kind == format::Mono) {
    std::uint16_t map = 0;
    for (int i = 0; i < 16; ++i)
      if (block.pixels[i] == block.hi) map |= std::uint16_t(1u << i);
    out.push_back({kMclr, std::uint16_t(block.hi << 8 | block.lo)});
    out.push_back({kMmap, map});
  } else if (block.kind == format::Full) {
    // Each row: the right pair first, then the left; the low byte is the left pixel.
    for (int y = 0; y < kBlock; ++y) {
      const std::uint8_t* row = &block.pixels[y * kBlock];
      out.push_back({kFullTree, std::uint16_t(row[3] << 8 | row[2])});
      out.push_back({kFullTree, std::uint16_t(row[1] << 8 | row[0])});
    }
  }
}

// Codes the blocks as runs, each run split into lengths a TYPE value can carry.
Symbols FrameSymbols(const std::vector<Block>& blocks) {
  Symbols out;
  for (std::size_t start = 0; start < blocks.size();) {
    std::size_t end = start + 1;
    while (end < blocks.size() && SameRun(blocks[start], blocks[end])) ++end;
    while (start < end) {
      int index = 63;
      while (format::BlockRuns[index] > int(end - start)) --index;
      const Block& first = blocks[start];
      const std::uint16_t colour = first.kind == format::Fill ? first.lo : 0;
      out.push_back({kType, std::uint16_t(colour << 8 | index << 2 | first.kind)});
      for (int i = 0; i < format::BlockRuns[index]; ++i) PutBlockData(out, blocks[start + i]);
      start += format::BlockRuns[index];
    }
  }
  return out;
}

std::vector<Block> FrameBlocks(const Movie& movie, const Frame& frame, const Frame* before) {
  std::vector<Block> blocks;
  const int bw = movie.width / kBlock, bh = movie.height / kBlock;
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx) {
      Block block = ReadBlock(frame.pixels, movie.width, bx, by);
      std::optional<Block> previous;
      if (before) previous = ReadBlock(before->pixels, movie.width, bx, by);
      Classify(block, previous ? &*previous : nullptr);
      blocks.push_back(block);
    }
  return blocks;
}

// The frames as stored: the movie's, and the first picture again as the ring frame.
std::vector<const Frame*> StoredFrames(const Movie& movie) {
  std::vector<const Frame*> frames;
  for (const Frame& frame : movie.frames) frames.push_back(&frame);
  if (movie.ringFrame) frames.push_back(&movie.frames.front());
  return frames;
}

std::uint8_t SixBits(std::uint8_t level) {
  auto error = [&](int sixBits) { return std::abs(format::WidenComponent(sixBits) - level); };
  int best = level >> 2;
  for (int candidate : {best - 1, best + 1})
    if (candidate >= 0 && candidate <= 63 && error(candidate) < error(best)) best = candidate;
  return std::uint8_t(best);
}

using StoredPalette = std::array<std::array<std::uint8_t, 3>, 256>;

StoredPalette Store(const Palette& palette) {
  StoredPalette stored;
  for (int i = 0; i < 256; ++i)
    stored[i] = {SixBits(palette[i].r), SixBits(palette[i].g), SixBits(palette[i].b)};
  return stored;
}

// A palette chunk: new entries as three 6-bit values, unchanged ones as skip runs.
std::vector<std::uint8_t> PaletteChunk(const StoredPalette& palette,
                                       const StoredPalette* previous) {
  std::vector<std::uint8_t> chunk{0};
  for (int i = 0; i < 256;) {
    int run = 0;
    while (previous && i + run < 256 && run < 128 && palette[i + run] == (*previous)[i + run])
      ++run;
    if (run > 0) {
      chunk.push_back(std::uint8_t(0x80 | (run - 1)));
      i += run;
    } else {
      chunk.insert(chunk.end(), palette[i].begin(), palette[i].end());
      ++i;
    }
  }
  chunk.resize((chunk.size() + 3) / 4 * 4, 0);
  chunk[0] = std::uint8_t(chunk.size() / 4);
  return chunk;
}

double FrameSeconds(std::int32_t frameRate) {
  if (frameRate > 0) return frameRate / 1000.0;
  if (frameRate < 0) return -double(frameRate) / 100000.0;
  return 0.1;
}

// Sound bytes per frame: each frame carries what plays until a little after the next
// one is due; a chunk too small for the decoders joins the next one.
std::vector<std::vector<std::uint8_t>> SoundChunks(const Movie& movie) {
  std::vector<std::vector<std::uint8_t>> chunks(movie.frames.size());
  if (!movie.sound) return chunks;
  const Sound& sound = *movie.sound;
  const std::size_t bytesPerSample = std::size_t(sound.bitsPerSample / 8);
  const std::size_t samples = sound.data.size() / bytesPerSample;
  const std::size_t smallest = sound.bitsPerSample == 8 ? 4 : 1;
  const double seconds = FrameSeconds(movie.frameRate);
  std::size_t taken = 0;
  std::vector<std::uint8_t>* last = nullptr;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    std::size_t end = i + 1 == chunks.size()
                          ? samples
                          : std::min(samples, std::size_t(std::llround(
                                                  ((i + 1) * seconds + kSoundLeadSeconds) *
                                                  sound.rate)));
    if (end < taken + smallest && i + 1 < chunks.size()) continue;
    if (end <= taken) continue;
    if (end < taken + smallest && last) {
      last->insert(last->end(), sound.data.begin() + taken * bytesPerSample,
                   sound.data.begin() + end * bytesPerSample);
    } else {
      chunks[i].assign(sound.data.begin() + taken * bytesPerSample,
                       sound.data.begin() + end * bytesPerSample);
      last = &chunks[i];
    }
    taken = end;
  }
  return chunks;
}

void Check(const Movie& movie) {
  auto fail = [](const std::string& what) {
    throw std::invalid_argument("Smacker writer: " + what);
  };
  if (movie.width <= 0 || movie.height <= 0 || movie.width % kBlock || movie.height % kBlock)
    fail("width and height must be positive multiples of 4");
  if (movie.frames.empty()) fail("a movie needs at least one frame");
  for (const Frame& frame : movie.frames)
    if (frame.pixels.size() != std::size_t(movie.width) * std::size_t(movie.height))
      fail("a frame's pixel count differs from width x height");
  if (movie.sound) {
    const Sound& sound = *movie.sound;
    if (sound.rate <= 0 || sound.rate > 0xFFFFFF) fail("the sound rate is out of range");
    if (sound.bitsPerSample != 8 && sound.bitsPerSample != 16)
      fail("sound must have 8 or 16 bits per sample");
    if (sound.data.size() % std::size_t(sound.bitsPerSample / 8))
      fail("16-bit sound must have an even number of bytes");
    if (sound.bitsPerSample == 8 && !sound.data.empty() && sound.data.size() < 4)
      fail("8-bit sound needs at least 4 samples");
  }
}

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

}  // namespace

std::uint8_t StoredLevel(std::uint8_t level) {
  return std::uint8_t(format::WidenComponent(SixBits(level)));
}

std::vector<std::uint8_t> EncodeSmacker(const Movie& movie) {
  Check(movie);
  const std::vector<const Frame*> stored = StoredFrames(movie);
  const std::size_t count = stored.size();

  std::vector<Symbols> symbols;
  std::array<std::map<std::uint32_t, std::uint64_t>, kTreeCount> counts;
  for (std::size_t i = 0; i < count; ++i) {
    symbols.push_back(FrameSymbols(FrameBlocks(movie, *stored[i], i ? stored[i - 1] : nullptr)));
    for (const Symbol& s : symbols.back()) ++counts[s.tree][s.value];
  }

  std::array<std::optional<HuffmanTree>, kTreeCount> trees;
  BitWriter treeBits;
  std::array<std::uint32_t, kTreeCount> tableSizes{};
  for (int t = 0; t < kTreeCount; ++t) {
    if (counts[t].empty()) {
      treeBits.Put(0, 1);
      continue;
    }
    trees[t].emplace(counts[t]);
    PutBigTree(treeBits, *trees[t]);
    // Room for every entry and the three cache slots.
    tableSizes[t] = std::uint32_t(4 * (trees[t]->EntryCount() + 3));
  }
  const std::vector<std::uint8_t> treeBytes = treeBits.Take();

  auto sound = SoundChunks(movie);
  sound.resize(count);
  std::vector<std::vector<std::uint8_t>> frames(count);
  std::vector<std::uint8_t> frameFlags(count, 0);
  std::uint32_t largestSound = 0;
  std::optional<StoredPalette> previousPalette;
  for (std::size_t i = 0; i < count; ++i) {
    std::vector<std::uint8_t>& frame = frames[i];
    const StoredPalette palette = Store(stored[i]->palette);
    if (!previousPalette || palette != *previousPalette) {
      frame = PaletteChunk(palette, previousPalette ? &*previousPalette : nullptr);
      frameFlags[i] |= format::FramePalette;
    }
    previousPalette = palette;
    if (!sound[i].empty()) {
      PutLe32(frame, std::uint32_t(sound[i].size() + 4));
      frame.insert(frame.end(), sound[i].begin(), sound[i].end());
      frameFlags[i] |= format::FrameSound(0);
      largestSound = std::max(largestSound, std::uint32_t(sound[i].size()));
    }
    BitWriter video;
    for (const Symbol& s : symbols[i]) PutCode(video, trees[s.tree]->CodeOf(s.value));
    std::vector<std::uint8_t> videoBytes = video.Take();
    // Decoders want at least one byte of video data, and frames come in 4-byte units.
    videoBytes.resize(std::max<std::size_t>(videoBytes.size(), 1));
    frame.insert(frame.end(), videoBytes.begin(), videoBytes.end());
    frame.resize((frame.size() + 3) / 4 * 4, 0);
  }

  std::vector<std::uint8_t> out{'S', 'M', 'K', '2'};
  PutLe32(out, std::uint32_t(movie.width));
  PutLe32(out, std::uint32_t(movie.height));
  PutLe32(out, std::uint32_t(movie.frames.size()));
  PutLe32(out, std::uint32_t(movie.frameRate));
  PutLe32(out, (movie.ringFrame ? format::RingFrame : 0) |
                   (movie.yInterlaced ? format::YInterlaced : 0) |
                   (movie.yDoubled ? format::YDoubled : 0));
  PutLe32(out, largestSound);
  for (int track = 1; track < format::TrackCount; ++track) PutLe32(out, 0);
  PutLe32(out, std::uint32_t(treeBytes.size()));
  for (std::uint32_t size : tableSizes) PutLe32(out, size);
  if (movie.sound) {
    const std::uint32_t flags =
        format::TrackPresent | (movie.sound->bitsPerSample == 16 ? format::Track16Bit : 0);
    PutLe32(out, std::uint32_t(movie.sound->rate) | flags << 24);
  } else {
    PutLe32(out, 0);
  }
  for (int track = 1; track < format::TrackCount; ++track) PutLe32(out, 0);
  PutLe32(out, 0);
  for (std::size_t i = 0; i < count; ++i)
    PutLe32(out, std::uint32_t(frames[i].size()) | (i == 0 ? format::KeyFrame : 0));
  out.insert(out.end(), frameFlags.begin(), frameFlags.end());
  out.insert(out.end(), treeBytes.begin(), treeBytes.end());
  for (const auto& frame : frames) out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

void WriteSmacker(const std::filesystem::path& file, const Movie& movie) {
  const std::vector<std::uint8_t> bytes = EncodeSmacker(movie);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("Smacker writer: cannot write " + file.string());
}

}  // namespace smkwriter
