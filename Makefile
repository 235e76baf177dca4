# The two everyday commands: `make run` builds and starts the game, `make test` builds and runs
# the tests. Both first install whatever Debian packages are missing.
.PHONY: run test deps clean

deps:
	@bash tools/install-deps.sh

run: deps
	cmake --preset release
	cmake --build --preset release
	build/release/tessel

test: deps
	cmake --preset ci
	cmake --build --preset ci
	ctest --preset ci

clean:
	rm -rf build
