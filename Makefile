# Orvanta: `make run` installs what the program needs, builds and starts it;
# `make test` installs the test peers too, builds and runs every test; `make
# bench` runs the benchmarks, then the log page in headless Chromium, and
# checks their output
# (bench/run_bench.py; ORVANTA_LONG_BENCH=1 for the full sizes); `make fuzz`
# builds the libFuzzer targets with clang and runs the parser's, then the
# thesaurus and dictionary readers', then the damaged-store one over the
# attic's store file, seeded with a store it saves at its start (FUZZ_SECONDS
# each, 30 minutes unless given; new inputs go to build-fuzz/corpus*); `make
# asan` builds everything with AddressSanitizer and UBSan and runs every test
# under them.
BUILD ?= build
JOBS ?= $(shell nproc)
# What the program needs, and the peers of the tests, benchmarks and fuzzers
# on top of it: `make run` installs only the first. The system services that
# the set-up installed with a peer (and keeps disabled) are listed in
# DEPS_UNITS, which the test of the set-up checks; JOBS also sets the jobs of
# the set-up's SDL3 build.
DEPS_STAMP := $(BUILD)/.deps-installed
TEST_DEPS_STAMP := $(BUILD)/.deps-test-installed
DEPS_UNITS := $(BUILD)/.deps-units
INSTALL_DEPS = JOBS=$(JOBS) bash tools/install-deps.sh --units $(DEPS_UNITS)

.PHONY: all deps test-deps build run test bench fuzz tsan asan clean

all: build

$(DEPS_STAMP): tools/install-deps.sh
	$(INSTALL_DEPS)
	@mkdir -p $(BUILD) && touch $@

$(TEST_DEPS_STAMP): tools/install-deps.sh $(DEPS_STAMP)
	$(INSTALL_DEPS) --test
	@mkdir -p $(BUILD) && touch $@

deps: $(DEPS_STAMP)
test-deps: $(TEST_DEPS_STAMP)

# A new build folder gets Ninja: a build with nothing to do takes it a few
# tenths of a second, where make's generated build starts CMake ten times over
# (glob and regeneration checks, dependency updates per target). A folder
# configured before keeps its generator (`make clean` once to change it).
CONFIGURE = cmake -S . -B $(BUILD) $(if $(wildcard $(BUILD)/CMakeCache.txt),,-G Ninja) \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# `make run` configures only a build folder that was never configured (or
# lost its cache), or after the set-up ran again (a library it installed
# changes what is built); a later change to a CMake file or a new source file
# makes the build itself run CMake again. It builds the program (and its
# start-up package) only. `make test` and `make bench` configure every time,
# so that the peers their set-up installed are found.
CONFIGURED := $(BUILD)/.configured
$(CONFIGURED): $(DEPS_STAMP) $(BUILD)/CMakeCache.txt
	$(CONFIGURE)
	@touch $@
$(BUILD)/CMakeCache.txt: ;

build: test-deps
	$(CONFIGURE)
	@touch $(CONFIGURED)
	cmake --build $(BUILD) -j$(JOBS)

run: deps $(CONFIGURED)
	cmake --build $(BUILD) -j$(JOBS) --target orvanta
	bash tools/run-orvanta.sh $(BUILD)/Orvanta__LNX_X64.w.elf $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600

bench: test-deps
	$(CONFIGURE)
	@touch $(CONFIGURED)
	python3 bench/run_bench.py --build $(BUILD) --jobs $(JOBS)

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 1800
FUZZ_SEEDS := tests/Dy03__Hri/Hri2_Ke/fuzz
READER_SEEDS := tests/Dy04__Hre/Hre6_Ni/fuzz
fuzz: test-deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Fuzz -DORVANTA_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_FUZZ="-O1 -gline-tables-only" >/dev/null
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target parser_fuzz thesaurus_fuzz dictionary_fuzz store_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/findings
	$(FUZZ_BUILD)/fuzz/parser_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=20000 -timeout=20 \
	  -dict=$(FUZZ_SEEDS)/keywords.dict -artifact_prefix=$(FUZZ_BUILD)/findings/ -print_final_stats=1 \
	  $(FUZZ_BUILD)/corpus $(FUZZ_SEEDS)/seeds
	for r in thesaurus dictionary; do \
	  mkdir -p $(FUZZ_BUILD)/corpus_$$r && \
	  $(FUZZ_BUILD)/fuzz/$${r}_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -timeout=20 \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/$$r- -print_final_stats=1 \
	    $(FUZZ_BUILD)/corpus_$$r $(READER_SEEDS)/$$r/seeds || exit 1; \
	done
	mkdir -p $(FUZZ_BUILD)/corpus_store $(FUZZ_BUILD)/store_seeds
	ORVANTA_STORE_FUZZ_SEED=$(FUZZ_BUILD)/store_seeds $(FUZZ_BUILD)/fuzz/store_fuzz \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=400000 -timeout=20 -rss_limit_mb=4096 \
	  -artifact_prefix=$(FUZZ_BUILD)/findings/store- -print_final_stats=1 \
	  $(FUZZ_BUILD)/corpus_store $(FUZZ_BUILD)/store_seeds $(FUZZ_SEEDS)/store_findings

# `make tsan` builds the threaded tests with ThreadSanitizer (GCC) in
# TSAN_BUILD and runs those of the gates, the runtime's queues and brains, the
# store's blocks, growths, saves (the pair's commit among them) and closes,
# the collections, the file requests (their reads beside saves, their own
# saves at once), the journals of writes in place and the log; then the
# launch tests that run brains beside a window (the run loop's stop, the
# window's screens, the log's growth, the screenshots and the runtime's input
# devices). Any report fails it, from the
# test or from a program it started: every process writes its reports under
# TSAN_BUILD/tsan-reports. tests/tsan.supp holds only races harmless by
# design, each with its reason. The launch tests leave out the accesses of
# code built without the sanitizer (ignore_noninstrumented_modules): the
# graphics driver's and the loader's threads are not the program's. ASLR is
# off for the runs and for the build (whose test listing runs each test
# executable): the sanitizer stops at start under high mmap randomness.
TSAN_BUILD ?= build-tsan
TSAN_RUN = setarch $$(uname -m) -R
TSAN_REPORTS = $(abspath $(TSAN_BUILD))/tsan-reports
TSAN_TESTS := \
  test_Hrz0_Yx='*' \
  test_Hrz5_Ki='Queues.*:PairedAdds.*:Work.*:Runtime.*:Quiet.*' \
  test_Hrx0_Ta='CollectionPass.*:Operations.*:Collections.*' \
  test_Hrx2_Tz='Blocks.*:SavedBlocks.*:GatesAcrossMoves.*:HeldAcrossGrowth.*:StoreFiles.*:SaveFailure.*:SaveBesideGrowth.*:SaveBesideCounts.*:SaveBesideClose.*:CloseBeside.*:CloseBesideLookups.*:*/GiveBackBesideEveryLookup.*:CloseOfPackageZero.*:OpenBesideALaneGrowth.*:*/ClosesBesideWaits.*:StoreShortage.*:*/StudyBesideLookups.*:StudySaves*.*:*/StudySavesFailing.*/PlainFile:*/StudySavesFailing.*/HardLink:StudyShortOfMemory.*:StudyPlaceHalfStored.*:*/PhaseWaitsBesideCloses.*:RegionReleaseBesideGivers.*:PairCommit.*' \
  test_Hra6_Ku='FileRequests.*:FileTemporaries.*:FileSaves.*:ReadsBesideCreate.*:ReadsBesideSaves.*:TurnedReads.*:FileMovesAcross.AMoveBeside*:InPlaceJournal.*' \
  test_Hre5_Kwy='LogRing.*:LogRecord.*:LogFileTest.*:LogPage.*:PageRefresh.*:RepeatLog.*' \
  test_Hre7_Me='TypedValueText.LogBacklog'
TSAN_LAUNCH_TESTS := \
  test_Hrz5_Ki_launch='StopLaunch.*' \
  test_Hry5_Smz_launch='WindowScreens.*' \
  test_Hre5_Kwy_launch='LogGrowth.*' \
  test_Hrx2_Tz_launch='Screenshots.*' \
  test_Hra1_Mz_launch='RuntimeWindow.*'
tsan: test-deps
	cmake -S . -B $(TSAN_BUILD) $(if $(wildcard $(TSAN_BUILD)/CMakeCache.txt),,-G Ninja) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_TSAN=ON >/dev/null
	$(TSAN_RUN) cmake --build $(TSAN_BUILD) -j$(JOBS) \
	  --target $(foreach t,$(TSAN_TESTS) $(TSAN_LAUNCH_TESTS),$(firstword $(subst =, ,$(t))))
	@set -f; rm -rf $(TSAN_REPORTS); mkdir -p $(TSAN_REPORTS); failed=""; \
	for t in $(TSAN_TESTS) $(addprefix launch:,$(TSAN_LAUNCH_TESTS)); do \
	  options="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1 exitcode=66"; \
	  case $$t in launch:*) t=$${t#launch:}; options="$$options ignore_noninstrumented_modules=1";; esac; \
	  exe=$${t%%=*}; filter=$${t#*=}; echo "== $$exe $$filter"; \
	  passed=1; TSAN_OPTIONS="$$options log_path=$(TSAN_REPORTS)/$$exe" \
	    $(TSAN_RUN) $(TSAN_BUILD)/tests/$$exe --gtest_filter=$$filter --gtest_brief=1 || passed=0; \
	  reports=$$(find $(TSAN_REPORTS) -name "$$exe.*"); \
	  if [ -n "$$reports" ]; then cat $$reports; passed=0; fi; \
	  [ $$passed = 1 ] || failed="$$failed $$exe"; \
	done; \
	if [ -n "$$failed" ]; then echo "tsan: failed:$$failed"; exit 1; fi

# `make asan` builds everything with AddressSanitizer and UBSan
# (ORVANTA_SANITIZE) in ASAN_BUILD and runs every test through CTest as `make
# test` does, JOBS at once, each test in a process of its own (the launch
# tests, which start Xvfb on lavapipe, one at a time under their lock), with
# the leak checker on. Run one binary after another, the sanitized tests take
# hours; apart, each test's leaks are its own. Not part of `make test`. A
# report of either fails it, from a test or from a program it started: every
# process writes its reports under ASAN_BUILD/asan-reports (UBSan stops at its
# first). The quarantine is off, since it holds freed blocks by the size
# asked; tools/lsan.supp names the blocks third-party libraries leave at
# exit, and the leak checker writes no file for the matches alone. ASAN_TESTS
# narrows the run (a CTest name pattern, as `ctest -R`).
ASAN_BUILD ?= build-asan
ASAN_REPORTS = $(abspath $(ASAN_BUILD))/asan-reports
ASAN_TESTS ?= .
asan: test-deps
	cmake -S . -B $(ASAN_BUILD) $(if $(wildcard $(ASAN_BUILD)/CMakeCache.txt),,-G Ninja) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	@rm -rf $(ASAN_REPORTS); mkdir -p $(ASAN_REPORTS); passed=1; \
	cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS="quarantine_size_mb=0:detect_leaks=1:log_path=$(ASAN_REPORTS)/asan" \
	  LSAN_OPTIONS="suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0" \
	  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$(ASAN_REPORTS)/ubsan" \
	  ctest --output-on-failure -j$(JOBS) -R '$(ASAN_TESTS)' || passed=0; \
	reports=$$(find $(ASAN_REPORTS) -type f); \
	if [ -n "$$reports" ]; then cat $$reports; passed=0; fi; \
	if [ $$passed = 0 ]; then echo "asan: failed"; exit 1; fi

clean:
	rm -rf $(BUILD)
