# make run    installs what is missing, builds and starts Coinwick 2025
# make test   installs what is missing, builds everything (benchmarks too), runs every test,
#             the fuzz targets' seed inputs replayed through a plain driver among them
# make bench  builds and runs the benchmarks (optimised build)
# make fuzz   builds the fuzz targets (fuzz/targets) with clang and runs each for FUZZ_TIME
#             seconds (60); one that fails to build or crashes is named at the end
# make installer  builds the installer with the program as its signed archive beside it, signed
#                 with the local build's key (made in SIGNING_DIR when missing)
# make servers    builds and starts the local online servers and sets the program to use them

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
SIGNING_DIR ?= $(ROOT)/build/signing

.PHONY: all run test bench fuzz deps build-run build-test installer servers clean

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

# The summary report's benchmark runs its peer program beside it: --bench installs it too.
bench: deps $(RUN_DIR)/build.ninja
	@$(ROOT)/scripts/install-deps --bench
	cmake --build $(RUN_DIR) -j $(JOBS)
	@failed=""; \
	for b in $(RUN_DIR)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || failed="$$failed $$(basename "$$b")"; fi; \
	done; \
	if [ -n "$$failed" ]; then echo "Benchmarks that failed:$$failed" >&2; exit 1; fi

# The run tree with the local key built in: the program and the installer trust it alike.
installer: deps $(RUN_DIR)/build.ninja
	cmake -S $(ROOT) -B $(RUN_DIR) -DCW_UPDATE_SIGNING_KEY="$$($(ROOT)/scripts/signing-key $(SIGNING_DIR))"
	cmake --build $(RUN_DIR) -j $(JOBS) --target coinwick installer
	$(ROOT)/scripts/package $(RUN_DIR) $(SIGNING_DIR)/signing-key.pem $(RUN_DIR)/installer/resources
	@echo "Built: $(RUN_DIR)/installer/Install Coinwick 2025"

servers: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS) --target local-servers
	$(TEST_DIR)/tests/servers/local-servers

fuzz:
	@$(ROOT)/scripts/install-deps --fuzz
	FUZZ_TIME=$(FUZZ_TIME) $(ROOT)/fuzz/run

clean:
	rm -rf $(ROOT)/build
