#!/usr/bin/env bash
# Installs the Debian packages of the named groups, only those that are missing, and says what it
# installs and why. Without a group it installs every group (what CI needs on a fresh machine).
# Non-interactive; uses sudo when not run as root; waits for another package manager's lock.
#
#   bash scripts/install-deps.sh [--dry-run] [GROUP...]
#
# --dry-run prints the packages of the groups, one a line, and installs nothing. An unknown
# group or option exits with status 64.
set -euo pipefail

groups=(run test web lint bench fonts docs)
declare -A why packages
why[run]="build and start the window program and the replay tool (make run, make install)"
packages[run]="build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev libcairo2-dev"
why[test]="build and run the tests (make test): unit and window tests, fuzzers, pictures read back"
# locales holds the sources that a window test builds its Letter locale from.
packages[test]="libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xdotool x11-utils
  clang libclang-rt-14-dev librsvg2-bin poppler-utils man-db locales"
why[web]="build and test the browser page (make web, make serve; part of make test)"
packages[web]="emscripten binaryen nodejs chromium"
why[lint]="check the sources (make lint): formatting, clang-tidy, shell scripts, the page's script"
packages[lint]="clang-format clang-tidy shellcheck nodejs"
why[bench]="the benchmarks and the comparison with gnuplot (make bench, make bench-compare)"
packages[bench]="libbenchmark-dev gnuplot-nox xvfb"
why[fonts]="make the font tables again (scripts/generate-fonts.sh)"
packages[fonts]="console-setup-linux hershey-fonts-data"
why[docs]="make the README's pictures and the icons again (make docs, packaging/make-icons.sh)"
packages[docs]="librsvg2-bin python3"
# npm may come with another build of node that conflicts with Debian's npm package.
command -v npm >/dev/null 2>&1 || packages[web]+=" npm"
# make test also builds the page, and CI runs make lint: the test group brings both.
packages[test]+=" ${packages[web]} ${packages[lint]}"

usage() {
  echo "usage: install-deps.sh [--dry-run] [GROUP...]" >&2
  for g in "${groups[@]}"; do printf '  %-6s %s\n' "$g" "${why[$g]}" >&2; done
  exit 64
}

dry_run=0
chosen=()
for arg in "$@"; do
  case "$arg" in
    --dry-run) dry_run=1 ;;
    -h | --help) usage ;;
    -*) echo "install-deps.sh: unknown option $arg" >&2; usage ;;
    *)
      [ -n "${why[$arg]+set}" ] || { echo "install-deps.sh: unknown group $arg" >&2; usage; }
      chosen+=("$arg") ;;
  esac
done
[ ${#chosen[@]} -gt 0 ] || chosen=("${groups[@]}")

if [ "$dry_run" -eq 1 ]; then
  for g in "${chosen[@]}"; do
    # Word splitting of the list is wanted here.
    # shellcheck disable=SC2086
    printf '%s\n' ${packages[$g]}
  done | sort -u
  exit 0
fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for g in "${chosen[@]}"; do
  wanted=()
  for p in ${packages[$g]}; do
    installed "$p" || [[ " ${missing[*]} " == *" $p "* ]] || wanted+=("$p")
  done
  if [ ${#wanted[@]} -gt 0 ]; then
    echo "install-deps: to ${why[$g]}: ${wanted[*]}"
    missing+=("${wanted[@]}")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# Another apt or dpkg (an unattended upgrade, say) may hold a lock: apt-get install waits for
# dpkg's lock by itself, and a step refused for a lock is tried again every 5 seconds, for up to
# 20 minutes, instead of failing at once.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=1200)
[ -z "$sudo" ] || apt=("$sudo" "${apt[@]}")
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
apt_step() {
  local deadline=$((SECONDS + 1200))
  until "${apt[@]}" "$@" 2> >(tee "$errors" >&2); do
    grep -q "Could not get lock" "$errors" && [ $SECONDS -lt $deadline ] || return 1
    echo "install-deps: the package manager is busy; waiting for it" >&2
    sleep 5
  done
}
echo "install-deps: installing ${#missing[@]} packages"
apt_step update -qq
apt_step install -y -qq --no-install-recommends "${missing[@]}"
