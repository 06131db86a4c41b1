#!/usr/bin/env python3
"""Serves the browser build's site folder on 127.0.0.1, as a static host would serve it.

    scripts/web/serve.py FOLDER [PORT]      (PORT 0, the default, takes a free one)

Python's http.server with three differences: a file's precompressed copy beside it (FILE.br,
FILE.gz) is sent in its place to a browser that accepts that encoding, with Content-Encoding
and Vary: Accept-Encoding; .wasm goes as application/wasm; a folder without index.html is
not listed. It prints "Serving HTTP on 127.0.0.1 port N" once it listens.
"""
import http.server
import os
import sys

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".mjs": "text/javascript",
        ".js": "text/javascript",
    }

    def accepted(self):
        header = self.headers.get("Accept-Encoding", "")
        return {part.split(";")[0].strip() for part in header.split(",")}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not os.path.isfile(os.path.join(path, "index.html")):
                self.send_error(404, "Not found")
                return None
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "Not found")
            return None
        served, encoding = path, None
        accepted = self.accepted()
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                served, encoding = path + suffix, name
                break
        try:
            file = open(served, "rb")
        except OSError:
            self.send_error(404, "Not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(file.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return file


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: serve.py FOLDER [PORT]", file=sys.stderr)
        return 2
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0

    def handler(*args, **kwargs):
        return SiteHandler(*args, directory=folder, **kwargs)

    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Serving HTTP on 127.0.0.1 port {server.server_address[1]}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
