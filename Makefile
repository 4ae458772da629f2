# The two commands a newcomer needs: `make play` and `make check`.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: play check fuzz deps configure build clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Build everything (game, simulator, tools, data tree and tests).
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Install what is missing, build the game and its data, start it.
play: configure
	cmake --build $(BUILD) -j $(JOBS) --target frostline data
	cd $(BUILD) && ./frostline

# Install what is missing, build, run every test.
check: build
	cd $(BUILD) && ctest --output-on-failure -j 2 --timeout 900

# Build the readers' fuzz harnesses with clang and run each for FUZZ_SECONDS.
fuzz:
	scripts/install-deps --fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTLINE_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-fuzz
