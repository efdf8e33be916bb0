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

play: build
	@$(BUILD)/fruit $(if $(DISPLAY),,--headless --frames 600)

test: build
	@ctest --preset $(PRESET)

bench: build
	@$(BUILD)/lorq_bench

clean:
	rm -rf build
