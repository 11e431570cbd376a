#!/usr/bin/env python3
"""A web server on 127.0.0.1 for transfer tests, serving the files below ROOT.

The first folder of a request's path says how to answer:
  files/    the file with its right length (sent with sendfile, fast enough
            for benchmarks)
  short/    the full length announced, half the bytes sent, then closed
  nolength/ the bytes without a length, then closed
  zero/     an empty document announced as 0 bytes
  missing/  404 "No Such Module";  broken/ 500 "Server Fell Over"
  auth/     the file only with Basic authorization user:secret, else
            401 "Who Are You"
  stall/    the length announced, 1000 bytes sent, then silence
  slow/     the file in 100 pieces, 10 ms apart
  echo/     the request line and headers as the document
  moved/    a redirect to the same file below files/
  tofile/   a redirect to file:///etc/passwd
Requests through a proxy (an absolute URL) are answered the same way.
Prints the port it listens on, then serves until killed.
Usage: httpserver.py ROOT [--tls CERT KEY]
"""
import base64
import http.server
import os
import ssl
import sys
import time
import urllib.parse

ROOT = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path.lstrip("/")
        mode, _, name = path.partition("/")
        answer = getattr(self, "answer_" + mode, None)
        if answer is None:
            self.send_error(404)
            return
        answer(urllib.parse.unquote(name))

    def content(self, name):
        with open(os.path.join(ROOT, name), "rb") as f:
            return f.read()

    def start(self, length=None, code=200, reason=None):
        self.send_response(code, reason)
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.end_headers()

    def answer_files(self, name):
        with open(os.path.join(ROOT, name), "rb") as f:
            self.start(os.fstat(f.fileno()).st_size)
            self.wfile.flush()
            self.connection.sendfile(f)

    def answer_short(self, name):
        data = self.content(name)
        self.start(len(data))
        self.wfile.write(data[: len(data) // 2])

    def answer_nolength(self, name):
        self.start()
        self.wfile.write(self.content(name))

    def answer_zero(self, name):
        self.start(0)

    def answer_missing(self, name):
        self.start(0, 404, "No Such Module")

    def answer_broken(self, name):
        self.start(0, 500, "Server Fell Over")

    def answer_auth(self, name):
        wanted = "Basic " + base64.b64encode(b"user:secret").decode()
        if self.headers.get("Authorization") != wanted:
            self.send_response(401, "Who Are You")
            self.send_header("WWW-Authenticate", 'Basic realm="updates"')
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.answer_files(name)

    def answer_stall(self, name):
        data = self.content(name)
        self.start(len(data))
        self.wfile.write(data[:1000])
        self.wfile.flush()
        time.sleep(120)

    def answer_slow(self, name):
        data = self.content(name)
        self.start(len(data))
        step = max(1, len(data) // 100)
        for at in range(0, len(data), step):
            self.wfile.write(data[at : at + step])
            self.wfile.flush()
            time.sleep(0.01)

    def answer_echo(self, name):
        data = (self.requestline + "\r\n" + str(self.headers)).encode()
        self.start(len(data))
        self.wfile.write(data)

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def answer_moved(self, name):
        self.redirect("/files/" + urllib.parse.quote(name))

    def answer_tofile(self, name):
        self.redirect("file:///etc/passwd")


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if len(sys.argv) == 5 and sys.argv[2] == "--tls":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[3], sys.argv[4])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


main()
