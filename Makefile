# Orvanta: `make run` installs what is missing, builds and starts the program;
# `make test` installs, builds and runs every test; `make bench` runs the
# benchmarks, then the log page in headless Chromium, and checks their output
# (bench/run_bench.py; ORVANTA_LONG_BENCH=1 for the full sizes).
BUILD ?= build
JOBS ?= $(shell nproc)
DEPS_STAMP := $(BUILD)/.deps-installed

.PHONY: all deps build run test bench clean

all: build

$(DEPS_STAMP): tools/install-deps.sh
	bash tools/install-deps.sh
	@mkdir -p $(BUILD) && touch $@

deps: $(DEPS_STAMP)

# Configuring again changes nothing when nothing changed, so a second `make run`
# builds nothing; `make run` builds the program (and its start-up package) only.
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j$(JOBS)

run: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j$(JOBS) --target orvanta
	bash tools/run-orvanta.sh $(BUILD)/Orvanta__LNX_X64.w.elf $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600

bench: deps
	$(CONFIGURE)
	python3 bench/run_bench.py --build $(BUILD) --jobs $(JOBS)

clean:
	rm -rf $(BUILD)
