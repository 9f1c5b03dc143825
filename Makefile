# Thin wrapper over CMake. `make run` starts the window program, `make test` runs every test.
# Each target installs the package groups it needs (scripts/install-deps.sh GROUP...) first:
# run and install only the window program's, test everything.
BUILD   ?= build
ASAN    ?= build-asan
WEB     ?= build-web
JOBS    ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
# Release for the tree people run and benchmark (RelWithDebInfo plots measurably slower); the
# sanitizer tree keeps the debug information.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
# The sources clang-format formats (scripts/lint.sh checks the same).
LINT_DIRS := src tools tests bench fuzz
MAKEFLAGS += --no-print-directory
# Where `make install` puts the programs (PREFIX/bin) and their files (PREFIX/share); DESTDIR,
# when given, is put in front of every path, for staging and packaging.
PREFIX  ?= /usr/local

.PHONY: all deps deps-run deps-test deps-lint deps-web deps-bench tests-tree build build-asan programs run test test-asan check \
	bench fuzz lint format install clean web serve docs

all: build

# Every group; deps-GROUP installs one.
deps:
	@bash scripts/install-deps.sh
deps-run deps-test deps-web deps-lint deps-bench:
	@bash scripts/install-deps.sh $(@:deps-%=%)

# Configured again when this file changes, so a tree made with older flags follows them. The
# tests are built when their libraries are installed (PLOTWELL_TESTS=AUTO).
$(BUILD)/CMakeCache.txt: Makefile
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# The tree with every test and benchmark: a tree first configured without the test libraries
# (by make run) is configured again to require them.
tests-tree: deps-test $(BUILD)/CMakeCache.txt
	@grep -q '^PLOTWELL_TESTS:STRING=ON$$' $(BUILD)/CMakeCache.txt || \
		cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DPLOTWELL_TESTS=ON

build: tests-tree
	cmake --build $(BUILD) -j $(JOBS)

# Only what runs and installs: the two programs and the data files beside them.
programs: deps-run $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target plotwell plotwell-replay plotwell_build_data

$(ASAN)/CMakeCache.txt:
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DPLOTWELL_SANITIZE=ON -DPLOTWELL_TESTS=ON

build-asan: deps-test $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS)

# The run directory keeps the user's sets and calibration: data files are copied only where missing.
run: programs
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

# The quick loop: the Release tree only, and with L=FOLDER only that folder's test program and
# the tests labelled with it (make check L=plot); without L every test but the soak.
check: tests-tree
	cmake --build $(BUILD) -j $(JOBS) $(if $(L),--target test_$(L))
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(if $(L),-L '^$(L)$$',-LE slow)

# The browser page in $(WEB)/site (emscripten's tools need Debian's node modules).
export NODE_PATH ?= /usr/share/nodejs
$(WEB)/CMakeCache.txt:
	emcmake cmake -S . -B $(WEB) -DPLOTWELL_WEB=ON -DCMAKE_BUILD_TYPE=Release

web: deps-web $(WEB)/CMakeCache.txt
	cmake --build $(WEB) -j $(JOBS)

serve: web
	node web/serve.mjs $(WEB)/site

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

# Formatting, clang-tidy on src/, shell scripts and JavaScript (scripts/lint.sh says what each
# check found); clang-tidy reads the compile database of $(BUILD), configured when missing.
lint: deps-lint deps-run
	@bash scripts/lint.sh $(BUILD)

# The README's pictures, made again by the replay tool in a fresh folder: the main menu as a
# 1280 x 960 PNG, a polar plot (F and G of the standard set at 400 points) as SVG, and the
# same set in rectangular coordinates traced, the integral of F from -2 to 1.5, as a PNG.
DOCS_POLAR_KEYS := K{down}{down}{down}{down}400{enter}{down}P{enter}{down}{down}{enter}O
DOCS_TRACE_KEYS := K{down}{down}{down}{down}{down}R{enter}{esc}O{home}g-2{enter}ag1.5{enter}a
docs: programs
	@d=$$(mktemp -d) && cp data/* "$$d" && \
	$(BUILD)/bin/plotwell-replay --dir "$$d" --keys '{picture $(CURDIR)/docs/menu.png}q' && \
	$(BUILD)/bin/plotwell-replay --dir "$$d" \
		--keys '$(DOCS_POLAR_KEYS){svg $(CURDIR)/docs/polar-plot.svg}{enter}q' && \
	$(BUILD)/bin/plotwell-replay --dir "$$d" \
		--keys '$(DOCS_TRACE_KEYS){picture $(CURDIR)/docs/trace.png}{enter}q'; \
	status=$$?; rm -rf "$$d"; exit $$status

# Whole-process figures against gnuplot, a bare program and an empty process (bench/README.md).
bench-compare: deps-bench tests-tree
	@bash bench/compare.sh

# The installed programs find their data files relative to themselves, so the tree built once
# installs under any PREFIX or DESTDIR.
install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

format:
	find $(LINT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) -exec clang-format -i --style=file {} +

clean:
	rm -rf $(BUILD) $(ASAN) $(WEB) build-fuzz
