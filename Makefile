# Tafeltempo: one Makefile for setting up, building and testing on Debian.
#   make run         installs what is missing, builds, starts the clock under Wine
#   make test        installs what is missing, builds every tree, runs every test, ends with a summary
#   make quick       rebuilds what changed; the unit and net trees and a few scenarios (E2E_FILTER)
#   make build       builds build/native and build/win64
#   make screenshot  the clock as a club sees it: docs/screenshot.png, docs/full_screen.png, docs/page_phone.png,
#                    docs/full_screen_message.png
#   make dist        the portable zip and the installer, into build/dist
#   make bench       builds and runs the benchmarks (timings are claimed here, never in tests)

NATIVE := build/native
SANITIZE := build/sanitize
FUZZ := build/fuzz
WIN64 := build/win64
GENERATED := build/generated
WEB_DEPS := $(GENERATED)/web
WORKDIR := build/werkmap
FUZZ_SECONDS ?= 30
WINEPREFIX_DIR := $(CURDIR)/build/wineprefix
# Each phase of make test writes its line here; tests/test_summary.sh prints them.
RESULTS := $(CURDIR)/build/test-results.tsv
PHASE = tests/test_phase.sh $(RESULTS)
# The scenarios of make quick: the menus, the keys through a session, the page.
E2E_FILTER ?= Resources.*:Keys/SessionScenario.*:Network.*
PACKAGES := cmake g++ make googletest clang libclang-rt-14-dev g++-mingw-w64-x86-64 mingw-w64-tools wine64 xvfb \
	nsis zip unzip fonts-dejavu-core fonts-liberation imagemagick tesseract-ocr tigervnc-standalone-server \
	x11-xserver-utils libboost1.81-dev curl chromium pulseaudio pulseaudio-utils \
	libqrcodegencpp-dev xdotool

export WINEDEBUG := -all

# Two compilers at a time: under make -j the trees share make's own job slots
# (the + before each build line), otherwise each build runs two.
BUILD_JOBS = $$(case "$$MAKEFLAGS" in *jobserver*) ;; *) echo -j2 ;; esac)

.PHONY: all deps web-deps build native native-tools generated sanitize fuzz win64 win64-scenarios test test-phases unit-native \
	unit-sanitize unit-wine fuzz-run e2e assets-check run workdir screenshot dist dist-test bench clean quick

all: build

# Installs with apt-get only what is not there yet. npm (for the page's QR code
# library, fetched by the build at a pinned version) may come with the machine's node.
deps:
	@mkdir -p build
	@$(PHASE) install packages sh -c 'missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f="\$${Status}" $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	command -v npm >/dev/null || missing="$$missing npm"; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi'

build: native generated win64

# Icons and sounds are drawn by our own tools, built in the native tree first,
# so the Windows tree need not wait for the rest of it.
generated: native-tools
	mkdir -p $(GENERATED)/TUNES
	$(NATIVE)/tools/make_icons $(GENERATED)
	$(NATIVE)/tools/make_sounds $(GENERATED)/TUNES

# The network page's QR code library, fetched once for every tree that builds the page.
web-deps: deps
	@$(PHASE) install web-deps tools/fetch_web_deps.sh $(WEB_DEPS)

$(NATIVE)/Makefile: | deps web-deps
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug

native-tools: $(NATIVE)/Makefile
	+@$(PHASE) build native-tools cmake --build $(NATIVE) --target make_icons make_sounds $(BUILD_JOBS)

native: $(NATIVE)/Makefile
	+@$(PHASE) build native $(BESIDE) cmake --build $(NATIVE) $(BUILD_JOBS)

# The unit tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps web-deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DTAFELTEMPO_SANITIZE=ON
	+@$(PHASE) build sanitize $(BESIDE) cmake --build $(SANITIZE) $(BUILD_JOBS)

# The script fuzz target, built with clang's libFuzzer.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=Debug -DTAFELTEMPO_FUZZ=ON
	+@$(PHASE) build fuzz $(BESIDE) cmake --build $(FUZZ) $(BUILD_JOBS)

# First what the scenarios run, then the rest (the unit, net and download
# tests' programs), which make test builds beside the scenarios.
win64-scenarios: deps generated web-deps
	cmake -S . -B $(WIN64) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake \
	  -DTAFELTEMPO_GENERATED=$(CURDIR)/$(GENERATED)
	+@$(PHASE) build win64-scenarios cmake --build $(WIN64) --target e2e_tests $(BUILD_JOBS)

win64: win64-scenarios
	+@$(PHASE) build win64 $(BESIDE) cmake --build $(WIN64) $(BUILD_JOBS)

# Every tree at once in make's own job slots: the Windows tree first, as the
# scenarios wait for it; then the other trees are built and tested beside the
# scenarios, which mostly wait on the clock's seconds: a slot for them and two
# for compilers, niced so the scenarios and the sound go first. -k: a failed
# phase leaves the others to run, so the summary says all that failed.
test:
	$(call summarised,test-phases WIN64_FIRST=1)

# Runs the targets $(1) in three slots, the trees beside the scenarios niced,
# and prints the summary of their phases.
define summarised
	@mkdir -p build && : >$(RESULTS)
	@started=$$(date +%s); $(MAKE) --no-print-directory -k -j3 BESIDE='nice -n 10' $(1); \
	tests/test_summary.sh $(RESULTS) $$started $$?
endef

test-phases: e2e unit-wine dist-test unit-native assets-check unit-sanitize fuzz-run

# In make test, built once the scenarios' programs are: they are not on their path.
ifdef WIN64_FIRST
native sanitize fuzz: | win64-scenarios
endif

# The inner loop: only what a change touched is rebuilt; the unit and net
# trees natively and under Wine, and the scenarios of E2E_FILTER.
quick:
	$(call summarised,unit-native unit-wine e2e E2E_ONLY='$(E2E_FILTER)')

# The generated sounds and icons, and the sample script's layout.
assets-check: native-tools
	@$(PHASE) test assets-check tools/check_assets.sh $(NATIVE)/tools

# The real exe under Wine on Xvfb, driven from outside, in batches; run.sh
# makes its own prefixes and writes each batch's line.
e2e: win64-scenarios
	@TAFELTEMPO_RESULTS=$(RESULTS) $(PHASE) run scenarios tests/e2e/run.sh $(if $(E2E_ONLY),--gtest_filter='$(E2E_ONLY)')

# ctest -V shows each program's closing lines, which the phase counts;
# GTEST_BRIEF leaves out the tests that passed.
unit-native: native
	@cd $(NATIVE) && GTEST_BRIEF=1 $(CURDIR)/$(PHASE) test unit-native ctest -V

unit-sanitize: sanitize
	@cd $(SANITIZE) && GTEST_BRIEF=1 $(CURDIR)/$(PHASE) test unit-sanitize ctest -V

# A bounded fuzzing run from the seed scripts; new finds stay in build/, not in the
# tree. Absolute paths: the target works inside a temporary folder of its own.
fuzz-run: fuzz
	mkdir -p $(FUZZ)/corpus $(FUZZ)/wav_corpus
	@$(PHASE) test fuzz-script $(BESIDE) $(FUZZ)/tests/fuzz_script -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
	  -print_final_stats=1 -artifact_prefix=$(CURDIR)/$(FUZZ)/ $(CURDIR)/$(FUZZ)/corpus $(CURDIR)/tests/fuzz/corpus
	@$(PHASE) test fuzz-wav $(BESIDE) $(FUZZ)/tests/fuzz_wav -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 \
	  -print_final_stats=1 -artifact_prefix=$(CURDIR)/$(FUZZ)/ $(CURDIR)/$(FUZZ)/wav_corpus $(CURDIR)/tests/fuzz/wav_corpus

# The same unit tests, and the page server's, on the Windows runtime, in a throwaway Wine prefix.
unit-wine: win64 $(WINEPREFIX_DIR)/.ready
	@WINEPREFIX=$(WINEPREFIX_DIR) GTEST_BRIEF=1 $(PHASE) test unit-wine wine $(WIN64)/unit_tests.exe
	@WINEPREFIX=$(WINEPREFIX_DIR) GTEST_BRIEF=1 $(PHASE) test net-wine wine $(WIN64)/net_tests.exe

$(WINEPREFIX_DIR)/.ready: tests/make_wine_prefix.sh | deps
	@$(PHASE) build wine-prefix tests/make_wine_prefix.sh $(WINEPREFIX_DIR)
	touch $@

# The two downloads of a release: build/dist/Tafeltempo-VERSION.zip and Tafeltempo-VERSION-setup.exe.
dist: win64
	@$(PHASE) build dist installer/make_dist.sh

# The downloads under Wine: the zip unpacked and started, the installer run silently, upgraded, uninstalled.
dist-test: dist
	@$(PHASE) test dist-test tests/dist/run_dist_tests.sh

# A club's working folder: the sample script, the help and the sounds. Files
# already there are kept, so settings saved into the script survive a rebuild.
workdir: generated
	mkdir -p $(WORKDIR)/TUNES
	cp -rn assets/. $(WORKDIR)/
	cp -n $(GENERATED)/TUNES/*.wav $(WORKDIR)/TUNES/
	rm -f $(WORKDIR)/TUNES/README.txt

run: win64 workdir $(WINEPREFIX_DIR)/.ready
	@if [ -z "$$DISPLAY" ]; then echo "No DISPLAY: run it from a desktop session (or try make screenshot)."; exit 1; fi
	cd $(WORKDIR) && WINEPREFIX=$(WINEPREFIX_DIR) wine $(CURDIR)/$(WIN64)/tafeltempo.exe

screenshot: win64 workdir $(WINEPREFIX_DIR)/.ready
	tests/screenshot.sh $(CURDIR)/$(WIN64)/tafeltempo.exe $(CURDIR)/$(WORKDIR) $(WINEPREFIX_DIR) docs/screenshot.png \
	  docs/full_screen.png $(CURDIR)/docs/page_phone.png docs/full_screen_message.png

# Timing claims: the catch-up after a suspend, the full-screen repaint under
# Wine at 1920 x 1080 and 3840 x 2160, the clock on the network (a step to its
# event at a browser, and the clock's processor share with 64 browsers), and
# the signals by ear (a signal's second to its sound in a recording of a private
# sound server, and the clock's processor share while it plays), and start-up
# to a visible window against a bare Win32 window, taken in turns.
bench: native win64 $(WINEPREFIX_DIR)/.ready
	cmake --build $(NATIVE) --target bench_catch_up bench_script_load
	$(NATIVE)/tests/bench_catch_up
	$(NATIVE)/tests/bench_script_load
	cmake --build $(WIN64) --target bench_repaint bench_web bench_onset bench_remote
	tests/bench/run_under_wine.sh $(WIN64)/bench_repaint.exe $(WINEPREFIX_DIR) 1920x1080 3840x2160
	tests/bench/run_under_wine.sh $(WIN64)/bench_web.exe $(WINEPREFIX_DIR)
	tests/bench/run_under_wine.sh $(WIN64)/bench_onset.exe $(WINEPREFIX_DIR)
	tests/bench/run_under_wine.sh $(WIN64)/bench_remote.exe $(WINEPREFIX_DIR)
	cmake --build $(WIN64) --target bench_sound_burst
	tests/bench/run_under_wine.sh $(WIN64)/bench_sound_burst.exe $(WINEPREFIX_DIR)
	cmake --build $(WIN64) --target bench_composer
	tests/bench/run_under_wine.sh $(WIN64)/bench_composer.exe $(WINEPREFIX_DIR)
	cmake -S tests/bench -B $(WIN64)/bench-startup -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DTAFELTEMPO_BUILD=$(CURDIR)/$(WIN64)
	+cmake --build $(WIN64)/bench-startup $(BUILD_JOBS)
	tests/bench/run_under_wine.sh $(WIN64)/bench_startup.exe $(WINEPREFIX_DIR)

clean:
	rm -rf build
