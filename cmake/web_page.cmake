# The page (index.html, pixmora.css, pixmora.js, and FTL.TXT, FreeType's licence), built by a WebAssembly build of these same
# sources with Debian's emscripten (the `web` preset's settings) inside this build folder, so
# that every native or Windows build installs and packages it. Without emscripten the rest
# builds as before and the page is left out.
set(PIXMORA_EMSCRIPTEN_TOOLCHAIN /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    CACHE FILEPATH "Emscripten's CMake toolchain file, for the page")
option(PIXMORA_PAGE "Build and install the page (needs emscripten)" ${PROJECT_IS_TOP_LEVEL})
set(pixmora_emscripten_cache /usr/share/emscripten/cache)
if(PIXMORA_PAGE AND NOT EXISTS ${PIXMORA_EMSCRIPTEN_TOOLCHAIN})
  message(STATUS "Pixmora: emscripten not found, the page is left out (tools/setup.sh "
                 "installs it)")
elseif(PIXMORA_PAGE)
  # Emscripten's cache over the libraries Debian's package built, kept frozen: nothing is built
  # into it and no port is ever downloaded (as tools/web.sh does for its own build).
  set(pixmora_page_dir ${CMAKE_BINARY_DIR}/page)
  set(pixmora_em_cache ${pixmora_page_dir}/em-cache)
  file(MAKE_DIRECTORY ${pixmora_em_cache})
  if(NOT EXISTS ${pixmora_em_cache}/sysroot)
    file(CREATE_LINK ${pixmora_emscripten_cache}/sysroot ${pixmora_em_cache}/sysroot SYMBOLIC)
  endif()
  file(COPY ${pixmora_emscripten_cache}/sysroot_install.stamp DESTINATION ${pixmora_em_cache})
  set(pixmora_em_env ${CMAKE_COMMAND} -E env EM_CACHE=${pixmora_em_cache}
      NODE_PATH=/usr/share/nodejs)
  include(ExternalProject)
  ExternalProject_Add(pixmora_page
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${pixmora_page_dir}/build
    CONFIGURE_COMMAND ${pixmora_em_env} ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}
      -B ${pixmora_page_dir}/build -DCMAKE_TOOLCHAIN_FILE=${PIXMORA_EMSCRIPTEN_TOOLCHAIN}
      -DCMAKE_BUILD_TYPE=Release -DPIXMORA_TESTS=OFF
      -DPIXMORA_FREETYPE_DOWNLOADS=${pixmora_ft_downloads}
    BUILD_COMMAND ${pixmora_em_env} ${CMAKE_COMMAND} --build ${pixmora_page_dir}/build --parallel 6
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
  set(PIXMORA_PAGE_SITE ${pixmora_page_dir}/build/site)
  if(WIN32)
    set(pixmora_page_destination web)
  else()
    set(pixmora_page_destination ${CMAKE_INSTALL_DATADIR}/pixmora/web)
  endif()
  install(FILES ${PIXMORA_PAGE_SITE}/index.html ${PIXMORA_PAGE_SITE}/pixmora.css
                ${PIXMORA_PAGE_SITE}/pixmora.js ${PIXMORA_PAGE_SITE}/FTL.TXT
          DESTINATION ${pixmora_page_destination})
endif()
