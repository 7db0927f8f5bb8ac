# Two entry points on a fresh Debian 12 machine:
#   make run   installs what is missing, builds into build/ and starts the program
#   make test  the same set-up, then every test
BUILD    ?= build
JOBS     ?= $(shell nproc)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Everything the build, the program and the tests need from Debian.
PACKAGES := cmake make g++ pkg-config \
            qt6-base-dev qt6-multimedia-dev libqt6svg6-dev qt6-l10n-tools \
            libsqlcipher-dev fonts-noto-ui-core fonts-dejavu-core \
            xvfb xauth trayer xdotool x11-utils imagemagick desktop-file-utils

.PHONY: all deps configure build run test clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./velmora

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
