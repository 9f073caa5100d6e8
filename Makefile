# SANITIZE=1 builds into build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer;
# WITH_UI=OFF leaves the Qt user interface and its tests out.
SANITIZE ?= 0
WITH_UI ?= ON
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
SANITIZE_OPTION := -DNIMBREL_SANITIZE=ON
export ASAN_OPTIONS ?= detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
else
SANITIZE_OPTION := -DNIMBREL_SANITIZE=OFF
endif
BUILD_DIR ?= build
# ccache keys on paths relative to the checkout, so another clone of the same sources reuses them.
export CCACHE_BASEDIR ?= $(CURDIR)
# Not the build folder either (the sanitizer build's debug information would name it).
export CCACHE_NOHASHDIR ?= 1
BUILD_TYPE ?= Release
NIMBREL_ARGS ?=
# make fuzz: libFuzzer programs built with clang in their own folder, each run FUZZ_SECONDS on
# FUZZ_JOBS cores at a time (FUZZ_TARGETS: some harnesses only).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?=

# make install: into PREFIX (DESTDIR stages it elsewhere); make package: a Debian package in
# $(BUILD_DIR)/package/.
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: setup configure build run test bench clean fuzz fuzz-build install uninstall package

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	  -DNIMBREL_WITH_UI=$(WITH_UI) $(SANITIZE_OPTION) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/nimbrel $(NIMBREL_ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j2

# The list of installed files is kept apart: the staged-install test rewrites install_manifest.txt.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"
	cp $(BUILD_DIR)/install_manifest.txt $(BUILD_DIR)/installed_files.txt

uninstall:
	xargs rm -f < $(BUILD_DIR)/installed_files.txt
	rm $(BUILD_DIR)/installed_files.txt

package: build
	cd $(BUILD_DIR) && cpack -G DEB

bench: configure
	@cmake --build $(BUILD_DIR) --target benchmarks
	bench/run_benchmarks.sh $(BUILD_DIR)

fuzz-build: setup
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DNIMBREL_FUZZ=ON -DNIMBREL_WITH_UI=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) --target fuzz_all

fuzz: fuzz-build
	scripts/run_fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR)
