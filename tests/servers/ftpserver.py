#!/usr/bin/env python3
"""An FTP server on 127.0.0.1 for transfer tests, serving ROOT read-only to
the user "user" with the password "secret".

Options:
  --no-size    SIZE is not understood
  --no-active  a PORT is answered as if the connection back had failed
  --log FILE   the name of every command received is appended to FILE
Files whose names begin with "short" are announced by SIZE 100 bytes longer
than they are; files whose names begin with "stall" send 1000 bytes and then
nothing more. Prints the port it listens on, then serves until killed.
Usage: ftpserver.py ROOT [--no-size] [--no-active] [--log FILE]
"""
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FileProducer, FTPHandler
from pyftpdlib.servers import ThreadedFTPServer

ROOT = sys.argv[1]
NO_SIZE = "--no-size" in sys.argv
NO_ACTIVE = "--no-active" in sys.argv
LOG = sys.argv[sys.argv.index("--log") + 1] if "--log" in sys.argv else None


class StallingProducer(FileProducer):
    def __init__(self, file, type):
        super().__init__(file, type)
        self.sent = False

    def more(self):
        if self.sent:
            time.sleep(120)
        self.sent = True
        return self.file.read(1000)


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        if LOG:
            with open(LOG, "a") as log:
                log.write(cmd + "\n")
        super().pre_process_command(line, cmd, arg)

    def ftp_SIZE(self, path):
        if NO_SIZE:
            self.respond("502 Command not implemented.")
        elif os.path.basename(path).startswith("short"):
            self.respond("213 %d" % (os.path.getsize(path) + 100))
        else:
            super().ftp_SIZE(path)

    def ftp_PORT(self, line):
        if NO_ACTIVE:
            self.respond("425 Can't connect to specified address.")
        else:
            super().ftp_PORT(line)

    def ftp_RETR(self, file):
        if not os.path.basename(file).startswith("stall"):
            return super().ftp_RETR(file)
        producer = StallingProducer(open(file, "rb"), self._current_type)
        self.push_dtp_data(producer, isproducer=True, file=None, cmd="RETR")
        return file


def main():
    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user("user", "secret", ROOT, perm="elr")
    Handler.authorizer = authorizer
    Handler.auth_failed_timeout = 0
    server = ThreadedFTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)
    server.serve_forever()


main()
