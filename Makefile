# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = forward reconstruct replace format pipeline utf8 mail structure diff
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

.PHONY: all deps configure build run test clean sanitize fuzz bench install package lint

# `make install` puts the programs, manual pages, desktop entry, metainfo and
# icons under PREFIX (the configured one, /usr/local, when not given); DESTDIR
# stages the whole tree under another root, as packagers do.
PREFIX ?=
DESTDIR ?=

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD)

test: build
	@bash scripts/lint.sh $(BUILD) $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) $(if $(PREFIX),--prefix "$(PREFIX)")

# The Debian package tersa_<version>_<arch>.deb, in the build folder.
package: build
	@cd $(BUILD) && cpack -G DEB

# The unit tests and the fuzz seed corpus once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own (no GUI).
sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTERSA_BUILD_GUI=OFF \
	  -DTERSA_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" > /dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS (clang, ASan + UBSan). New inputs go to
# $(FUZZ_BUILD)/corpus; the seeds in fuzz/seeds stay as they are.
fuzz: deps
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERSA_BUILD_GUI=OFF \
	  -DTERSA_BUILD_TESTS=OFF -DTERSA_BUILD_BENCH=OFF -DTERSA_BUILD_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target tersa_fuzzers
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$t fuzz/seeds/$$t > $(FUZZ_BUILD)/fuzz_$$t.log 2>&1; \
	  status=$$?; tail -n 6 $(FUZZ_BUILD)/fuzz_$$t.log; [ $$status -eq 0 ] || exit 1; \
	done

# clang-format (dry run) and clang-tidy over src/, from the build's compile
# commands and dependency files.
lint: build
	@bash scripts/lint.sh $(BUILD) $(JOBS)

# Throughput of every stage and the whole pipeline (Google Benchmark).
bench: build
	@$(BUILD)/bench/engine_bench

clean:
	rm -rf $(BUILD)
