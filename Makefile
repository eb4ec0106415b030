# The two commands that do everything on a fresh machine:
#   make run    install what is missing, build, then play (a window when a display exists,
#               else a headless match that prints its progress)
#   make test   install what is missing, build, run every test
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps configure build run test bench clean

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

bench: build
	@for b in $(BUILD_DIR)/bench/*/fp_bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD_DIR)
