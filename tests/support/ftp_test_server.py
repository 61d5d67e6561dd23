"""A small FTP server for the stats download tests, on 127.0.0.1 only.

Run it with Debian's own Python (/usr/bin/python3), which has pyftpdlib:

  ftp_test_server.py ROOT [--user NAME] [--password TEXT] [--lying] [--empty]
                          [--slow BYTES_PER_SECOND] [--listing BYTES] [--banner BYTES]

ROOT is an empty folder that becomes the server's root. The server fills
ROOT/pub/stats/ and ROOT/ftp/pub/stats/ with the weekly stat files
wk01.01 to wk21.01 of tests/data/import-2001 and three names that merely look
like stat files: "wk01.010", "wk01.01.txt" and "readme.txt". With --empty both
folders stay empty. A test may delete or change files under ROOT while the
server runs.

Log-on: "anonymous" with any password, or NAME with TEXT (default "stats" and
"p@ss:w0rd#Tv").

--lying   the name list (NLST) of any folder called "stats" also names
          "../evil.01" and "sub/x.01", which a client must not take for files
          of that folder.
--slow    sends file data at no more than BYTES_PER_SECOND.
--listing the name list (NLST) of any folder called "stats" is BYTES bytes (a
          multiple of 16) of made-up names, "n0000000001.01" to "n<count>.01",
          each followed by CR LF, made as they are sent.
--banner  the greeting is BYTES bytes or a little more, in lines of 80.

Prints its port on the first line of its output, and stops when its standard
input closes or after five minutes, whichever comes first.
"""
import argparse
import logging
import os
import shutil
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

LIFETIME_SECONDS = 300
STAT_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                         "import-2001")
LYING_NAMES = ["../evil.01", "sub/x.01"]
DECOYS = {
    "wk01.010": b"not a stat file\r\n",
    "wk01.01.txt": b"not a stat file either\r\n",
    "readme.txt": b"Weekly stat files of the 2001 season.\r\n",
}


def fill(folder):
    os.makedirs(folder, exist_ok=True)
    for week in range(1, 22):
        name = "wk%02d.01" % week
        shutil.copyfile(os.path.join(STAT_DATA, name), os.path.join(folder, name))
    for name, data in DECOYS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


class LyingHandler(FTPHandler):
    """Adds names with a path to the name list of a "stats" folder."""

    def ftp_NLST(self, path):
        if os.path.basename(os.path.normpath(path)) != "stats" or not self.fs.isdir(path):
            return super().ftp_NLST(path)
        listing = sorted(self.run_as_current_user(self.fs.listdir, path)) + LYING_NAMES
        self.push_dtp_data(("\r\n".join(listing) + "\r\n").encode("utf8"), cmd="NLST")
        return path


class MadeUpListing:
    """A producer of a name list of `size` bytes, 16 bytes a name."""

    def __init__(self, size):
        self.count = size // 16
        self.next = 1

    def more(self):
        last = min(self.count, self.next + 4095)
        chunk = "".join("n%010d.01\r\n" % i for i in range(self.next, last + 1))
        self.next = last + 1
        return chunk.encode("ascii")


class LongListingHandler(FTPHandler):
    """Sends a made-up name list of `listing_bytes` for a "stats" folder."""
    listing_bytes = 0

    def ftp_NLST(self, path):
        if os.path.basename(os.path.normpath(path)) != "stats" or not self.fs.isdir(path):
            return super().ftp_NLST(path)
        self.push_dtp_data(MadeUpListing(self.listing_bytes), isproducer=True, cmd="NLST")
        return path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--user", default="stats")
    parser.add_argument("--password", default="p@ss:w0rd#Tv")
    parser.add_argument("--lying", action="store_true")
    parser.add_argument("--empty", action="store_true")
    parser.add_argument("--slow", type=int, default=0)
    parser.add_argument("--listing", type=int, default=0)
    parser.add_argument("--banner", type=int, default=0)
    args = parser.parse_args()

    root = os.path.abspath(args.root)
    for folder in (os.path.join(root, "pub", "stats"), os.path.join(root, "ftp", "pub", "stats")):
        if args.empty:
            os.makedirs(folder, exist_ok=True)
        else:
            fill(folder)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, root, perm="elr")
    authorizer.add_anonymous(root, perm="elr")
    handler = LyingHandler if args.lying else FTPHandler
    if args.listing > 0:
        handler = LongListingHandler
        handler.listing_bytes = args.listing
    handler.authorizer = authorizer
    handler.banner = "Tavex test FTP server ready."
    if args.banner > 0:
        lines = (args.banner + 79) // 80
        handler.banner += "".join("\r\n" + "%078d" % i for i in range(lines))
    if args.slow > 0:
        dtp = ThrottledDTPHandler
        dtp.write_limit = args.slow
        handler.dtp_handler = dtp
    # No delay after a failed log-on, so that tests of a wrong password are quick.
    handler.auth_failed_timeout = 0

    logging.basicConfig(level=logging.CRITICAL)
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)

    stop = threading.Event()

    def stop_when_stdin_closes():
        sys.stdin.read()
        stop.set()

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    deadline = time.time() + LIFETIME_SECONDS
    while not stop.is_set() and time.time() < deadline:
        server.serve_forever(timeout=0.05, blocking=False, handle_exit=False)
    server.close_all()
    sys.exit(0)


if __name__ == "__main__":
    main()
