# Settings every target of the project shares. All libraries, tests and executables link
# cw_common, so the one precompiled header (cw_pch) is valid for each of them.

add_library(cw_common INTERFACE)
target_link_libraries(cw_common INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::PrintSupport Qt6::Svg Qt6::Concurrent)
target_compile_options(cw_common INTERFACE -Wall -Wextra -Winvalid-pch)
target_compile_definitions(cw_common INTERFACE
  SQLITE_HAS_CODEC
  CW_VERSION="${PROJECT_VERSION}"
  QT_DISABLE_DEPRECATED_UP_TO=0x050F00)
target_include_directories(cw_common INTERFACE ${PROJECT_SOURCE_DIR}/src)

if(CW_SANITIZE)
  # Line tables only: sanitizer traces keep their file and line, while the test tree and its
  # links stay a fraction of the size full debug information gives them. -Og halves the
  # instrumented code and its checks' data again (every test links most of the program).
  target_compile_options(cw_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined -g1 -Og)
  target_link_options(cw_common INTERFACE -fsanitize=address,undefined)
endif()

# The sanitizers' static data needs millions of relative relocations in each linked program
# (some 85 MB of every test), and every test links most of the code: packed, they take a few
# hundred kilobytes. Debug sections are written compressed for the same reason.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" CW_HAVE_PACKED_RELOCS)
if(CW_HAVE_PACKED_RELOCS)
  target_link_options(cw_common INTERFACE "-Wl,-z,pack-relative-relocs")
endif()
check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" CW_HAVE_COMPRESSED_DEBUG)
if(CW_HAVE_COMPRESSED_DEBUG)
  target_link_options(cw_common INTERFACE "-Wl,--compress-debug-sections=zlib")
endif()

# The shared precompiled header: one compilation reused by every target.
file(WRITE ${CMAKE_BINARY_DIR}/cw_pch_dummy.cpp "// precompiled header anchor\n")
add_library(cw_pch STATIC ${CMAKE_BINARY_DIR}/cw_pch_dummy.cpp)
target_link_libraries(cw_pch PUBLIC cw_common)
target_precompile_headers(cw_pch PUBLIC
  <QtCore/QtCore>
  <QtGui/QtGui>
  <QtWidgets/QtWidgets>
  <memory>
  <optional>
  <vector>
  <functional>
  <stdexcept>)

# With globbed sources, automoc does not notice a header that appears later: its depfile lists
# only what it scanned before. A generated header listing the sources, rewritten only when the
# list changes, is among what it scans, so a new file makes it run again.
function(cw_autogen_follows_sources target sources)
  string(REPLACE ";" "\n// " listing "${sources}")
  set(listfile ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.h)
  file(CONFIGURE OUTPUT ${listfile} CONTENT "// Sources of ${target}, for automoc.\n// ${listing}\n")
  target_sources(${target} PRIVATE ${listfile})
endfunction()

# cw_add_library(name [DEPS ...]): a static library from every source under the current folder.
function(cw_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC cw_common ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM cw_pch)
  cw_autogen_follows_sources(${name} "${sources}")
endfunction()
