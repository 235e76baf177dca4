# The two everyday commands: `make run` builds and starts the game, `make test` builds and runs
# the tests. `make package` builds the Debian package. Each first installs whatever Debian
# packages it needs that are missing.
.PHONY: run test package deps clean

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
