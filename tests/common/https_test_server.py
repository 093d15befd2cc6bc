#!/usr/bin/env python3
"""A small https server for tests, on 127.0.0.1 only.

Serves the files of --root and records every POST body as a numbered file
in --posts. The first parts of a path choose how it answers, and can be
chained ("/slow/status/500/feedback"):
  /slow/...        waits --delay seconds first
  /trickle/...     sends the file in 20 parts, 0.1 s apart
  /nolength/...    sends the file without a length
  /status/NNN/...  answers with status NNN
  /toplain/...     redirects to the same path over plain http
  /rawgarbage/...  answers bytes that are no http at all
Prints "PORT <n>" once it listens; stops when its standard input closes or
after --lifetime seconds."""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--posts", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--delay", type=float, default=5.0)
    parser.add_argument("--lifetime", type=float, default=600.0)
    return parser.parse_args()


ARGS = parse_args()
POST_LOCK = threading.Lock()
POST_COUNT = [0]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def take_modes(self):
        modes = {}
        parts = self.path.split("?")[0].split("/")[1:]
        while parts:
            head = parts[0]
            if head in ("slow", "trickle", "nolength", "toplain", "rawgarbage"):
                modes[head] = True
                parts = parts[1:]
            elif head == "status" and len(parts) > 1:
                modes["status"] = int(parts[1])
                parts = parts[2:]
            else:
                break
        return modes, "/".join(parts)

    def answer(self, status, body, length=True):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        return body

    def common(self, modes, rest):
        if "slow" in modes:
            time.sleep(ARGS.delay)
        if "rawgarbage" in modes:
            self.wfile.write(b"\x00\x01garbage that is no http\r\n\r\n")
            self.close_connection = True
            return True
        if "status" in modes:
            self.wfile.write(self.answer(modes["status"], b"refused"))
            return True
        if "toplain" in modes:
            host, port = self.server.server_address[:2]
            self.send_response(302)
            self.send_header("Location", "http://%s:%d/%s" % (host, port, rest))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return True
        return False

    def do_GET(self):
        modes, rest = self.take_modes()
        if self.common(modes, rest):
            return
        path = os.path.realpath(os.path.join(ARGS.root, rest))
        if not path.startswith(os.path.realpath(ARGS.root) + os.sep) or not os.path.isfile(path):
            self.wfile.write(self.answer(404, b"not found"))
            return
        with open(path, "rb") as f:
            data = f.read()
        if "trickle" in modes:
            self.answer(200, data)
            step = max(1, len(data) // 20)
            for begin in range(0, len(data), step):
                self.wfile.write(data[begin:begin + step])
                self.wfile.flush()
                time.sleep(0.1)
            return
        self.wfile.write(self.answer(200, data, length="nolength" not in modes))

    def do_POST(self):
        modes, rest = self.take_modes()
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.common(modes, rest):
            return
        with POST_LOCK:
            POST_COUNT[0] += 1
            name = os.path.join(ARGS.posts, "%04d-%s.json" % (POST_COUNT[0], rest.replace("/", "_")))
        with open(name + ".part", "wb") as f:
            f.write(body)
        os.rename(name + ".part", name)
        self.wfile.write(self.answer(200, b"{}"))


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def get_request(self):
        sock, address = super().get_request()
        # The handshake happens in the request's own thread.
        return CONTEXT.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address

    def handle_error(self, request, client_address):
        pass


CONTEXT = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
CONTEXT.load_cert_chain(ARGS.cert, ARGS.key)


def stop_when_told(server):
    deadline = threading.Timer(ARGS.lifetime, server.shutdown)
    deadline.daemon = True
    deadline.start()
    sys.stdin.read()
    server.shutdown()


def main():
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=stop_when_told, args=(server,), daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


main()
