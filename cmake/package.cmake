# The CMake package that find_package(Pixmora) reads, and the packages CPack makes of an
# installed build: a Debian package natively, a .zip of the Windows build.
include(CMakePackageConfigHelpers)

install(EXPORT PixmoraTargets NAMESPACE Pixmora:: DESTINATION ${PIXMORA_INSTALL_CMAKEDIR})
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/PixmoraConfig.cmake
  "include(\"\${CMAKE_CURRENT_LIST_DIR}/PixmoraTargets.cmake\")\n"
  "include(\"\${CMAKE_CURRENT_LIST_DIR}/pixmora_add_font.cmake\")\n")
# A tool of the build machine serves a firmware of any word size: no check of the size of a
# pointer (an AVR build has 2-byte pointers). pixmora_add_font checks where the converter runs.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/PixmoraConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/PixmoraConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/PixmoraConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/pixmora_add_font.cmake
  DESTINATION ${PIXMORA_INSTALL_CMAKEDIR})

set(CPACK_PACKAGE_NAME pixmora)
set(CPACK_PACKAGE_VENDOR "Pixmora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "8 x 8 character set bitmaps to C source and ROM images for firmware")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Pixmora developers <pixmora@localhost>")
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Converts a 2048 x 8, 1-bit bitmap of 256 character cells into C source for\n"
    "microcontroller firmware, with a CMake package whose pixmora_add_font()\n"
    "converts a font at build time.")
  # The libraries the program links, as dpkg-shlibdeps finds them: never typed here.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
