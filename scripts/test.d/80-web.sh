#!/usr/bin/env bash
# The browser build: built with emscripten (warnings as errors), then played in a headless
# Chromium by the tests of tests/web, each of which serves build/web on 127.0.0.1 and stops
# its server by its pid. The title's screenshot is kept in build/web/test-artifacts.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web/build.sh
node --test tests/web/*.test.mjs
