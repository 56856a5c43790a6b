# The everyday commands. Each installs, configures and builds whatever it needs first.
# PRESET is one of those in CMakePresets.json; its files go to build/<preset>/.
PRESET ?= release
BUILD := build/$(PRESET)
SOURCES = $(shell find $(wildcard src app tests bench fuzz) -name '*.cpp' -o -name '*.h')

.PHONY: build test run bench soak fuzz format check-format lint packages configure clean

build: configure
	cmake --build $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error --parallel 4

run: build
	$(BUILD)/darbi play $(if $(DISPLAY)$(WAYLAND_DISPLAY),,--headless --chapter 1)

bench: build
	$(BUILD)/darbi_bench

# The long runs, of which `make test` plays short forms: chapter 1 fifty times and 200 endless stages in one process,
# each of which has to leak nothing, and a few hundred spoilt copies of the sample's tables.
SOAK_ROUNDS ?= 50
SOAK_STAGES ?= 200
SOAK_VARIANTS ?= 300
SOAK_JOBS ?= 3
soak: build
	DARBI_SOAK_ROUNDS=$(SOAK_ROUNDS) DARBI_SOAK_STAGES=$(SOAK_STAGES) DARBI_SOAK_SUMMARY=1 \
	DARBI_BAD_CONTENT_VARIANTS=$(SOAK_VARIANTS) DARBI_BAD_CONTENT_JOBS=$(SOAK_JOBS) \
	$(BUILD)/darbi_game_tests --gtest_brief=1 --gtest_filter='Soak.*:BadContent.Spoilt*'

# The fuzz preset builds the whole project with clang as well, so a warning there fails this too.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4
fuzz: packages
	@test -f build/fuzz/build.ninja || cmake --preset fuzz
	cmake --build build/fuzz
	scripts/fuzz build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

format: packages
	@clang-format-16 -i $(SOURCES)

check-format: packages
	@clang-format-16 --dry-run --Werror $(SOURCES)

lint: packages
	cmake --preset lint
	run-clang-tidy-16 -quiet -p build/lint '^$(CURDIR)/(src|app)/'

packages:
	@scripts/install-packages

configure: packages
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)

clean:
	rm -rf build
