#!/usr/bin/env bash
# Serves build-web/ on 127.0.0.1 (port 8765, or the first argument) with the
# headers the web build needs: cross-origin isolation, without which the
# browser gives the page no shared memory and the engine no thread.
set -euo pipefail
cd "$(dirname "$0")/../build-web"
port=${1:-8765}
exec python3 - "$port" <<'PY'
import http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler)
print(f"serving build-web/ on http://127.0.0.1:{sys.argv[1]}/zeroduz.html", flush=True)
server.serve_forever()
PY
