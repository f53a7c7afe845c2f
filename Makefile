# Tafeltempo: one Makefile for setting up, building and testing on Debian.
#   make test   installs what is missing, builds both trees, runs every test
#   make build  builds build/native and build/win64
#   make bench  builds and runs the benchmarks

NATIVE := build/native
SANITIZE := build/sanitize
FUZZ := build/fuzz
WIN64 := build/win64
FUZZ_SECONDS ?= 30
WINEPREFIX_DIR := $(CURDIR)/build/wineprefix
PACKAGES := cmake g++ make googletest clang libclang-rt-14-dev g++-mingw-w64-x86-64 mingw-w64-tools wine64 xvfb

export WINEDEBUG := -all

.PHONY: all deps build native sanitize fuzz win64 test unit-native unit-sanitize unit-wine fuzz-run bench clean

all: build

# Installs with apt-get only what is not there yet.
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

build: deps native win64

native:
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(NATIVE) -j2

# The unit tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DTAFELTEMPO_SANITIZE=ON
	cmake --build $(SANITIZE) -j2

# The script fuzz target, built with clang's libFuzzer.
fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=Debug -DTAFELTEMPO_FUZZ=ON
	cmake --build $(FUZZ) -j2

win64:
	cmake -S . -B $(WIN64) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake
	cmake --build $(WIN64) -j2

test: build sanitize fuzz unit-native unit-sanitize fuzz-run unit-wine

unit-native:
	cd $(NATIVE) && ctest --output-on-failure

unit-sanitize:
	cd $(SANITIZE) && ctest --output-on-failure

# A bounded fuzzing run from the seed scripts; new finds stay in build/, not in the
# tree. Absolute paths: the target works inside a temporary folder of its own.
fuzz-run:
	mkdir -p $(FUZZ)/corpus
	$(FUZZ)/tests/fuzz_script -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
	  -print_final_stats=1 -artifact_prefix=$(CURDIR)/$(FUZZ)/ $(CURDIR)/$(FUZZ)/corpus $(CURDIR)/tests/fuzz/corpus

# The same unit tests on the Windows runtime, in a throwaway Wine prefix.
unit-wine: $(WINEPREFIX_DIR)/.ready
	WINEPREFIX=$(WINEPREFIX_DIR) wine $(WIN64)/unit_tests.exe

$(WINEPREFIX_DIR)/.ready:
	rm -rf $(WINEPREFIX_DIR)
	mkdir -p $(WINEPREFIX_DIR)
	WINEPREFIX=$(WINEPREFIX_DIR) wineboot -i >/dev/null 2>&1
	WINEPREFIX=$(WINEPREFIX_DIR) wineserver -w
	touch $@

bench: deps native
	cmake --build $(NATIVE) --target bench_catch_up
	$(NATIVE)/tests/bench_catch_up

clean:
	rm -rf build
