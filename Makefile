# The two set-up commands: each installs what it needs, configures, builds and runs.
PRESET ?= default
CMAKE_ARGS ?=
BUILD := build/$(PRESET)

.PHONY: deps configure build play test bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

# Only what it runs: the game and its bundles, not the tests and benchmarks.
play: configure
	@cmake --build --preset $(PRESET) --target fruit game_bundles
	@$(BUILD)/fruit $(if $(DISPLAY),,--headless --frames 600)

test: build
	@ctest --preset $(PRESET)

bench: configure
	@cmake --build --preset $(PRESET) --target lorq_bench
	@$(BUILD)/lorq_bench

clean:
	rm -rf build
