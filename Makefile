# The two everyday commands: `make run` builds and starts the game, `make test` builds and runs
# the tests. Both first install whatever Debian packages are missing.
.PHONY: run test deps clean

deps:
	@bash tools/install-deps.sh

run: deps
	cmake --preset release
	cmake --build --preset release
	@if [ -x build/release/tessel ]; then build/release/tessel; \
	else echo "The game window is not built yet; try build/release/tools/tessel-deal 4 1."; fi

test: deps
	cmake --preset ci
	cmake --build --preset ci
	ctest --preset ci

clean:
	rm -rf build
