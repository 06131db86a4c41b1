#!/usr/bin/env bash
# The browser build: its JavaScript (the page, the module's libraries, the tools, the tests)
# through the pinned linter, then built with emscripten (warnings as errors) and played in a
# headless Chromium by the tests of tests/web, each of which serves build/web/site on
# 127.0.0.1 and stops its server by its pid. The title's screenshot is kept in
# build/web/test-artifacts.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web/build.sh
web/node_modules/.bin/eslint --max-warnings 0 .
node --test tests/web/*.test.mjs
