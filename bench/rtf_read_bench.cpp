// RTF reader benchmark: reads made-up documents of 100 KB, 1 MB and 10 MB in
// three shapes (lines of plain runs, lines of alternating bold and plain runs,
// and a field whose long instruction is followed by many "\fldrslt" words) and
// a 550 KB field-heavy one. Each read runs in a child process of its own, so
// that its peak memory is its own. Prints per document its size, the seconds
// of the read, the peak memory and a signature of the result (paragraphs, runs
// and a hash of the text); then per shape the ratio of the 10 MB time to the
// 1 MB time, and last the largest of those ratios.
//
// Usage: rtf_read_bench [largest size in bytes, 10000000 by default]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "components/rtf_document.h"

namespace {

using tavex::RtfDocument;
using tavex::RtfFormat;

enum class Shape { Plain, Bold, Fields };

const char* ShapeName(Shape shape) {
  switch (shape) {
    case Shape::Plain:
      return "plain runs";
    case Shape::Bold:
      return "alternating bold runs";
    case Shape::Fields:
      return "field-heavy";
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
  size_t bytes = 0, paragraphs = 0, runs = 0, text_hash = 0;
  bool refused = false;  // the reader refused the document: nothing was measured
};

// Reads the document in a child process: the best of `repeats` reads, so
// that a busy machine disturbs the figure less.
Measure ReadInChild(Shape shape, size_t bytes, int repeats) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    const std::string rtf = MadeUp(shape, bytes);
    Measure m;
    m.bytes = rtf.size();
    m.seconds = 1e9;
    for (int r = 0; r < repeats; ++r) {
      const auto start = std::chrono::steady_clock::now();
      const tavex::RtfReadResult read = tavex::ReadRtf(rtf);
      m.refused = m.refused || !read.Error.empty();
      m.seconds =
          std::min(m.seconds,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      m.paragraphs = read.Document.Paragraphs.size();
      m.runs = 0;
      for (const tavex::RtfParagraph& p : read.Document.Paragraphs)
        m.runs += p.Runs.size();
      m.text_hash = std::hash<std::string>{}(read.Document.Text()) % 1000000007;
    }
    const ssize_t sent = write(pipe_ends[1], &m, sizeof m);
    _exit(sent == sizeof m ? 0 : 1);
  }
  close(pipe_ends[1]);
  Measure m;
  const ssize_t got = read(pipe_ends[0], &m, sizeof m);
  close(pipe_ends[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (got != sizeof m) return {};
  m.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t largest = argc > 1 ? std::stoul(argv[1]) : 10'000'000;
  struct Size {
    const char* name;
    size_t bytes;
  };
  const Size sizes[] = {{"100KB", 100'000}, {"1MB", 1'000'000}, {"10MB", 10'000'000}};
  double worst_ratio = 0;
  std::vector<std::string> ratios;
  bool refused = false;
  auto print = [&refused](const char* shape, const char* size, const Measure& m) {
    if (m.bytes == 0 || m.refused) {
      std::printf("%s %s: not read (%s)\n", shape, size,
                  m.bytes == 0 ? "the reading process failed" : "the reader refused it");
      refused = true;
      return;
    }
    std::printf("%s %s: %zu bytes, %.4f s, peak %.1f MB; %zu paragraphs, %zu runs, text %zu\n",
                shape, size, m.bytes, m.seconds, m.peak_mb, m.paragraphs, m.runs, m.text_hash);
  };
  for (Shape shape : {Shape::Plain, Shape::Bold, Shape::Fields}) {
    double one_mb = 0, ten_mb = 0;
    for (const Size& size : sizes) {
      if (size.bytes > largest) continue;
      const Measure m = ReadInChild(shape, size.bytes, 5);
      print(ShapeName(shape), size.name, m);
      if (size.bytes == 1'000'000) one_mb = m.seconds;
      if (size.bytes == 10'000'000) ten_mb = m.seconds;
    }
    const double ratio = one_mb > 0 ? ten_mb / one_mb : 0;
    worst_ratio = std::max(worst_ratio, ratio);
    char line[128];
    std::snprintf(line, sizeof line, "%s 10MB/1MB time ratio: %.2f", ShapeName(shape), ratio);
    ratios.push_back(line);
  }
  if (largest >= 550'000)
    print(ShapeName(Shape::Fields), "550KB", ReadInChild(Shape::Fields, 550'000, 5));
  for (const std::string& line : ratios)
    std::printf("%s\n", line.c_str());
  std::printf("10MB/1MB time ratio, largest: %.2f\n", worst_ratio);
  return refused ? 1 : 0;
}
