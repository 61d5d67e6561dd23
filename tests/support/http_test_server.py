"""A small HTTP server for the download tests, on 127.0.0.1 only.

Serves the files of the folder given as its argument, plus:
  /slow/<ms>/<name>  the file after a delay of <ms> milliseconds
  /held/<name>       the file once it exists in the folder (a test puts it
                     there whole, by a rename, when the reply may come); 404
                     when it has not come within a minute
  /trickle           a long reply sent ten bytes at a time, for cancelling
  /bytes/<n>/<name>  n made-up bytes (byte i is i % 251), with their length
  /unsized/<n>/<name>  the same bytes without a length, ended by closing
  /declared/<n>/<name>  a length of n, then 1 KB every 50 ms for 20 s
  /cut/<n>/<name>    a length of n, then half the bytes and the connection closed
  /status/<code>     an error page with that HTTP status
  /redirect/<name>   a redirection to /<name>
  /private/<name>    the file, only to a client that logs on with Basic
                     authentication as --user and --password (else 401)
With --log FILE every request line is appended to FILE, followed by a line
"authorized" when a private file was served.
Prints its port on the first line of its output, and stops when its standard
input closes or after five minutes, whichever comes first.
"""
import argparse
import base64
import functools
import http.server
import os
import sys
import threading
import time

LIFETIME_SECONDS = 300
TRICKLE_SECONDS = 20
HELD_SECONDS = 60
PERIOD = 251
BLOCK = bytes(i % PERIOD for i in range(PERIOD)) * 256  # a whole number of periods


class Handler(http.server.SimpleHTTPRequestHandler):
    credentials = None  # "user:password" of the private files
    log_file = None

    def log_message(self, *args):
        pass

    def log(self, line):
        if self.log_file:
            with open(self.log_file, "a", encoding="utf-8", errors="replace") as log:
                log.write(line + "\n")

    def do_GET(self):
        self.log(self.requestline)
        parts = self.path.split("/")
        if len(parts) == 3 and parts[1] == "private":
            return self.private(parts[2])
        if len(parts) >= 4 and parts[1] == "slow":
            time.sleep(int(parts[2]) / 1000.0)
            self.path = "/" + "/".join(parts[3:])
            return super().do_GET()
        if len(parts) >= 3 and parts[1] == "held":
            name = "/".join(parts[2:])
            deadline = time.time() + HELD_SECONDS
            while time.time() < deadline and not os.path.exists(
                    os.path.join(self.directory, name)):
                time.sleep(0.01)
            self.path = "/" + name
            return super().do_GET()
        if self.path == "/trickle":
            return self.trickle()
        if len(parts) >= 4 and parts[1] in ("bytes", "unsized", "declared", "cut"):
            return self.made_up(parts[1], int(parts[2]))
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

    def private(self, name):
        expected = "Basic " + base64.b64encode(
            (self.credentials or "").encode("utf-8")).decode("ascii")
        if self.credentials is None or self.headers.get("Authorization") != expected:
            body = b"<html><body>Log-on required</body></html>"
            self.send_response(401)
            self.send_header("WWW-Authenticate", 'Basic realm="Tavex"')
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return None
        self.log("authorized")
        self.path = "/" + name
        return super().do_GET()

    def made_up(self, kind, length):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if kind != "unsized":
            self.send_header("Content-Length", str(length))
        self.end_headers()
        try:
            if kind == "declared":
                deadline = time.time() + TRICKLE_SECONDS
                while time.time() < deadline:
                    self.wfile.write(BLOCK[:1024])
                    self.wfile.flush()
                    time.sleep(0.05)
                return None
            left = length // 2 if kind == "cut" else length
            while left > 0:
                chunk = BLOCK[:min(left, len(BLOCK))]
                self.wfile.write(chunk)
                left -= len(chunk)
            self.wfile.flush()
        except OSError:
            pass  # the client went away
        self.close_connection = True
        return None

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
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--log")
    args = parser.parse_args()
    if args.user is not None:
        Handler.credentials = args.user + ":" + (args.password or "")
    Handler.log_file = args.log
    handler = functools.partial(Handler, directory=args.folder)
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
