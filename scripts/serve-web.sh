#!/usr/bin/env bash
# Serves the web page's folder on this machine alone (127.0.0.1), for a
# browser or the browser tests, and prints its address on the first line of
# its output, e.g. http://127.0.0.1:43117/ . Runs until it is stopped.
#   scripts/serve-web.sh [FOLDER] [--port N]
# FOLDER defaults to site/ of the WebAssembly build (build-web/site, or
# $ORDELIN_WEB_BUILD_DIR/site); port 0, the default, takes a free port.
# Every file is sent uncached, WebAssembly as application/wasm.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${ORDELIN_WEB_BUILD_DIR:-build-web}/site
port=0
while (($#)); do
  case $1 in
    --port) port=$2; shift 2 ;;
    -h|--help) sed -n '2,9s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) folder=$1; shift ;;
  esac
done
if [ ! -d "$folder" ]; then
  echo "serve-web.sh: no folder $folder (scripts/build-web.sh makes build-web/site)" >&2
  exit 2
fi
exec /usr/bin/python3 - "$(cd "$folder" && pwd)" "$port" <<'PY'
import functools, http.server, sys

folder, port = sys.argv[1], int(sys.argv[2])

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".mjs": "text/javascript", ".ttf": "font/ttf", ".wav": "audio/wav"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("serve-web: " + format % args + "\n")

server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                         functools.partial(Handler, directory=folder))
print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
