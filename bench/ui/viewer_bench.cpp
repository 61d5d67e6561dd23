// Document viewer benchmark: the viewer window, offscreen, opens made-up
// documents as a caller shows them and is taken to their last line (Ctrl+End):
// - a 400 KB page of one paragraph of "www.ab.cd " (40,000 addresses), and the
//   same paragraph with no address in it;
// - 350,000 empty paragraphs, about as tall as the layout can hold, and lines
//   of plain text of the same size;
// - 800,000 empty paragraphs, taller than the layout can hold, so refused;
// - a 10 MB weekly breakdown (96,000 lines of bold and plain runs), and lines
//   of plain text of the same size;
// - wide lines: pages of one paragraph of 1, 2 and 4 MB, of addresses and of
//   plain words, far wider than the layout can hold unwrapped.
// Each document opens in a child process of its own, given 300 s. Prints per
// document its size, the seconds until it is shown and until its last line
// is on the screen (or until it is refused), the peak memory and a signature
// (paragraphs, characters); then the time to the last line over that of the
// plain document; for the pages of one paragraph the processor time of 3 s
// of an idle viewer while the caret blinks and of 3 s once it has stopped,
// and for the breakdown the time of one keystroke and the processor time
// with everything it sets off; for the wide lines the lines the paragraph
// was laid out in, the widest, the work counted (characters examined a
// byte) and one scroll's time, and the time to the last line of 4 MB over
// that of 1 MB; last, the largest time-to-last-line ratio to a plain
// document.
//
// Usage: viewer_bench [scale, 1 by default: 0.5 halves every size] [case: link, empty,
// breakdown or wide; every case by default]
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../bench_child.h"
#include "bench_program.h"
#include "components/rtf_document.h"
#include "shell/ui/child_context.h"
#include "shell/ui/rich_edit_window.h"

namespace {

using namespace tavex;
namespace fs = std::filesystem;

// Messages go to the terminal and are counted; questions are answered No.
class BenchHost : public Host {
 public:
  void ShowMessage(const std::string& text, const std::string&, MsgIcon) override {
    std::fprintf(stderr, "message: %s\n", text.c_str());
    ++messages;
  }
  bool AskYesNo(const std::string& text, const std::string&, MsgIcon) override {
    std::fprintf(stderr, "question: %s\n", text.c_str());
    return false;
  }
  int messages = 0;
};

class BenchContext : public ChildContext {
 public:
  AppState& state() override { return state_; }
  Host& host() override { return host_; }
  std::string selectedWeekLabel() const override { return ""; }
  rt::CivilDate today() const override { return {2001, 10, 9}; }
  void GetFormulaSettings() override {}
  void HideFormulaEditor() override {}
  void RefreshActiveChild(bool) override {}
  void UnloadAllForms() override {}
  QWidget* ownerWindow() override { return nullptr; }

  AppState state_;
  BenchHost host_;
};

enum class Shape {
  None,
  LinkPage,
  NoLinkPage,
  EmptyParagraphs,
  PlainLines,
  Breakdown,
  WideLinks,
  WideWords
};

// A line of a weekly breakdown, some 80 characters.
std::string Line(size_t n) {
  static const char* kTeams[] = {"Bears", "Packers", "Vikings", "Lions", "Cowboys", "Giants"};
  return "Wk " + std::to_string(1 + n % 21) + "  " + kTeams[n % 6] + " " +
         std::to_string(10 + n % 31) + "  " + kTeams[(n + 3) % 6] + " " +
         std::to_string(7 + n % 27) + "  line " + std::to_string(n) + "  pick: home";
}

// The RTF of a document of about `bytes` bytes in a shape.
std::string MadeUp(Shape shape, size_t bytes) {
  switch (shape) {
    case Shape::None:
      break;
    case Shape::LinkPage:
    case Shape::NoLinkPage:
    case Shape::WideLinks:
    case Shape::WideWords: {
      const bool links = shape == Shape::LinkPage || shape == Shape::WideLinks;
      const std::string word = links ? "www.ab.cd " : "xxx.ab.cd ";
      std::string rtf = "{\\rtf1 ";
      while (rtf.size() < bytes)
        rtf += word;
      return rtf + "}";
    }
    case Shape::EmptyParagraphs: {
      std::string rtf = "{\\rtf1 ";
      while (rtf.size() < bytes)
        rtf += "\\par ";
      return rtf + "}";
    }
    case Shape::PlainLines:
    case Shape::Breakdown: {
      RtfDocument d;
      RtfFormat plain, bold;
      bold.Bold = true;
      for (size_t n = 0, written = 0; written < bytes; ++n) {
        RtfParagraph& p = d.Paragraphs.emplace_back();
        const std::string line = Line(n);
        written += line.size() + 8;
        if (shape == Shape::PlainLines) {
          p.Append(line, plain);
          continue;
        }
        // Every other word bold, as the breakdown's headings and picks are.
        size_t start = 0;
        for (int word = 0; start < line.size(); ++word) {
          size_t end = line.find(' ', start);
          end = end == std::string::npos ? line.size() : end + 1;
          p.Append(std::string_view(line).substr(start, end - start), word % 2 ? bold : plain);
          written += word % 2 ? 6 : 0;
          start = end;
        }
      }
      return WriteRtf(d);
    }
  }
  return {};
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Lets the event queue run for a while, waiting for events as the program
// does (the waiting costs no processor time).
void RunEvents(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Measure {
  size_t bytes = 0, paragraphs = 0, characters = 0;
  double shown = 0, last_line = 0, peak_mb = 0, height = 0;
  double idle_cpu = -1;       // processor seconds of 3 s idle, the caret at the end
  double steady_cpu = -1;     // the same once the caret has stopped blinking
  double keystroke_cpu = -1;  // processor seconds of one keystroke and its aftermath
  double keystroke = -1;      // seconds until the keystroke's own events are done
  int layout_lines = 0;       // lines of the first paragraph's layout
  double widest_line = 0;     // the widest of them, in pixels
  double examined = 0;        // the viewer's work counted: characters examined a byte
  double scroll = -1;         // seconds of one step of the scroll bar, up the document
  bool ok = false;            // shown, whole, and its last line on the screen
  bool refused = false;       // the viewer said it is too large to show
};

// A child given this long is ended: its document did not show.
constexpr unsigned kChildSeconds = 300;

Measure OpenInChild(Shape shape, size_t bytes, int argc, char** argv) {
  return bench::RunInChild<Measure>([&] {
    alarm(kChildSeconds);
    bench::BenchApplication app(argc, argv);
    Measure m;
    const fs::path file = app.Folder() / "document.rtf";
    {
      const std::string rtf = MadeUp(shape, bytes);
      std::ofstream(file, std::ios::binary) << rtf;
      m.bytes = rtf.size();
    }
    BenchContext context;
    context.state_.session.ProgramFolder = app.Folder();
    context.state_.ViewerFile = file.string();
    // 1. Shown as a caller shows it.
    QElapsedTimer clock;
    clock.start();
    RichEditWindow viewer(context);
    viewer.resize(1000, 700);
    viewer.show();
    QApplication::processEvents();
    m.shown = clock.nsecsElapsed() / 1e9;
    if (context.host_.messages > 0) {
      m.refused = true;
      return m;
    }
    // 2. Ctrl+End, as the user presses it.
    RichEdit& edit = *viewer.edtMain();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(&edit, &end);
    QApplication::processEvents();
    m.last_line = clock.nsecsElapsed() / 1e9;
    const QTextBlock shown_block = edit.cursorForPosition(edit.cursorRect().center()).block();
    m.paragraphs = static_cast<size_t>(edit.LineCount());
    m.characters = static_cast<size_t>(edit.document()->characterCount());
    m.height = edit.document()->documentLayout()->documentSize().height();
    m.ok = shown_block == edit.document()->lastBlock() &&
           edit.viewport()->rect().contains(edit.cursorRect());
    const QTextLayout* layout = edit.document()->firstBlock().layout();
    m.layout_lines = layout->lineCount();
    for (int i = 0; i < layout->lineCount(); ++i)
      m.widest_line = std::max(m.widest_line, layout->lineAt(i).naturalTextWidth());
    m.examined = static_cast<double>(edit.WorkDone().examined) / static_cast<double>(m.bytes);
    // One step up the document, with the link marking it sets off.
    if (shape == Shape::WideLinks || shape == Shape::WideWords) {
      QScrollBar& bar = *edit.verticalScrollBar();
      clock.restart();
      bar.setValue(bar.value() - bar.pageStep());
      QApplication::processEvents();
      m.scroll = clock.nsecsElapsed() / 1e9;
    }
    // 3. The viewer left alone, its caret blinking at the end of the text.
    if (shape == Shape::LinkPage || shape == Shape::NoLinkPage || shape == Shape::WideLinks ||
        shape == Shape::WideWords) {
      RunEvents(300);
      double before = CpuSeconds();
      RunEvents(3000);
      m.idle_cpu = CpuSeconds() - before;
      RunEvents(8000);  // the caret stops blinking 10 s after the last input
      before = CpuSeconds();
      RunEvents(3000);
      m.steady_cpu = CpuSeconds() - before;
    }
    // 4. One keystroke in the middle of the breakdown, then what it sets off.
    if (shape == Shape::Breakdown || shape == Shape::PlainLines) {
      QTextCursor middle(edit.document()->findBlockByNumber(edit.LineCount() / 2));
      edit.setTextCursor(middle);
      RunEvents(300);
      const double before = CpuSeconds();
      clock.restart();
      QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
      QApplication::sendEvent(&edit, &key);
      QApplication::processEvents();
      m.keystroke = clock.nsecsElapsed() / 1e9;
      RunEvents(500);
      m.keystroke_cpu = CpuSeconds() - before;
    }
    return m;
  });
}

}  // namespace

int main(int argc, char** argv) {
  const double scale = argc > 1 ? std::stod(argv[1]) : 1.0;
  struct Case {
    const char* name;
    Shape shape;
    Shape plain;
    size_t bytes;
  };
  const Case cases[] = {
      {"link page", Shape::LinkPage, Shape::NoLinkPage, 400'000},
      {"350,000 empty paragraphs", Shape::EmptyParagraphs, Shape::PlainLines, 350'000 * 5},
      {"800,000 empty paragraphs", Shape::EmptyParagraphs, Shape::None, 800'000 * 5},
      {"breakdown", Shape::Breakdown, Shape::PlainLines, 10'000'000},
  };
  double worst = 0;
  bool failed = false;
  auto print = [&failed](const char* name, const Measure& m) {
    if (m.refused) {
      std::printf("%s: %zu bytes, refused as too large to show after %.3f s, peak %.1f MB\n", name,
                  m.bytes, m.shown, m.peak_mb);
      return;
    }
    if (m.bytes == 0 || !m.ok) {
      std::printf("%s: %s\n", name,
                  m.bytes == 0 ? "not shown within 300 s, or the viewer's process failed"
                               : "its last line was not shown");
      failed = true;
      if (m.bytes == 0) return;
    }
    std::printf(
        "%s: %zu bytes, shown %.3f s, last line %.3f s, peak %.1f MB; %zu paragraphs, "
        "%zu characters, %.0f pixels tall\n",
        name, m.bytes, m.shown, m.last_line, m.peak_mb, m.paragraphs, m.characters, m.height);
    if (m.idle_cpu >= 0)
      std::printf("%s: idle for 3 s, processor %.3f s while the caret blinks, %.3f s after\n", name,
                  m.idle_cpu, m.steady_cpu);
    if (m.keystroke >= 0)
      std::printf("%s: one keystroke %.4f s, processor with what it sets off %.4f s\n", name,
                  m.keystroke, m.keystroke_cpu);
    if (m.scroll >= 0)
      std::printf(
          "%s: laid out in %d lines, the widest %.0f pixels; %.2f characters examined a byte; "
          "one scroll %.4f s\n",
          name, m.layout_lines, m.widest_line, m.examined, m.scroll);
  };
  const std::string only = argc > 2 ? argv[2] : "";
  for (const Case& c : cases) {
    if (!only.empty() && std::string(c.name).find(only) == std::string::npos) continue;
    const size_t bytes = static_cast<size_t>(static_cast<double>(c.bytes) * scale);
    const Measure m = OpenInChild(c.shape, bytes, argc, argv);
    print(c.name, m);
    if (c.plain == Shape::None) continue;
    const Measure plain = OpenInChild(c.plain, m.bytes ? m.bytes : bytes, argc, argv);
    const std::string plain_name = std::string(c.name) + ", plain of the same size";
    print(plain_name.c_str(), plain);
    const double ratio = plain.last_line > 0 ? m.last_line / plain.last_line : 0;
    worst = std::max(worst, ratio);
    std::printf("%s: last line %.2f times the plain document's\n", c.name, ratio);
  }
  // Wide lines of 1, 2 and 4 MB, each shape's 4 MB over its 1 MB.
  if (only.empty() || only == "wide") {
    for (const auto& [name, shape] : {std::pair{"wide line of addresses", Shape::WideLinks},
                                      std::pair{"wide line of words", Shape::WideWords}}) {
      double first = 0, last = 0;
      for (const size_t megabytes : {1, 2, 4}) {
        const size_t bytes = static_cast<size_t>(static_cast<double>(megabytes << 20) * scale);
        const Measure m = OpenInChild(shape, bytes, argc, argv);
        const std::string sized = std::string(name) + ", " + std::to_string(megabytes) + " MB";
        print(sized.c_str(), m);
        (megabytes == 1 ? first : last) = m.last_line;
      }
      std::printf("%s: last line of 4 MB %.2f times that of 1 MB\n", name,
                  first > 0 ? last / first : 0);
    }
  }
  std::printf("time to the last line over a plain document's, largest: %.2f\n", worst);
  return failed ? 1 : 0;
}
