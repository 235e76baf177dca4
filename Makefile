# The two everyday commands: `make run` builds and starts the game, `make test` builds and runs
# the tests. `make package` builds the Debian package. Each first installs whatever Debian
# packages it needs that are missing.
.PHONY: run test package deps clean

JOBS ?= $(shell nproc)

deps:
	@bash tools/install-deps.sh

run: deps
	cmake --preset release
	cmake --build --preset release
	build/release/tessel

# The suite runs twice: as built for development, and under AddressSanitizer with
# UndefinedBehaviorSanitizer and leak detection, where any report fails the run.
test: deps
	cmake --preset ci
	cmake --build --preset ci
	ctest --preset ci -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $(JOBS)

package: deps
	@bash tools/install-deps.sh dpkg-dev lintian
	cmake --preset package
	cmake --build --preset package
	cd build/package && cpack
	tools/check-hardening.sh build/package/tessel build/package/compile_commands.json
	lintian --fail-on error build/package/tessel_*.deb
	@echo "Install it with: sudo apt-get install ./$$(ls build/package/tessel_*.deb)"

clean:
	rm -rf build
