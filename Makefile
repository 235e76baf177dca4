# The two everyday commands: `make run` builds and starts the game, `make test` builds and runs
# the tests. `make package` builds the Debian package. Each first installs whatever Debian
# packages it needs that are missing, and only those (tools/install-deps.sh lists them).
.PHONY: run test clang lto package soak windows windows-test web web-serve clean

JOBS ?= $(shell nproc)

run:
	@bash tools/install-deps.sh run
	cmake --preset release
	cmake --build --preset release
	build/release/tessel

# The suite runs twice: as built for development, and under AddressSanitizer with
# UndefinedBehaviorSanitizer and leak detection, where any report fails the run.
test:
	@bash tools/install-deps.sh run test screenshot
	cmake --preset ci
	cmake --build --preset ci
	ctest --preset ci -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $(JOBS)

# The suite built with clang, with the same warnings as errors: what one compiler lets pass,
# the other may not.
clang:
	@bash tools/install-deps.sh run test screenshot clang
	cmake --preset clang
	cmake --build --preset clang
	ctest --preset clang -j $(JOBS)

# The suite built as distributions build packages: optimised, with link-time optimisation.
lto:
	@bash tools/install-deps.sh run test screenshot
	cmake --preset lto
	cmake --build --preset lto
	ctest --preset lto -j $(JOBS)

# Random play through the real main window for a long run: a million events from a fresh seed
# by default; TESSEL_RANDOM_EVENTS and TESSEL_RANDOM_SEED set them (the seed replays a run).
soak:
	@bash tools/install-deps.sh run test
	cmake --preset ci
	cmake --build --preset ci
	TESSEL_RANDOM_EVENTS=$${TESSEL_RANDOM_EVENTS:-1000000} \
	TESSEL_RANDOM_SEED=$${TESSEL_RANDOM_SEED:-$$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')} \
	    build/ci/tests/ui/tessel_ui_tests --gtest_filter='RandomPlay.*'

package:
	@bash tools/install-deps.sh run package
	cmake --preset package
	cmake --build --preset package
	cd build/package && cpack
	tools/check-hardening.sh build/package/tessel build/package/compile_commands.json
	lintian --fail-on error build/package/tessel_*.deb
	@echo "Install it with: sudo apt-get install ./$$(ls build/package/tessel_*.deb)"

# The game for 64-bit Windows, cross-built against a static Qt that tools/windows/qt.sh makes
# from Debian's source once, into a cache outside the tree: build/windows/tessel.exe, and what
# ships it, a zip and an installer (packaging/windows), beside it.
# The same commit gives the same bytes: its time stands for the build's (in the resources, the
# packed files).
windows: export SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
windows:
	@bash tools/install-deps.sh run windows
	qt=$$(bash tools/windows/qt.sh) && TESSEL_WINDOWS_QT=$$qt cmake --preset windows
	cmake --build --preset windows
	cd build/windows && cpack
	@ls -l build/windows/tessel.exe build/windows/tessel-*-win64.zip build/windows/tessel-*-win64.exe

# The suites built for Windows and run under Wine, in a Windows of their own in the build
# folder (build/windows-test/wine), whose Wine server is ended afterwards; and the real
# tessel.exe under Wine on X servers of its own, judged against the pictures of the Linux
# build's tessel-paint and its game, measured by the ci build's tessel-field-shot (which needs
# the test packages), played with tessel-solve, and its installer.
windows-test:
	@bash tools/install-deps.sh run test windows windows-test
	cmake --preset release
	cmake --build --preset release --target tessel tessel-paint tessel-solve
	cmake --preset ci
	cmake --build --preset ci --target tessel-field-shot
	qt=$$(bash tools/windows/qt.sh) && TESSEL_WINDOWS_QT=$$qt cmake --preset windows-test \
	    -DTESSEL_LINUX_TOOLS=$(CURDIR)/build/release/tools \
	    -DTESSEL_LINUX_FIELD_SHOT=$(CURDIR)/build/ci/tests/system/tessel-field-shot
	cmake --build --preset windows-test
	ctest --preset windows-test -j $(JOBS); status=$$?; \
	    bash tools/windows/wine.sh stop $(CURDIR)/build/windows-test/wine; exit $$status

# The game for the browser, compiled to WebAssembly against a static Qt that tools/web/qt.sh
# makes from Debian's source once, into a cache outside the tree: build/web is the page, ready
# for any static web server. A build folder made with another Qt goes: CMake reads a toolchain
# file only when it first makes the folder, and the Qt's is in its prefix.
web:
	@bash tools/install-deps.sh run web
	qt=$$(bash tools/web/qt.sh) && \
	    { grep -qsxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
	        build/web-build/CMakeCache.txt || rm -rf build/web-build; } && \
	    TESSEL_WEB_QT=$$qt cmake --preset web
	cmake --build --preset web
	@ls -l build/web

# The page on a web server of this machine's alone; the address is printed.
WEB_PORT ?= 8080
web-serve:
	@[ -f build/web/index.html ] || { echo "no page in build/web: make web first" >&2; exit 1; }
	python3 tools/web/serve.py build/web $(WEB_PORT)

clean:
	rm -rf build

# The page played in headless Chromium, then in Firefox ESR, and judged by its pixels against
# the desktop build's tessel-paint, tessel-solve and tessel-deal (tests/web/web_test.py); the
# page is made first where build/web has none. Debian's own Python: the WebSocket client the
# drivers use is its package.
.PHONY: web-test
web-test:
	@bash tools/install-deps.sh run web-test
	[ -f build/web/index.html ] || $(MAKE) web
	cmake --preset release
	cmake --build --preset release --target tessel-paint tessel-solve tessel-deal
	/usr/bin/python3 tests/web/web_test.py build/web build/release/tools; chromium=$$?; \
	    /usr/bin/python3 tests/web/web_test.py --browser firefox build/web build/release/tools && \
	    exit $$chromium
