# FreeType, the rasterizer of outline fonts, built from Debian's own source package of the
# version the archive offers, as one static library with one configuration in every build
# (native, Windows and the page), so that all of them render the same pixels.
#
# At configure time apt fetches the source package through a source list and state of its own
# in the build folder (apt checks the archive's signature and the files' hashes; nothing of the
# system's apt state is changed), dpkg-source unpacks it with Debian's patches, and the
# configuration headers are made from FreeType's own: only the TrueType and CFF drivers over
# sfnt, their hinters, and the two renderers; no zlib, bzip2, PNG, brotli or HarfBuzz, no
# resource-fork fonts, no SVG, and no FREETYPE_PROPERTIES from the environment. The fetched
# package stays in the build folder, so a new configure fetches nothing.
#
# Gives the target pixmora_freetype and PIXMORA_FREETYPE_LICENSE, FreeType's licence (FTL).

# A folder where another build folder keeps the package it fetched (the page's build is given
# its parent's); empty: fetch into this build folder.
set(PIXMORA_FREETYPE_DOWNLOADS "" CACHE PATH
    "Debian's freetype source package as another build of Pixmora fetched it")
set(pixmora_ft_dir ${CMAKE_BINARY_DIR}/freetype)
set(pixmora_ft_downloads ${pixmora_ft_dir}/download)
if(PIXMORA_FREETYPE_DOWNLOADS)
  set(pixmora_ft_downloads ${PIXMORA_FREETYPE_DOWNLOADS})
endif()

function(pixmora_freetype_run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "FreeType: ${what} failed (${result}):\n${out}\n${err}")
  endif()
endfunction()

file(GLOB pixmora_ft_dsc ${pixmora_ft_downloads}/freetype_*.dsc)
if(NOT pixmora_ft_dsc)
  foreach(tool apt-get dpkg-source)
    find_program(pixmora_ft_${tool} ${tool} NO_CMAKE_FIND_ROOT_PATH)
    if(NOT pixmora_ft_${tool})
      message(FATAL_ERROR "FreeType: ${tool} not found (tools/setup.sh installs dpkg-dev)")
    endif()
  endforeach()
  message(STATUS "FreeType: fetching Debian's source package with apt")
  set(apt ${pixmora_ft_dir}/apt)
  file(REMOVE_RECURSE ${apt})
  file(MAKE_DIRECTORY ${apt}/lists/partial ${apt}/cache/archives/partial ${apt}/empty
       ${pixmora_ft_downloads})
  set(keyring /usr/share/keyrings/debian-archive-keyring.gpg)
  set(archive "deb-src [signed-by=${keyring}] http://deb.debian.org")
  file(WRITE ${apt}/sources.list
    "${archive}/debian bookworm main\n"
    "${archive}/debian bookworm-updates main\n"
    "${archive}/debian-security bookworm-security main\n")
  # The system's settings (a proxy, say) are read, then everything that would point apt at the
  # system's own lists, caches and sources is set to this folder, and the hooks that would
  # refresh other caches of the system after an update are dropped.
  set(main_config "")
  if(EXISTS /etc/apt/apt.conf)
    set(main_config "#include \"/etc/apt/apt.conf\";\n")
  endif()
  file(WRITE ${apt}/apt.conf
    "#include \"/etc/apt/apt.conf.d/\";\n"
    "${main_config}"
    "#clear APT::Update;\n"
    "#clear DPkg::Pre-Invoke;\n"
    "#clear DPkg::Post-Invoke;\n"
    "Dir::Etc::Parts \"${apt}/empty\";\n"
    "Dir::Etc::Main \"/dev/null\";\n"
    "Dir::Etc::SourceList \"${apt}/sources.list\";\n"
    "Dir::Etc::SourceParts \"${apt}/empty\";\n"
    "Dir::State::Lists \"${apt}/lists\";\n"
    "Dir::Cache \"${apt}/cache\";\n"
    "Dir::Cache::pkgcache \"\";\n"
    "Dir::Cache::srcpkgcache \"\";\n"
    "APT::Sandbox::User \"root\";\n")
  set(apt_get ${CMAKE_COMMAND} -E env APT_CONFIG=${apt}/apt.conf ${pixmora_ft_apt-get} -q)
  pixmora_freetype_run("apt-get update" ${apt_get} update)
  pixmora_freetype_run("apt-get source freetype" ${CMAKE_COMMAND} -E chdir ${pixmora_ft_downloads}
                       ${apt_get} source --download-only freetype)
  # The lists are only needed to find the package.
  file(REMOVE_RECURSE ${apt})
  file(GLOB pixmora_ft_dsc ${pixmora_ft_downloads}/freetype_*.dsc)
  if(NOT pixmora_ft_dsc)
    message(FATAL_ERROR "FreeType: apt fetched no freetype_*.dsc into ${pixmora_ft_downloads}")
  endif()
endif()
list(GET pixmora_ft_dsc -1 pixmora_ft_dsc)
get_filename_component(pixmora_ft_package ${pixmora_ft_dsc} NAME)
string(REGEX REPLACE "^freetype_(.*)\\.dsc$" "\\1" PIXMORA_FREETYPE_VERSION "${pixmora_ft_package}")

# Unpacked, with Debian's patches applied, once for each package.
# dpkg-source leaves the original tarballs beside the folder it unpacks into.
set(pixmora_ft_source ${pixmora_ft_dir}/unpacked/freetype)
set(pixmora_ft_stamp ${pixmora_ft_dir}/unpacked.stamp)
set(pixmora_ft_unpacked "")
if(EXISTS ${pixmora_ft_stamp})
  file(READ ${pixmora_ft_stamp} pixmora_ft_unpacked)
endif()
if(NOT pixmora_ft_unpacked STREQUAL pixmora_ft_package OR NOT EXISTS ${pixmora_ft_source})
  find_program(pixmora_ft_dpkg-source dpkg-source NO_CMAKE_FIND_ROOT_PATH)
  if(NOT pixmora_ft_dpkg-source)
    message(FATAL_ERROR "FreeType: dpkg-source not found (tools/setup.sh installs dpkg-dev)")
  endif()
  message(STATUS "FreeType: unpacking ${pixmora_ft_package}")
  file(REMOVE_RECURSE ${pixmora_ft_dir}/unpacked)
  file(MAKE_DIRECTORY ${pixmora_ft_dir}/unpacked)
  pixmora_freetype_run("dpkg-source -x ${pixmora_ft_package}"
                       ${pixmora_ft_dpkg-source} -x ${pixmora_ft_dsc} ${pixmora_ft_source})
  file(GLOB copies ${pixmora_ft_dir}/unpacked/*.tar.*)
  file(REMOVE ${copies})
  file(WRITE ${pixmora_ft_stamp} "${pixmora_ft_package}")
endif()
message(STATUS "FreeType: Debian's ${PIXMORA_FREETYPE_VERSION}")

# The configuration: FreeType's ftoption.h with what this build leaves out turned off, each
# change checked so that a new version whose file reads otherwise stops here, and a module list
# of the drivers, helpers and renderers built. Both come first on the include path, where
# FreeType's own headers look for them.
set(pixmora_ft_config ${pixmora_ft_dir}/config)
file(READ ${pixmora_ft_source}/include/freetype/config/ftoption.h pixmora_ft_ftoption)
foreach(option
    FT_CONFIG_OPTION_ENVIRONMENT_PROPERTIES
    FT_CONFIG_OPTION_USE_LZW
    FT_CONFIG_OPTION_USE_ZLIB
    FT_CONFIG_OPTION_MAC_FONTS
    FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK
    FT_CONFIG_OPTION_SVG)
  string(REGEX MATCH "\n#define ${option}\n" found "${pixmora_ft_ftoption}")
  if(NOT found)
    message(FATAL_ERROR "FreeType: ftoption.h of ${PIXMORA_FREETYPE_VERSION} does not define "
                        "${option} as this build expects")
  endif()
  string(REPLACE "\n#define ${option}\n" "\n/* #define ${option} (off in Pixmora) */\n"
         pixmora_ft_ftoption "${pixmora_ft_ftoption}")
endforeach()
foreach(option
    FT_CONFIG_OPTION_USE_BZIP2
    FT_CONFIG_OPTION_USE_PNG
    FT_CONFIG_OPTION_USE_HARFBUZZ
    FT_CONFIG_OPTION_USE_BROTLI)
  if(NOT pixmora_ft_ftoption MATCHES "\n/\\* #define ${option} \\*/\n")
    message(FATAL_ERROR "FreeType: ftoption.h of ${PIXMORA_FREETYPE_VERSION} turns ${option} "
                        "on, which this build leaves out")
  endif()
endforeach()
string(CONCAT pixmora_ft_ftmodule
  "/* The modules of Pixmora's FreeType: TrueType and CFF outlines, monochrome and grey. */\n"
  "FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )\n"
  "FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )\n"
  "FT_USE_MODULE( FT_Module_Class, psaux_module_class )\n"
  "FT_USE_MODULE( FT_Module_Class, psnames_module_class )\n"
  "FT_USE_MODULE( FT_Module_Class, pshinter_module_class )\n"
  "FT_USE_MODULE( FT_Module_Class, sfnt_module_class )\n"
  "FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )\n"
  "FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )\n")
# Written through a copy that replaces them only when they change, so that a new configure
# rebuilds nothing.
foreach(header ftoption ftmodule)
  set(written ${pixmora_ft_dir}/${header}.h.new)
  file(WRITE ${written} "${pixmora_ft_${header}}")
  configure_file(${written} ${pixmora_ft_config}/freetype/config/${header}.h COPYONLY)
endforeach()

set(src ${pixmora_ft_source}/src)
add_library(pixmora_freetype STATIC
  ${src}/base/ftsystem.c ${src}/base/ftinit.c ${src}/base/ftdebug.c ${src}/base/ftbase.c
  ${src}/base/ftbitmap.c ${src}/base/ftmm.c
  ${src}/truetype/truetype.c ${src}/cff/cff.c ${src}/sfnt/sfnt.c
  ${src}/psaux/psaux.c ${src}/psnames/psnames.c ${src}/pshinter/pshinter.c
  ${src}/smooth/smooth.c ${src}/raster/raster.c)
# A system include: FreeType's headers are not the project's code, nor are its warnings.
target_include_directories(pixmora_freetype SYSTEM BEFORE PUBLIC ${pixmora_ft_config}
                           ${pixmora_ft_source}/include)
target_compile_definitions(pixmora_freetype PRIVATE FT2_BUILD_LIBRARY)
set_target_properties(pixmora_freetype PROPERTIES C_VISIBILITY_PRESET hidden)
if(CMAKE_C_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(pixmora_freetype PRIVATE -w)
endif()

set(PIXMORA_FREETYPE_LICENSE ${pixmora_ft_source}/docs/FTL.TXT)
