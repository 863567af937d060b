# make run    installs what is missing, builds and starts Coinwick 2025
# make test   installs what is missing, builds everything (benchmarks too), runs every test
# make bench  builds and runs the benchmarks (optimised build)
# make fuzz   builds the fuzz targets with clang and runs each for FUZZ_TIME seconds (60)

ROOT        := $(abspath $(dir $(lastword $(MAKEFILE_LIST))))
JOBS        ?= $(shell nproc)
RUN_DIR     := $(ROOT)/build/run
TEST_DIR    := $(ROOT)/build/test
BENCH_DIR   := $(ROOT)/build/run

export CCACHE_BASEDIR     := $(ROOT)
export CCACHE_SLOPPINESS  := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_NOHASHDIR   := 1
export CCACHE_MAXSIZE     ?= 5G

FUZZ_TIME   ?= 60

.PHONY: all run test bench fuzz deps build-run build-test clean

all: build-run

deps:
	@$(ROOT)/scripts/install-deps

$(RUN_DIR)/build.ninja: | deps
	cmake -S $(ROOT) -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCW_BUILD_TESTS=OFF

$(TEST_DIR)/build.ninja: | deps
	cmake -S $(ROOT) -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCW_SANITIZE=ON

build-run: deps $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS) --target coinwick

build-test: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)

run: build-run
	"$(RUN_DIR)/bin/Coinwick 2025"

test: build-test
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS)
	@failed=""; \
	for b in $(RUN_DIR)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || failed="$$failed $$(basename "$$b")"; fi; \
	done; \
	if [ -n "$$failed" ]; then echo "Benchmarks that failed:$$failed" >&2; exit 1; fi

fuzz:
	@$(ROOT)/scripts/install-deps --fuzz
	FUZZ_TIME=$(FUZZ_TIME) $(ROOT)/fuzz/run

clean:
	rm -rf $(ROOT)/build
