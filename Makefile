# The two everyday commands: `make play` and `make test`. Both install what is missing first.
PRESET ?= release
JOBS ?= $(shell nproc)
# WERROR=ON: compiler warnings are errors (CI builds so).
WERROR ?= OFF
FUZZ_SECONDS ?= 10
# Options passed on to the game by `make play`.
ARGS ?=
# The presets' build folders: build/ for release, build-<preset>/ for the others.
BUILD_DIR := $(if $(filter release,$(PRESET)),build,build-$(PRESET))
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

.PHONY: play test build setup bench fuzz sanitize torture soak clean web serve-web test-web bench-web

setup:
	@scripts/setup

build: setup
	@cmake --preset $(PRESET) -DQUELLAR_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Builds the game alone (not the tests), then plays it: `make play ARGS="--window 360x640"`.
play: setup
	@cmake --preset $(PRESET) -DQUELLAR_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset $(PRESET) --target quellar3d -j $(JOBS)
	@scripts/play $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# The in-process benchmarks, then the whole-process ones, which end in a table of every figure
# beside its goal (the pool and physics figures come from the first run's JSON).
bench: build
	@test -x $(BUILD_DIR)/bin/quellar3d-bench || { echo "the $(PRESET) preset builds no benchmarks"; exit 2; }
	@$(BUILD_DIR)/bin/quellar3d-bench --benchmark_out=$(BUILD_DIR)/bench.json --benchmark_out_format=json
	@$(BUILD_DIR)/bin/quellar3d-process-bench --app $(BUILD_DIR)/bin/quellar3d --micro $(BUILD_DIR)/bench.json

# The reliability stages of CI, one at a time: the unit tests under ASan+UBSan (clang-15) and the
# threaded ones under TSan; each fuzz target briefly on its corpus; the store torture.
sanitize: setup
	@cmake --preset asan -DQUELLAR_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset asan-tests -j $(JOBS)
	@ctest --preset asan -j $(JOBS)
	@cmake --preset tsan -DQUELLAR_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset tsan-tests -j $(JOBS)
	@ctest --preset tsan -j $(JOBS)

fuzz: setup
	@cmake --preset asan -DQUELLAR_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/fuzz --seconds $(FUZZ_SECONDS)

torture: build
	@scripts/store-torture

# Hours of simulated endless play by the built-in player with memory sampled (SOAK_HOURS=30).
SOAK_HOURS ?= 30
soak: build
	@scripts/endless-soak --hours $(SOAK_HOURS)

# The browser build (build-web/web: index.html, quellar3d.js, .wasm, .data). Its libraries are
# built once from Debian's sources into build-web/deps by scripts/setup-web.
web:
	@scripts/setup-web --jobs $(JOBS)
	@NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

# Serves build-web/web on this machine and prints the address (PORT=8080 by default).
serve-web: web
	@scripts/serve-web

# The page in headless Chromium (tests/web), and its figures: sizes, time to the main hub beside
# the native headless boot, frame time at 540x960.
test-web: web build
	@/usr/bin/python3 tests/web/run_tests.py
bench-web: web build
	@/usr/bin/python3 tests/web/bench_web.py --native build/bin/quellar3d

clean:
	rm -rf build build-debug build-asan build-tsan build-web
