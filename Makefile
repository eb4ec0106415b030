# The two commands that do everything on a fresh machine:
#   make run    install what is missing, build, then play (a window when a display exists,
#               else a headless match that prints its progress)
#   make test   install what is missing, build, run every test
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps configure build run test test-sanitize fuzz bench clean

all: build

deps:
	@tools/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@tools/run.sh $(BUILD_DIR)/src/app/flagpoint

test: build
	cd $(BUILD_DIR) && SDL_AUDIODRIVER=dummy ctest -j $(JOBS) --output-on-failure --timeout 300

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, leak detection on, in its
# own build folder.
SAN_BUILD_DIR ?= build-sanitize
# LP_NUM_THREADS=0 keeps the software GL renderer's rasteriser on the calling thread: the leak
# checker stops every live thread at exit, and its tracer has crashed once on a render test's
# renderer threads after the test had passed.
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LP_NUM_THREADS=0
test-sanitize: deps
	@[ -f $(SAN_BUILD_DIR)/build.ninja ] || cmake -S . -B $(SAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFP_SANITIZE=ON
	cmake --build $(SAN_BUILD_DIR) -j $(JOBS) --target all fp_fuzz
	cd $(SAN_BUILD_DIR) && $(SAN_ENV) SDL_AUDIODRIVER=dummy ctest -j $(JOBS) --output-on-failure --timeout 600 --repeat until-pass:2

# Mutation fuzzing of every reader for a bounded time (FUZZ_SECONDS each), under the sanitizers.
FUZZ_SECONDS ?= 10
fuzz: deps
	@[ -f $(SAN_BUILD_DIR)/build.ninja ] || cmake -S . -B $(SAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFP_SANITIZE=ON
	cmake --build $(SAN_BUILD_DIR) -j $(JOBS) --target fp_fuzz
	@cd $(SAN_BUILD_DIR)/tools/fuzz && for f in fp_fuzz_*; do \
	  [ -x "$$f" ] || continue; $(SAN_ENV) ./$$f --seconds $(FUZZ_SECONDS) || exit 1; done

bench: build
	@for b in $(BUILD_DIR)/bench/*/fp_bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD_DIR) $(SAN_BUILD_DIR)
