# Sourced by ./play and ./test: install the Debian packages that are missing, and say which.
need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "These packages are missing and this is not root, with no sudo: ${missing[*]}" >&2
      return 1
    fi
  fi
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    || return 1
}

# What building the game needs.
build_packages=(g++ cmake ninja-build pkg-config python3 libsdl2-dev libstb-dev nlohmann-json3-dev
  fonts-dejavu-core)

# The install test (scripts/install-test.sh): the checkers of a desktop entry and of AppStream
# metainfo, dpkg-shlibdeps, which names the package's dependencies, and debootstrap, which makes
# the fresh Debian 12 it is installed into.
install_packages=(desktop-file-utils appstream dpkg-dev debootstrap)

# The fuzz harnesses: clang and its libFuzzer and sanitizer runtimes.
fuzz_packages=(clang libclang-rt-14-dev)

# The web toolchain: Debian's Emscripten, run with Debian's node modules (docs/design.md).
web_environment() {
  local acorn
  acorn=$(dpkg -L node-acorn 2>/dev/null | awk '/\/acorn\/package.json$/ && !found {print; found = 1}')
  export NODE_PATH="${acorn%/acorn/package.json}"
}

# The browser build (Debian's Emscripten) and the browser test (Debian's Chromium, driven from
# Node). A Node from another source brings its own npm, which Debian's npm package would clash
# with, so node and npm are only installed when they are missing.
web_packages=(emscripten node-acorn)
need_node() {
  command -v node >/dev/null 2>&1 || need_packages nodejs || return 1
  command -v npm >/dev/null 2>&1 || need_packages npm || return 1
}

# Build the page and its program into build-web/web.
build_web() {
  web_environment
  cmake --preset web >/dev/null
  cmake --build --preset web --target brelvonda_web
}

# One line for a stage of ./play; its output is kept in LOG and shown only when it fails.
#   stage "Building the game" LOG command...
stage() {
  local what=$1 log=$2
  shift 2
  mkdir -p "$(dirname "$log")"
  echo "$what..."
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "$what failed (the log above is in $log)" >&2
    return 1
  fi
}
