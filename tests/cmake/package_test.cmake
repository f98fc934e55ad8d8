# The Debian package of the build: made by CPack, its contents and computed dependencies as
# dpkg-deb shows them, the program run from the package unpacked into a scratch root, and an
# install and a purge by dpkg into a scratch root with its own empty dpkg database. Never the
# machine's own system folders or dpkg database.
#
# -DBUILD_DIR=the Pixmora build -DCPACK=cpack -DDPKG_DEB=dpkg-deb -DDPKG=dpkg -DREADELF=readelf
# -DWORK=a scratch folder of the test's own
cmake_minimum_required(VERSION 3.25)
foreach(tool CPACK DPKG_DEB DPKG READELF)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} not found (${${tool}}); tools/setup.sh installs it")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

run("cpack" ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK}/cpack)
file(GLOB deb ${WORK}/cpack/*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} Debian packages: ${deb}")
endif()

# Contents: the program, its manual, the README, FreeType's licence, the CMake package and the
# page with FreeType's licence beside it, and nothing else.
run("dpkg-deb -c" ${DPKG_DEB} --contents ${deb})
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" files "${out}")
string(REGEX REPLACE "\n" "" files "${files}")
list(SORT files)
set(want
  ./usr/bin/pixmora-convert
  ./usr/lib/cmake/Pixmora/PixmoraConfig.cmake
  ./usr/lib/cmake/Pixmora/PixmoraConfigVersion.cmake
  ./usr/lib/cmake/Pixmora/PixmoraTargets-release.cmake
  ./usr/lib/cmake/Pixmora/PixmoraTargets.cmake
  ./usr/lib/cmake/Pixmora/pixmora_add_font.cmake
  ./usr/share/doc/pixmora/FTL.TXT
  ./usr/share/doc/pixmora/README.md
  ./usr/share/man/man1/pixmora-convert.1
  ./usr/share/pixmora/web/FTL.TXT
  ./usr/share/pixmora/web/index.html
  ./usr/share/pixmora/web/pixmora.css
  ./usr/share/pixmora/web/pixmora.js)
# The build type names one of the target files (PixmoraTargets-debug.cmake, ...).
list(TRANSFORM files REPLACE "PixmoraTargets-[a-z]+\\.cmake$" "PixmoraTargets-release.cmake")
if(NOT files STREQUAL want)
  string(REPLACE ";" "\n  " files "${files}")
  message(FATAL_ERROR "the package holds\n  ${files}")
endif()

run("dpkg-deb -f" ${DPKG_DEB} --field ${deb} Package Version Architecture Depends)
if(NOT out MATCHES "Package: pixmora\n" OR NOT out MATCHES "Version: 1\\.0\\.0\\.0\n"
   OR NOT out MATCHES "Architecture: [a-z0-9]+\n")
  message(FATAL_ERROR "the package's fields:\n${out}")
endif()
string(REGEX MATCH "Depends: ([^\n]*)" depends "${out}")
set(depends "${CMAKE_MATCH_1}")

# Unpacked into a scratch root, the program runs from there.
set(unpacked ${WORK}/unpacked)
run("dpkg-deb -x" ${DPKG_DEB} --extract ${deb} ${unpacked})
run("the unpacked pixmora-convert --version" ${unpacked}/usr/bin/pixmora-convert --version)
if(NOT out STREQUAL "pixmora-convert 1.0.0.0\n")
  message(FATAL_ERROR "the unpacked program says: ${out}")
endif()

# The dependencies are those of the libraries the program needs: each needed library's Debian
# package, with a version, in Depends.
run("readelf -d" ${READELF} --dynamic ${unpacked}/usr/bin/pixmora-convert)
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${out}")
set(package_of_libc.so.6 libc6)
set(package_of_ld-linux-x86-64.so.2 libc6)
set(package_of_libm.so.6 libc6)
set(package_of_libpthread.so.0 libc6)
set(package_of_libdl.so.2 libc6)
set(package_of_librt.so.1 libc6)
set(package_of_libstdc++.so.6 libstdc++6)
set(package_of_libgcc_s.so.1 libgcc-s1)
if(NOT needed)
  message(FATAL_ERROR "readelf shows no needed library: ${out}")
endif()
foreach(entry IN LISTS needed)
  string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" library "${entry}")
  set(package "${package_of_${library}}")
  if(NOT package)
    message(FATAL_ERROR "pixmora-convert needs ${library}, whose Debian package this test "
                        "does not know; Depends: ${depends}")
  endif()
  string(REPLACE "+" "\\+" package_pattern "${package}")
  if(NOT depends MATCHES "(^|, )${package_pattern} \\(>= [^)]+\\)")
    message(FATAL_ERROR "${library} needs ${package}, which Depends lacks: ${depends}")
  endif()
endforeach()

# Installed and purged by dpkg into a root of its own: an empty dpkg database, its own log. The
# scratch root has none of the libraries, so their dependencies cannot be met there.
set(root ${WORK}/root)
set(admin ${root}/var/lib/dpkg)
file(MAKE_DIRECTORY ${admin}/info ${admin}/updates ${admin}/triggers)
file(TOUCH ${admin}/status ${admin}/available)
set(dpkg ${DPKG} --root=${root} --admindir=${admin} --log=${WORK}/dpkg.log)
run("dpkg --install" ${dpkg} --force-depends --install ${deb})
foreach(file IN LISTS want)
  string(REPLACE "PixmoraTargets-release" "PixmoraTargets" file "${file}")
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "dpkg --install did not install ${file}")
  endif()
endforeach()
run("dpkg --status" ${dpkg} --status pixmora)
if(NOT out MATCHES "Status: install ok installed")
  message(FATAL_ERROR "after dpkg --install:\n${out}")
endif()
run("dpkg --purge" ${dpkg} --purge pixmora)
file(GLOB_RECURSE left LIST_DIRECTORIES false ${root}/usr/*)
if(left)
  message(FATAL_ERROR "dpkg --purge left ${left}")
endif()
execute_process(COMMAND ${dpkg} --status pixmora RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "dpkg still knows pixmora after --purge")
endif()
message(STATUS "Debian package: ${deb}; Depends: ${depends}")
