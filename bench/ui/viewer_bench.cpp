// Document viewer benchmark: the viewer window, offscreen, opens made-up
// documents as a caller shows them and is taken to their last line (Ctrl+End):
// - a 400 KB page of one paragraph of "www.ab.cd " (40,000 addresses), and the
//   same paragraph with no address in it;
// - 350,000 empty paragraphs, about as tall as the layout can hold, and lines
//   of plain text of the same size;
// - 800,000 empty paragraphs, taller than the layout can hold, so refused;
// - a weekly breakdown (lines of bold and plain runs, 2 MB; 10 MB in full),
//   and lines of plain text of the same size;
// - wide lines: pages of one paragraph of 1 and 4 MB (and 2 MB in full), of
//   addresses and of plain words, far wider than the layout can hold as one
//   line, with a keystroke at the end of each;
// - pages of one paragraph in a 1,000-point font: 256 KB, and 1 and 4 MB,
//   whose layout would cost Qt minutes (refused);
// - a page of a few lines into which 200,000 lines are pasted twice: the
//   second paste would take the document past the layout's height (refused).
// Each document opens in a child process of its own, given 300 s. Prints, as
// each is measured, per document its size, the seconds until it is shown and
// until its last line is on the screen (or until it is refused), the peak
// memory and a signature (paragraphs, characters); then the time to the last
// line over that of the plain document; for the link page (every page with
// --full) the processor time of 3 s of an idle viewer while the caret blinks
// and of 3 s once it has stopped; for the breakdown the time of one
// keystroke and the processor time with everything it sets off; for the wide
// lines the lines the paragraph was laid out in, the widest, the work
// counted (characters examined a byte), one scroll's time, and a keystroke
// at the end of the line with its work; for the pastes each one's time and
// outcome; last, the largest time-to-last-line ratio to a plain document.
//
// Usage: viewer_bench [--full] [scale, 1 by default: 0.5 halves every size]
//   [case: link, empty, breakdown, wide, font or paste; every case by default]
// The default ends within minutes on a busy machine; --full takes the larger
// sizes. The temporary files go, however the benchmark ends (Ctrl+C, a TERM
// or HUP signal, even SIGKILL): a process of their own removes them once the
// benchmark and its children are gone.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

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
  WideWords,
  HugeFont,
  Pastes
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
    case Shape::WideWords:
    case Shape::HugeFont: {
      const bool links = shape == Shape::LinkPage || shape == Shape::WideLinks;
      const std::string word = links ? "www.ab.cd " : "xxx.ab.cd ";
      std::string rtf = shape == Shape::HugeFont ? "{\\rtf1\\fs2000 " : "{\\rtf1 ";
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
    case Shape::Pastes:
    case Shape::PlainLines:
    case Shape::Breakdown: {
      RtfDocument d;
      RtfFormat plain, bold;
      bold.Bold = true;
      for (size_t n = 0, written = 0; written < bytes; ++n) {
        RtfParagraph& p = d.Paragraphs.emplace_back();
        const std::string line = Line(n);
        written += line.size() + 8;
        if (shape != Shape::Breakdown) {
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
  size_t keystroke_examined = 0, keystroke_laid_out = 0;  // its work: characters
  int layout_lines = 0;    // lines of the layout of the first paragraph's blocks
  double widest_line = 0;  // the widest of them, in pixels
  double examined = 0;     // the viewer's work counted: characters examined a byte
  double scroll = -1;      // seconds of one step of the scroll bar, up the document
  // Two pastes of 200,000 lines: each one's seconds, whether it was refused,
  // the paragraphs after it, and the seconds to lay out the rest of the
  // document after the first.
  double paste_seconds[2] = {-1, -1};
  bool paste_refused[2] = {false, false};
  size_t paste_paragraphs[2] = {0, 0};
  double paste_laid_out = -1;
  bool ok = false;       // shown, whole, and its last line on the screen
  bool refused = false;  // the viewer said it is too large to show
};

// A child given this long is ended: its document did not show.
constexpr unsigned kChildSeconds = 300;
// The lines of each paste.
constexpr int kPastedLines = 200'000;

// One keystroke in the viewer at the caret, and what it sets off: its
// seconds, processor seconds and work.
void Keystroke(RichEdit& edit, Measure& m) {
  RunEvents(300);
  const RichEdit::Work before = edit.WorkDone();
  const double cpu = CpuSeconds();
  QElapsedTimer clock;
  clock.start();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(&edit, &key);
  QApplication::processEvents();
  m.keystroke = clock.nsecsElapsed() / 1e9;
  RunEvents(500);
  m.keystroke_cpu = CpuSeconds() - cpu;
  const RichEdit::Work after = edit.WorkDone();
  m.keystroke_examined = after.examined - before.examined;
  m.keystroke_laid_out = after.laid_out_characters - before.laid_out_characters;
}

// Pastes 200,000 lines at the end of the viewer's document, from the Edit
// menu; returns the seconds it took, and whether a message refused it.
double Paste(RichEditWindow& viewer, BenchHost& host, bool& refused) {
  const int messages = host.messages;
  viewer.edtMain()->moveCursor(QTextCursor::End);
  QElapsedTimer clock;
  clock.start();
  viewer.mnuEdit(5)->trigger();
  QApplication::processEvents();
  refused = host.messages > messages;
  return clock.nsecsElapsed() / 1e9;
}

Measure OpenInChild(Shape shape, size_t bytes, bool full, int argc, char** argv) {
  const pid_t benchmark = getpid();
  return bench::RunInChild<Measure>([&] {
    // Ended with the benchmark, however that ends, and after its time.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != benchmark) _exit(1);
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
    RichEdit& edit = *viewer.edtMain();
    // 2. Pasted into, twice, and taken to the last line after the first.
    if (shape == Shape::Pastes) {
      QString lines;
      for (int n = 0; n < kPastedLines; ++n)
        lines += QString("pasted line %1\n").arg(n);
      QApplication::clipboard()->setText(lines);
      for (int i = 0; i < 2; ++i) {
        m.paste_seconds[i] = Paste(viewer, context.host_, m.paste_refused[i]);
        m.paste_paragraphs[i] = static_cast<size_t>(edit.LineCount());
        if (i > 0) continue;
        clock.restart();
        edit.document()->documentLayout()->documentSize();
        m.paste_laid_out = clock.nsecsElapsed() / 1e9;
      }
      clock.restart();
    }
    // 3. Ctrl+End, as the user presses it.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(&edit, &end);
    QApplication::processEvents();
    m.last_line = clock.nsecsElapsed() / 1e9;
    const QTextBlock shown_block = edit.cursorForPosition(edit.cursorRect().center()).block();
    m.paragraphs = static_cast<size_t>(edit.LineCount());
    m.characters = static_cast<size_t>(edit.document()->characterCount());
    m.height = edit.document()->documentLayout()->documentSize().height();
    // The caret on the screen: whole, or as much as the screen holds of one
    // taller than it (letters of hundreds of points).
    const QRect caret = edit.cursorRect();
    const QRect screen = edit.viewport()->rect();
    m.ok =
        shown_block == edit.document()->lastBlock() &&
        (screen.contains(caret) || (caret.height() > screen.height() && screen.intersects(caret)));
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
      if (block.blockNumber() > 0 &&
          edit.LineFromPosition(edit.DocumentPosition(block.position())) > 1)
        break;  // the first paragraph's blocks only
      const QTextLayout* layout = block.layout();
      m.layout_lines += layout->lineCount();
      for (int i = 0; i < layout->lineCount(); ++i)
        m.widest_line = std::max(m.widest_line, layout->lineAt(i).naturalTextWidth());
    }
    m.examined = static_cast<double>(edit.WorkDone().examined) / static_cast<double>(m.bytes);
    const bool wide = shape == Shape::WideLinks || shape == Shape::WideWords;
    // One step up the document, with the link marking it sets off.
    if (wide) {
      QScrollBar& bar = *edit.verticalScrollBar();
      clock.restart();
      bar.setValue(bar.value() - bar.pageStep());
      QApplication::processEvents();
      m.scroll = clock.nsecsElapsed() / 1e9;
    }
    // 4. The viewer left alone, its caret blinking at the end of the text.
    if (shape == Shape::LinkPage || (full && (shape == Shape::NoLinkPage || wide))) {
      RunEvents(300);
      double before = CpuSeconds();
      RunEvents(3000);
      m.idle_cpu = CpuSeconds() - before;
      RunEvents(8000);  // the caret stops blinking 10 s after the last input
      before = CpuSeconds();
      RunEvents(3000);
      m.steady_cpu = CpuSeconds() - before;
    }
    // 5. One keystroke: at the end of a wide line, in the middle of the
    // breakdown, then what it sets off.
    if (wide) {
      edit.moveCursor(QTextCursor::End);
      Keystroke(edit, m);
    }
    if (shape == Shape::Breakdown || shape == Shape::PlainLines) {
      QTextCursor middle(edit.document()->findBlockByNumber(edit.LineCount() / 2));
      edit.setTextCursor(middle);
      Keystroke(edit, m);
    }
    return m;
  });
}

// A folder for the benchmark's temporary files, and a process of its own
// that removes it once the benchmark and every child that could still write
// into it are gone, however they end: it waits for the end of a pipe they
// all hold open, in a session of its own that Ctrl+C does not reach.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string folder = (fs::temp_directory_path() / "tavex-viewer-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return;
    path_ = folder;
    int ends[2];
    if (pipe(ends) != 0) return;
    janitor_ = fork();
    if (janitor_ == 0) {
      close(ends[1]);
      setsid();
      for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(signal, SIG_IGN);
      char byte;
      while (read(ends[0], &byte, 1) != 0) {
      }
      std::error_code ec;
      fs::remove_all(path_, ec);
      _exit(0);
    }
    close(ends[0]);
    held_ = ends[1];
    setenv("TMPDIR", path_.c_str(), 1);  // the children's folders go inside
  }
  // At the benchmark's end: removed before it returns.
  ~TemporaryFolder() {
    if (held_ >= 0) close(held_);
    if (janitor_ > 0) waitpid(janitor_, nullptr, 0);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

 private:
  fs::path path_;
  pid_t janitor_ = -1;
  int held_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it is measured
  bool full = false;
  double scale = 0;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--full")
      full = true;
    else if (scale == 0 && argument.find_first_not_of("0123456789.") == std::string::npos)
      scale = std::stod(argument);
    else
      only = argument;
  }
  if (scale <= 0) scale = 1;
  const TemporaryFolder temporary;
  auto scaled = [scale](size_t bytes) {
    return static_cast<size_t>(static_cast<double>(bytes) * scale);
  };
  auto wanted = [&only](const std::string& name) {
    return only.empty() || name.find(only) != std::string::npos;
  };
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
      {"breakdown", Shape::Breakdown, Shape::PlainLines, full ? 10'000'000u : 2'000'000u},
  };
  double worst = 0;
  bool failed = false;
  auto print = [&failed](const std::string& name, const Measure& m) {
    const char* n = name.c_str();
    if (m.refused) {
      std::printf("%s: %zu bytes, refused as too large to show after %.3f s, peak %.1f MB\n", n,
                  m.bytes, m.shown, m.peak_mb);
      return;
    }
    if (m.bytes == 0 || !m.ok) {
      std::printf("%s: %s\n", n,
                  m.bytes == 0 ? "not shown within 300 s, or the viewer's process failed"
                               : "its last line was not shown");
      failed = true;
      if (m.bytes == 0) return;
    }
    std::printf(
        "%s: %zu bytes, shown %.3f s, last line %.3f s, peak %.1f MB; %zu paragraphs, "
        "%zu characters, %.0f pixels tall\n",
        n, m.bytes, m.shown, m.last_line, m.peak_mb, m.paragraphs, m.characters, m.height);
    if (m.idle_cpu >= 0)
      std::printf("%s: idle for 3 s, processor %.3f s while the caret blinks, %.3f s after\n", n,
                  m.idle_cpu, m.steady_cpu);
    if (m.scroll >= 0)
      std::printf(
          "%s: laid out in %d lines, the widest %.0f pixels; %.2f characters examined a byte; "
          "one scroll %.4f s\n",
          n, m.layout_lines, m.widest_line, m.examined, m.scroll);
    if (m.keystroke >= 0)
      std::printf(
          "%s: one keystroke %.4f s, processor with what it sets off %.4f s; %zu characters "
          "examined, %zu laid out\n",
          n, m.keystroke, m.keystroke_cpu, m.keystroke_examined, m.keystroke_laid_out);
  };
  for (const Case& c : cases) {
    if (!wanted(c.name)) continue;
    const Measure m = OpenInChild(c.shape, scaled(c.bytes), full, argc, argv);
    print(c.name, m);
    if (c.plain == Shape::None) continue;
    const Measure plain =
        OpenInChild(c.plain, m.bytes ? m.bytes : scaled(c.bytes), full, argc, argv);
    print(std::string(c.name) + ", plain of the same size", plain);
    const double ratio = plain.last_line > 0 ? m.last_line / plain.last_line : 0;
    worst = std::max(worst, ratio);
    std::printf("%s: last line %.2f times the plain document's\n", c.name, ratio);
  }
  // Wide lines of 1 and 4 MB (and 2 in full), each shape's 4 MB over its 1 MB.
  const std::vector<size_t> megabytes =
      full ? std::vector<size_t>{1, 2, 4} : std::vector<size_t>{1, 4};
  if (wanted("wide")) {
    for (const auto& [name, shape] : {std::pair{"wide line of addresses", Shape::WideLinks},
                                      std::pair{"wide line of words", Shape::WideWords}}) {
      Measure first, last;
      for (const size_t size : megabytes) {
        const Measure m = OpenInChild(shape, scaled(size << 20), full, argc, argv);
        print(std::string(name) + ", " + std::to_string(size) + " MB", m);
        (size == 1 ? first : last) = m;
      }
      std::printf(
          "%s: last line of 4 MB %.2f times that of 1 MB; a keystroke at its end %.2f times\n",
          name, first.last_line > 0 ? last.last_line / first.last_line : 0,
          first.keystroke_cpu > 0 ? last.keystroke_cpu / first.keystroke_cpu : 0);
    }
  }
  // Pages in a 1,000-point font: of 256 KB, shown; of 1 and 4 MB, whose
  // layout would cost Qt minutes, refused.
  if (wanted("font"))
    for (const auto& [name, size] :
         {std::pair{"256 KB", size_t{256} << 10}, std::pair{"1 MB", size_t{1} << 20},
          std::pair{"4 MB", size_t{4} << 20}}) {
      const Measure m = OpenInChild(Shape::HugeFont, scaled(size), full, argc, argv);
      print(std::string("1,000-point page, ") + name, m);
    }
  // 200,000 lines pasted twice into a page of a few lines.
  if (wanted("paste")) {
    const Measure m = OpenInChild(Shape::Pastes, 1'000, full, argc, argv);
    if (m.bytes == 0) {
      std::printf("two pastes of 200,000 lines: the viewer's process failed\n");
      failed = true;
    }
    for (int i = 0; i < 2 && m.bytes > 0; ++i)
      std::printf("paste %d of 200,000 lines: %s in %.3f s, %zu paragraphs after it\n", i + 1,
                  m.paste_refused[i] ? "refused as too large to show" : "taken", m.paste_seconds[i],
                  m.paste_paragraphs[i]);
    if (m.paste_laid_out >= 0)
      std::printf("after the first paste: the rest laid out in %.3f s, %.0f pixels tall\n",
                  m.paste_laid_out, m.height);
  }
  std::printf("time to the last line over a plain document's, largest: %.2f\n", worst);
  return failed ? 1 : 0;
}
