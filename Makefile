# Set-up, build, run and test on a Debian machine.  `make run` and `make test` install any
# missing Debian package first (as root, or through sudo), so a fresh machine needs nothing else.

BUILD_DIR  ?= build
BUILD_TYPE ?= RelWithDebInfo
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc)

PACKAGES = cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev libgif-dev libpng-dev \
           libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core poppler-utils \
           dpkg-dev lintian appstream desktop-file-utils
FUZZ_PACKAGES = clang libclang-rt-14-dev
# The SUMO interop test: the simulator, its tools and schemas, and xmllint.
SUMO_PACKAGES = sumo sumo-tools libxml2-utils

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test bench fuzz fuzz-deps fuzz-run install package clean sumo-deps \
        sumo-test sanitize

all: build

# Installs only what is missing; `apt-get update` runs once, and only when something is.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing </dev/null; \
	fi

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/zmr3 $(ARGS)

test: sumo-deps build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# After the project's own packages, so that apt runs once at a time.
sumo-deps: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(SUMO_PACKAGES)"

# The SUMO signal program checked by SUMO's schema and run by SUMO (CTest label "sumo").
sumo-test: sumo-deps build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest -L sumo --output-on-failure

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

fuzz-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"

# libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer, in their own tree.
fuzz: fuzz-deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZMR3_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzzers

# The whole suite built with clang under AddressSanitizer and UndefinedBehaviorSanitizer (vptr
# included), in its own tree; any finding fails its test. Slow: a sanitized build takes several
# times as long as the usual one.
SANITIZE_DIR ?= build-sanitize
sanitize: fuzz-deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZMR3_SANITIZE=ON -DZMR3_BENCH=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan-suppressions.txt \
	  ctest --output-on-failure -j $(JOBS)

# The guide's screenshots are made afresh by the program before the guide is installed.
install: build
	cmake --build $(BUILD_DIR) --target guide-shots
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package $(BUILD_DIR)/zmr3_VERSION_amd64.deb (CPack) over the same install rules.
package: build
	cmake --build $(BUILD_DIR) --target guide-shots
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR) build-fuzz $(SANITIZE_DIR)

# Runs a fuzzer from its seed corpus (FUZZ_SECONDS, default 30 minutes): FUZZER=load_project
# (the project file), FUZZER=scheme (the scheme block and the plan picture), FUZZER=textform
# (every file the reader accepts goes through its JSON form back to the same bytes) or
# FUZZER=image_decoder (reading a flash image back and running it).
FUZZ_SECONDS ?= 1800
FUZZER ?= load_project
fuzz-run: fuzz
	mkdir -p build-fuzz/fuzz-findings build-fuzz/fuzz-work-$(FUZZER)
	LSAN_OPTIONS=suppressions=fuzz/lsan-suppressions.txt \
	  build-fuzz/bin/$(FUZZER)_fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  -artifact_prefix=build-fuzz/fuzz-findings/ build-fuzz/fuzz-work-$(FUZZER) \
	  build-fuzz/fuzz-corpus/$(FUZZER)
