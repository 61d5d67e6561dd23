"""A small HTTP server for the download tests, on 127.0.0.1 only.

Serves the files of the folder given as its argument, plus:
  /slow/<ms>/<name>  the file after a delay of <ms> milliseconds
  /trickle           a long reply sent ten bytes at a time, for cancelling
  /status/<code>     an error page with that HTTP status
  /redirect/<name>   a redirection to /<name>
Prints its port on the first line of its output, and stops when its standard
input closes or after five minutes, whichever comes first.
"""
import functools
import http.server
import sys
import threading
import time

LIFETIME_SECONDS = 300
TRICKLE_SECONDS = 20


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = self.path.split("/")
        if len(parts) >= 4 and parts[1] == "slow":
            time.sleep(int(parts[2]) / 1000.0)
            self.path = "/" + "/".join(parts[3:])
            return super().do_GET()
        if self.path == "/trickle":
            return self.trickle()
        if len(parts) == 3 and parts[1] == "status":
            body = b"<html><body>Error page</body></html>"
            self.send_response(int(parts[2]))
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return None
        if len(parts) == 3 and parts[1] == "redirect":
            self.send_response(302)
            self.send_header("Location", "/" + parts[2])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        return super().do_GET()

    def trickle(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", "1000000")
        self.end_headers()
        deadline = time.time() + TRICKLE_SECONDS
        try:
            while time.time() < deadline:
                self.wfile.write(b"0123456789")
                self.wfile.flush()
                time.sleep(0.05)
        except OSError:
            pass  # the client went away


def main():
    handler = functools.partial(Handler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)

    def stop_when_stdin_closes():
        sys.stdin.read()
        server.shutdown()

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    timer = threading.Timer(LIFETIME_SECONDS, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever(poll_interval=0.05)
    sys.exit(0)


if __name__ == "__main__":
    main()
