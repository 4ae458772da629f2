# The two commands a newcomer needs: `make play` and `make check`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play check deps configure build clean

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

clean:
	rm -rf $(BUILD)
