# The two set-up commands: each installs what it needs, configures, builds and runs.
PRESET ?= default
CMAKE_ARGS ?=
BUILD := build/$(PRESET)

.PHONY: deps configure build play test bench fuzz web web-test clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

# Only what it runs: the game and its bundles, not the tests and benchmarks.
play: configure
	@cmake --build --preset $(PRESET) --target fruit game_bundles
	@$(BUILD)/fruit $(if $(DISPLAY),,--headless --autoplay --rounds 3 --data-dir $(BUILD)/play-data)

test: build
	@ctest --preset $(PRESET)

bench: configure
	@cmake --build --preset $(PRESET) --target lorq_bench
	@$(BUILD)/lorq_bench

# The libFuzzer harnesses (clang), each run briefly on its seeds; FUZZ_RUNS=N for longer runs.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz --target fuzz_harnesses
	@bash scripts/fuzz-smoke.sh

# The browser build (Emscripten) into build/web/site, and its test in headless Chromium.
web:
	@bash scripts/web-build.sh

web-test: web
	@bash scripts/web-test.sh

clean:
	rm -rf build
