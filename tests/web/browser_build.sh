# What the browser tests need (sourced with SOURCE_DIR as $1): sets $site (the browser build)
# and $here (tests/web); skips (exit 77) unless ./build.sh web has made the build and Chromium
# and puppeteer-core are there.
site=$1/build-web/site
here=$1/tests/web
if [ ! -f "$site/game.wasm" ] || [ ! -x /usr/bin/chromium ] || [ ! -d "$here/node_modules/puppeteer-core" ]; then
  echo "no browser build (./build.sh web makes it): skipped"
  exit 77
fi
