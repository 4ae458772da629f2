# The two commands a newcomer needs: `make play` and `make check`.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
DESTDIR ?=
DEB_BUILD ?= build-deb

.PHONY: play check web-check fuzz deps configure build install uninstall deb web clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)

# Build everything (game, simulator, tools, data tree and tests).
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Install what is missing, build the game and its data, start it.
play: configure
	cmake --build $(BUILD) -j $(JOBS) --target frostline data
	cd $(BUILD) && ./frostline

# Install what is missing, build, run every test but the browser tests.
check: build
	cd $(BUILD) && ctest --output-on-failure -j 2 --timeout 900 -LE web

# The browser tests: the web build in headless Chromium, beside the native simulator.
web-check: web configure
	scripts/install-web-test-deps
	cmake --build $(BUILD) -j $(JOBS) --target frostline-sim data
	cd $(BUILD) && ctest --output-on-failure --timeout 900 -L web

# Install the game, the level tool, the simulator and the data tree under PREFIX
# (default /usr/local), below DESTDIR when given. The list of installed files is
# build/install_manifest.txt, which `make uninstall` removes.
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target frostline frostline-sim frostline-maptool data icons
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

uninstall:
	xargs -d '\n' -a $(BUILD)/install_manifest.txt -I{} rm -f -- "$(DESTDIR){}"

# A Debian package (frostline_<version>_<arch>.deb here): the game in /usr/games,
# its data in /usr/share/games/frostline, the font from the system's package.
deb: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTLINE_TESTS=OFF $(DEB_CMAKE_ARGS) \
	      -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
	      -DFROSTLINE_DATA_FOLDER=share/games/frostline -DFROSTLINE_SYSTEM_FONT=ON
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB
	cp $(DEB_BUILD)/frostline_*.deb .

# Build the readers' fuzz harnesses with clang and run each for FUZZ_SECONDS.
fuzz:
	scripts/install-deps --fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTLINE_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

# The game for a browser: a static site in build-web/site/ (Emscripten, with its
# libraries built once from Debian's sources into build-web/deps/).
web: configure
	cmake --build $(BUILD) -j $(JOBS) --target data
	scripts/build-web $(BUILD)/dat build-web

clean:
	rm -rf $(BUILD) build-fuzz $(DEB_BUILD) build-web
