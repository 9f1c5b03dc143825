# Thin wrapper over CMake. `make run` starts the window program, `make test` runs every test.
BUILD   ?= build
ASAN    ?= build-asan
WEB     ?= build-web
JOBS    ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
# Release for the tree people run and benchmark (RelWithDebInfo plots measurably slower); the
# sanitizer tree keeps the debug information.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
# The sources clang-format checks and formats.
LINT_DIRS := src tools tests bench fuzz
MAKEFLAGS += --no-print-directory
# Where `make install` puts the programs (PREFIX/bin) and their files (PREFIX/share); DESTDIR,
# when given, is put in front of every path, for staging and packaging.
PREFIX  ?= /usr/local

.PHONY: all deps build build-asan run test test-asan bench fuzz lint format install clean web serve docs

all: build

deps:
	@bash scripts/install-deps.sh

# Configured again when this file changes, so a tree made with older flags follows them.
$(BUILD)/CMakeCache.txt: Makefile
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(ASAN)/CMakeCache.txt:
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DPLOTWELL_SANITIZE=ON

build-asan: deps $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS)

# The run directory keeps the user's sets and calibration: data files are copied only where missing.
run: build
	@mkdir -p $(BUILD)/run
	@for f in data/*; do [ -e "$(BUILD)/run/$$(basename $$f)" ] || cp "$$f" "$(BUILD)/run/"; done
	cd $(BUILD)/run && ../bin/plotwell

test: build build-asan web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -LE slow
	bash tests/web/run.sh $(WEB)/site $(BUILD)/bin/plotwell-replay
	@bash scripts/fuzz-smoke.sh

test-asan: build-asan
	cd $(ASAN) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# The browser page in $(WEB)/site (emscripten's tools need Debian's node modules).
export NODE_PATH ?= /usr/share/nodejs
$(WEB)/CMakeCache.txt:
	emcmake cmake -S . -B $(WEB) -DPLOTWELL_WEB=ON -DCMAKE_BUILD_TYPE=Release

web: deps $(WEB)/CMakeCache.txt
	cmake --build $(WEB) -j $(JOBS)

serve: web
	node web/serve.mjs $(WEB)/site

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

# Fails naming every file that clang-format (the root .clang-format) would change.
lint:
	@command -v clang-format >/dev/null || bash scripts/install-deps.sh
	@bad=$$(find $(LINT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) | sort | \
		while read -r f; do clang-format --style=file "$$f" | cmp -s - "$$f" || echo "$$f"; done); \
	if [ -n "$$bad" ]; then \
		echo "clang-format would change these files (make format fixes them):"; \
		echo "$$bad" | sed 's/^/  /'; exit 1; \
	fi; \
	echo "lint: $$(clang-format --version | sed 's/.*version \([0-9.]*\).*/clang-format \1/'): no differences"

# The README's pictures, made again by the replay tool in a fresh folder: the main menu as a
# 1280 x 960 PNG, and a polar plot (F and G of the standard set at 400 points) as SVG.
DOCS_POLAR_KEYS := K{down}{down}{down}{down}400{enter}{down}P{enter}{down}{down}{enter}O
docs: build
	@d=$$(mktemp -d) && cp data/* "$$d" && \
	$(BUILD)/bin/plotwell-replay --dir "$$d" --keys '{picture $(CURDIR)/docs/menu.png}q' && \
	$(BUILD)/bin/plotwell-replay --dir "$$d" \
		--keys '$(DOCS_POLAR_KEYS){svg $(CURDIR)/docs/polar-plot.svg}{enter}q'; \
	status=$$?; rm -rf "$$d"; exit $$status

# Whole-process figures against gnuplot, a bare program and an empty process (bench/README.md).
bench-compare: deps
	@bash bench/compare.sh

# The installed programs find their data files relative to themselves, so the tree built once
# installs under any PREFIX or DESTDIR.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

format:
	find $(LINT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) -exec clang-format -i --style=file {} +

clean:
	rm -rf $(BUILD) $(ASAN) $(WEB) build-fuzz
