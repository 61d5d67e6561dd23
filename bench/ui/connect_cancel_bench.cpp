// Connect and cancel benchmark: how long a connect to a server that takes the
// connection and never answers goes on once it is told to end, offscreen.
// For the FTP client: Cancel, and the client deleted (its window closed). For
// the stats download window: its Cancel button, Escape and the close box.
// Each ten times, a new silent server each time; prints the median and the
// longest in milliseconds, then how long four GetURL calls of the HTTP control
// take to return (they never wait for a reply), and, last, the longest delay
// of any cancel. Each figure is printed as it is measured; stopped (Ctrl+C,
// TERM or HUP), it leaves no server, settings store or program folder behind.
//
// Usage: connect_cancel_bench <season folder>   (the folder holding 2001.nfl)
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../bench_child.h"
#include "bench_program.h"
#include "components/ui/kv_get.h"
#include "platform/run_time_error.h"
#include "platform/ui/ftp_client.h"
#include "platform/ui/settings.h"
#include "shell/ui/download_window.h"

namespace {

using namespace tavex;
namespace fs = std::filesystem;

constexpr int kRounds = 10;
constexpr int kCancelAfterMs = 200;  // the connect has begun by then

// A server on 127.0.0.1 that takes connections and never says a word.
struct SilentServer {
  SilentServer() { server.listen(QHostAddress::LocalHost); }
  QString Host() const { return QString("127.0.0.1:%1").arg(server.serverPort()); }
  QTcpServer server;
};

// Runs `connect`, which returns once the connect has ended, with `cancel`
// done kCancelAfterMs after it began; returns the milliseconds from the
// cancel to the return, or -1 when it returned before the cancel.
double CancelDelay(const std::function<void()>& connect, const std::function<void()>& cancel) {
  QElapsedTimer clock;
  qint64 cancelled = -1;
  QTimer::singleShot(kCancelAfterMs, Qt::PreciseTimer, [&] {
    cancelled = clock.nsecsElapsed();
    cancel();
  });
  clock.start();
  connect();
  const qint64 ended = clock.nsecsElapsed();
  if (cancelled < 0) {
    QApplication::processEvents();  // the cancel, still to come, finds nothing to end
    return -1;
  }
  return (ended - cancelled) / 1e6;
}

struct Figures {
  std::vector<double> ms;
  double Median() const {
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? -1 : sorted[sorted.size() / 2];
  }
  double Longest() const { return ms.empty() ? -1 : *std::max_element(ms.begin(), ms.end()); }
};

double Report(const char* what, const Figures& figures) {
  std::printf("%s: median %.2f ms, longest %.2f ms\n", what, figures.Median(), figures.Longest());
  return figures.Longest();
}

void ConnectIgnoringItsError(FtpClient& client) {
  try {
    client.Connect();
  } catch (const RunTimeError&) {
    // Cancelled or ended: what the benchmark waits for.
  }
}

}  // namespace

int Bench(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <season folder>\n", argv[0]);
    return 2;
  }
  bench::BenchApplication app(argc, argv);
  if (!app.CopySeasons(argv[1], {"2001.nfl"})) return 1;
  const fs::path folder = app.Folder();

  double longest = 0;

  // The FTP client, cancelled.
  Figures cancel;
  for (int round = 0; round < kRounds; ++round) {
    SilentServer silent;
    FtpClient client;
    client.SetHost(silent.Host());
    const double ms =
        CancelDelay([&] { ConnectIgnoringItsError(client); }, [&] { client.Cancel(); });
    if (ms >= 0) cancel.ms.push_back(ms);
  }
  longest = std::max(longest, Report("FTP client, Cancel to the end of Connect", cancel));

  // The FTP client deleted while it connects.
  Figures deleted;
  for (int round = 0; round < kRounds; ++round) {
    SilentServer silent;
    auto* client = new FtpClient;
    client->SetHost(silent.Host());
    bool gone = false;
    const double ms = CancelDelay([&] { ConnectIgnoringItsError(*client); },
                                  [&] {
                                    delete client;
                                    gone = true;
                                  });
    if (!gone) delete client;
    if (ms >= 0) deleted.ms.push_back(ms);
  }
  longest = std::max(longest, Report("FTP client, deleted to the end of Connect", deleted));

  // The stats download window over the program's main window.
  bench::BenchProgram program;
  if (!program.Start(folder)) return 1;
  std::unique_ptr<MainWindow>& main = program.main;
  const Setting<std::string> server1{"Settings", "StatsServer1", ""};
  const struct {
    const char* how;
    std::function<void(DownloadWindow&)> cancel;
  } ways[] = {
      {"download window, Cancel button", [](DownloadWindow& w) { w.CmdDisconnect()->click(); }},
      {"download window, Escape",
       [](DownloadWindow& w) {
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&w, &press);
       }},
      {"download window, close box", [](DownloadWindow& w) { w.close(); }},
  };
  for (const auto& way : ways) {
    Figures figures;
    for (int round = 0; round < kRounds; ++round) {
      SilentServer silent;
      server1.set(silent.Host().toStdString());
      DownloadWindow window(*main, main.get());
      window.setWindowFlag(Qt::Window);
      window.show();
      const double ms = CancelDelay([&] { window.PressConnect(); }, [&] { way.cancel(window); });
      if (ms >= 0) figures.ms.push_back(ms);
    }
    longest = std::max(longest,
                       Report((std::string(way.how) + " to the end of Connect").c_str(), figures));
  }

  // Four requests of the HTTP control: GetURL returns at once.
  Figures get;
  for (int round = 0; round < kRounds; ++round) {
    SilentServer silent;
    KvGet control(folder);
    const QString address = "http://" + silent.Host() + "/";
    QElapsedTimer clock;
    clock.start();
    control.GetURL(address + "picks.txt", "text", 1);
    control.GetURL(address + "page.htm", "html", 2);
    control.GetURL(address + "page.htm", "html file", 4, "page.txt");
    control.GetURL(address + "tavex.rtf", "file", 3, "tavex.rtf");
    get.ms.push_back(clock.nsecsElapsed() / 1e6);
    for (const char* handle : {"text", "html", "html file", "file"})
      control.CancelURL(handle);
  }
  Report("HTTP control, four GetURL calls", get);

  std::printf("longest from a cancel to the end of a connect (ms): %.2f\n", longest);
  return 0;
}

int main(int argc, char** argv) {
  return tavex::bench::RunStoppable([&] { return Bench(argc, argv); });
}
