BUILD_DIR ?= build
BUILD_TYPE ?= Release
NIMBREL_ARGS ?=

.PHONY: setup configure build run test bench clean

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/nimbrel $(NIMBREL_ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j2

bench: configure
	@cmake --build $(BUILD_DIR) --target benchmarks
	bench/run_benchmarks.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
