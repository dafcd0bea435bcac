# Commandes du projet. `make run` lance l'application, `make test` lance tous les tests ;
# chacune installe d'abord ce qui lui manque (scripts/installer-dependances.sh) : l'exécution
# seule pour `make run`, les outils de test pour `make test`, ceux des mesures pour `make bench`.
SHELL := /bin/bash
JOBS ?= 2
EMSDK_NODE_PATH := /usr/share/nodejs

# Avertissements en erreurs dans les constructions de test ; `make run` les montre seulement.
WERROR ?= OFF
test test-natif test-e2e test-windows asan windows: WERROR = ON
# build/ ne porte ni les tests natifs (build-asan/) ni GoogleTest : `make run` n'en a pas besoin.
CONFIGURER_NATIF = cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	-DNATAVIA_WERROR=$(WERROR) >/dev/null

.PHONY: all dependances dependances-tests dependances-mesures wasm ui natif asan windows test test-natif test-e2e test-windows run bench clean format verifier-format lint

all: natif

dependances:
	@bash scripts/installer-dependances.sh execution

dependances-tests:
	@bash scripts/installer-dependances.sh tests

dependances-mesures:
	@bash scripts/installer-dependances.sh mesures

# Le noyau compilé en WebAssembly (core.js + core.wasm). Les en-têtes JSON ne sont recopiés
# que s'ils ont changé : sinon tout le noyau serait recompilé à chaque fois.
wasm: dependances
	@mkdir -p build-wasm/json-include
	@cp -ru /usr/include/nlohmann build-wasm/json-include/
	@NODE_PATH=$(EMSDK_NODE_PATH) emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release \
		-DNATAVIA_JSON_INCLUDE=$(CURDIR)/build-wasm/json-include -DNATAVIA_WERROR=$(WERROR) >/dev/null
	@NODE_PATH=$(EMSDK_NODE_PATH) cmake --build build-wasm -j$(JOBS)

# Les assets de l'interface (page, script, styles, noyau, icônes) dans ui/dist.
ui: wasm
	@node scripts/construire-ui.mjs

natif: ui
	@$(CONFIGURER_NATIF)
	@cmake --build build -j$(JOBS) --target natavia

# Les tests natifs se construisent sans l'interface (assets vides si ui/dist manque).
asan: dependances-tests
	@[ -f build-asan/CMakeCache.txt ] || cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DNATAVIA_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j$(JOBS)

# natavia.exe pour Windows x86_64, ses deux DLL et natavia-2.1.0-setup.exe dans build-windows/.
# L'outil qui embarque les assets tourne ici : il vient de la construction Linux (build/).
windows: dependances-tests ui
	@$(CONFIGURER_NATIF)
	@cmake --build build -j$(JOBS) --target natavia_embarquer
	@[ -f build-windows/CMakeCache.txt ] || cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
		-DNATAVIA_EMBARQUER=$(CURDIR)/build/host/natavia_embarquer >/dev/null
	@cmake --build build-windows -j$(JOBS)

# Sous Wine : tests natifs construits pour Windows, natavia.exe, sa fenêtre et son installateur.
test-windows: windows
	@bash tests/windows/lancer.sh build-windows

test-natif: asan
	@cd build-asan && ctest --output-on-failure -j$(JOBS)

test-e2e: dependances-tests natif
	@NATAVIA_BINAIRE=$(CURDIR)/build/natavia node scripts/tests-navigateur.mjs

# clang-format figé par package-lock.json : le même rendu sur toutes les machines.
CLANG_FORMAT := node_modules/clang-format/bin/linux_x64/clang-format
SOURCES_CPP = $(shell git ls-files '*.cpp' '*.h')

format: dependances
	@$(CLANG_FORMAT) -i $(SOURCES_CPP)

verifier-format: dependances
	@$(CLANG_FORMAT) --dry-run -Werror $(SOURCES_CPP)

# ESLint figé par package-lock.json, sur tout le JavaScript (eslint.config.js).
lint: dependances
	@node_modules/.bin/eslint .

# Les tests natifs de l'hôte lient leurs propres assets (tests/host/assets_essai) : ils ne
# dépendent pas de l'interface. Puis la construction Windows et ses tests sous Wine.
test: verifier-format lint ui test-natif test-e2e test-windows

run: natif
	@./build/natavia

# build/ est reconfiguré après l'installation de Google Benchmark : ses mesures y apparaissent.
bench: dependances-mesures natif
	@$(CONFIGURER_NATIF)
	@bash bench/lancer.sh

clean:
	rm -rf build build-asan build-wasm build-windows ui/dist
