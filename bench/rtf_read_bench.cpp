// RTF reader benchmark: reads made-up documents of 100 KB, 1 MB and 2 MB
// (with --full: 100 KB, 1 MB, 8 MB and 10 MB) in six shapes: lines of plain runs; lines of
// alternating bold and plain runs; a field whose long instruction is followed by many "\fldrslt"
// words; a field with "{\fldrslt}" groups inside its instruction, after a
// closed target ("nested result") and with the target's quote left open, so
// that each result would make a new link target ("open-quoted link table");
// and one paragraph of "www.ab.cd " over and over ("link-heavy paragraph").
// Then a 550 KB field-heavy one. Each read runs in a child process of its
// own, so that its peak memory is its own (the document is made before).
// Prints, as it measures them, per document its size, the seconds of the
// read (the best of 3 reads, with --full of 7), the peak memory, the
// characters examined per byte and a signature of the result (paragraphs,
// runs and a hash of the text); after each shape the ratio of the largest
// document's time (2 MB; with --full 8 MB) to the 1 MB time and the largest
// peak memory over 4 times the file's size plus the held-bytes limit; last
// the largest of the time ratios.
//
// Usage: rtf_read_bench [--full] [largest size in bytes]
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_child.h"
#include "components/rtf_document.h"

namespace {

using tavex::RtfDocument;
using tavex::RtfFormat;

enum class Shape { Plain, Bold, Fields, NestedResult, OpenLinkTable, LinkParagraph };

const char* ShapeName(Shape shape) {
  switch (shape) {
    case Shape::Plain:
      return "plain runs";
    case Shape::Bold:
      return "alternating bold runs";
    case Shape::Fields:
      return "field-heavy";
    case Shape::NestedResult:
      return "nested result";
    case Shape::OpenLinkTable:
      return "open-quoted link table";
    case Shape::LinkParagraph:
      return "link-heavy paragraph";
  }
  return "";
}

// A line of a weekly breakdown: week, teams, scores and the pick.
std::string Line(size_t n) {
  static const char* kTeams[] = {"Bears", "Packers", "Vikings", "Lions", "Cowboys", "Giants"};
  return "Wk " + std::to_string(1 + n % 21) + "  " + kTeams[n % 6] + " " +
         std::to_string(10 + n % 31) + "  " + kTeams[(n + 3) % 6] + " " +
         std::to_string(7 + n % 27) + "  pick: " + (n % 2 ? "home" : "away");
}

// A document of about `bytes` bytes in a shape, as the writer writes the
// first two and as a hostile page would hold the third.
std::string MadeUp(Shape shape, size_t bytes) {
  if (shape == Shape::NestedResult || shape == Shape::OpenLinkTable) {
    // Half of it letters of the instruction, the other half result groups
    // inside it, each followed by another letter.
    std::string rtf = "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"";
    if (shape == Shape::NestedResult) rtf += "x\" ";
    rtf.append(bytes / 2, 'a');
    while (rtf.size() < bytes)
      rtf += "{\\fldrslt}a";
    return rtf + (shape == Shape::OpenLinkTable ? "\"}}}" : "}}}");
  }
  if (shape == Shape::LinkParagraph) {
    std::string rtf = "{\\rtf1 ";
    while (rtf.size() < bytes)
      rtf += "www.ab.cd ";
    return rtf + "}";
  }
  if (shape == Shape::Fields) {
    // Half of it a HYPERLINK instruction, the other half result words.
    std::string rtf = "{\\rtf1\\ansi{\\field{\\*\\fldinst{HYPERLINK \"http://www.example.com/";
    rtf.append(bytes / 2, 'a');
    rtf += "\"}}";
    while (rtf.size() < bytes)
      rtf += "{\\fldrslt{\\ul link}}";
    return rtf + "}}";
  }
  // Lines of 80 to 90 characters; in the bold shape every other word is bold.
  RtfDocument d;
  RtfFormat plain, bold;
  bold.Bold = true;
  size_t written = 0;
  for (size_t n = 0; written < bytes; ++n) {
    std::string line = Line(n);
    tavex::RtfParagraph& p = d.Paragraphs.emplace_back();
    if (shape == Shape::Plain) {
      p.Append(line, plain);
      written += line.size() + 8;
      continue;
    }
    size_t start = 0, word = 0;
    while (start < line.size()) {
      size_t end = line.find(' ', start);
      end = end == std::string::npos ? line.size() : end + 1;
      p.Append(std::string_view(line).substr(start, end - start), word++ % 2 ? bold : plain);
      written += end - start + (word % 2 ? 0 : 5);
      start = end;
    }
    written += 8;
  }
  return tavex::WriteRtf(d);
}

struct Measure {
  double seconds = 0;
  double peak_mb = 0;
  size_t bytes = 0, paragraphs = 0, runs = 0, text_hash = 0, examined = 0;
  bool refused = false;  // the reader refused the document: nothing was measured
};

// Reads the document in a child process: the best of `repeats` reads, so
// that a busy machine disturbs the figure less.
Measure ReadInChild(Shape shape, size_t bytes, int repeats) {
  // The document is made before the child starts, and the memory that made
  // it given back, so that the child's peak is the read's and the bytes'.
  const std::string rtf = MadeUp(shape, bytes);
  malloc_trim(0);
  return tavex::bench::RunInChild<Measure>([&] {
    // Memory freed by one read stays for the next, so that the best of the
    // reads measures the reader rather than the system handing out pages
    // (on a busy machine that costs many times the reading).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    Measure m;
    m.bytes = rtf.size();
    m.seconds = 1e9;
    for (int r = 0; r < repeats; ++r) {
      const auto start = std::chrono::steady_clock::now();
      const tavex::DocumentRead read = tavex::ReadRtf(rtf);
      m.refused = m.refused || !read.Error.empty();
      m.examined = read.Examined;
      m.seconds =
          std::min(m.seconds,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      m.paragraphs = read.Document.Paragraphs.size();
      m.runs = 0;
      for (const tavex::RtfParagraph& p : read.Document.Paragraphs)
        m.runs += p.Runs.size();
      m.text_hash = std::hash<std::string>{}(read.Document.Text()) % 1000000007;
    }
    return m;
  });
}

int Bench(bool full, size_t largest) {
  struct Size {
    const char* name;
    size_t bytes;
  };
  const std::vector<Size> sizes =
      full ? std::vector<Size>{{"100KB", 100'000},
                               {"1MB", 1'000'000},
                               {"8MB", 8'000'000},
                               {"10MB", 10'000'000}}
           : std::vector<Size>{{"100KB", 100'000}, {"1MB", 1'000'000}, {"2MB", 2'000'000}};
  // Its time is compared with the 1 MB time: 2 MB, or 8 MB.
  const Size compared = sizes[2];
  const int repeats = full ? 7 : 3;
  constexpr double kHeldMb = static_cast<double>(tavex::kMaxHeldBytes) / (1 << 20);
  double worst_ratio = 0;
  bool refused = false;
  auto print = [&refused](const char* shape, const char* size, const Measure& m) {
    if (m.bytes == 0 || m.refused) {
      std::printf("%s %s: not read (%s)\n", shape, size,
                  m.bytes == 0 ? "the reading process failed" : "the reader refused it");
      refused = true;
      return;
    }
    std::printf(
        "%s %s: %zu bytes, %.4f s, peak %.1f MB, %.2f characters examined a byte; %zu "
        "paragraphs, %zu runs, text %zu\n",
        shape, size, m.bytes, m.seconds, m.peak_mb,
        static_cast<double>(m.examined) / static_cast<double>(m.bytes), m.paragraphs, m.runs,
        m.text_hash);
  };
  for (Shape shape : {Shape::Plain, Shape::Bold, Shape::Fields, Shape::NestedResult,
                      Shape::OpenLinkTable, Shape::LinkParagraph}) {
    double one_mb = 0, large = 0, memory = 0;
    for (const Size& size : sizes) {
      if (size.bytes > largest) continue;
      const Measure m = ReadInChild(shape, size.bytes, repeats);
      print(ShapeName(shape), size.name, m);
      if (size.bytes == 1'000'000) one_mb = m.seconds;
      if (size.bytes == compared.bytes) large = m.seconds;
      const double file_mb = static_cast<double>(m.bytes) / (1 << 20);
      memory = std::max(memory, m.peak_mb / (4 * file_mb + kHeldMb));
    }
    const double ratio = one_mb > 0 ? large / one_mb : 0;
    worst_ratio = std::max(worst_ratio, ratio);
    std::printf(
        "%s: %s/1MB time ratio %.2f; peak memory over 4 x size + held limit, largest %.2f\n",
        ShapeName(shape), compared.name, ratio, memory);
  }
  if (largest >= 550'000)
    print(ShapeName(Shape::Fields), "550KB", ReadInChild(Shape::Fields, 550'000, full ? 5 : 3));
  std::printf("%s/1MB time ratio, largest: %.2f\n", compared.name, worst_ratio);
  return refused ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool full = tavex::bench::HasFlag(argc, argv, "--full");
  size_t largest = SIZE_MAX;
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] != '-') largest = std::stoul(argv[i]);
  return tavex::bench::RunStoppable([&] { return Bench(full, largest); });
}
