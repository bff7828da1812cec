# Build settings shared by every target of the project.

# The build tree is a runnable program directory: executables and libraries side
# by side in bin/, each finding its neighbours through an rpath of $ORIGIN.
set(AMBREL_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${AMBREL_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${AMBREL_BIN_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH "$ORIGIN")
set(CMAKE_INSTALL_RPATH "$ORIGIN")
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)

# Libraries export only what their export macro marks.
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-Wall -Wextra)

if(AMBREL_SANITIZE OR AMBREL_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The run time's defaults go into every program made after this, and only
  # into programs: the run time reads them from the executable.
  add_library(ambrel_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp)
  link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:ambrel_sanitizer_defaults>")
endif()
if(AMBREL_SANITIZE)
  # The sanitised tree is there to run the tests: -O1, the level the
  # sanitizers are made for, and line tables only (-g1, all that a report's
  # file and line need) compile a fifth faster than -O2 -g and halve the
  # objects the test programs link.
  add_compile_options(-O1 -g1)
  # Sources are compiled several to a unit: the templates of Qt, GoogleTest
  # and the standard library are then instantiated, instrumented and
  # optimised once per unit instead of once per file, which cuts the build by
  # more than half. The other trees compile file by file, so that every file
  # still stands on its own.
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# lld links the large instrumented test programs in a fraction of the time of
# the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld AMBREL_HAVE_LLD)
if(AMBREL_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# ambrel_export_header(<target> <PREFIX> <header name>)
# Writes <header name> into the target's build include folder with
# <PREFIX>_API (visibility, extern "C") and <PREFIX>_CALL (calling convention).
function(ambrel_export_header target prefix header)
  set(EXPORT_PREFIX ${prefix})
  set(EXPORT_BUILDING_MACRO ${prefix}_BUILDING)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/export)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/ExportMacros.h.in ${out_dir}/${header} @ONLY)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${out_dir}>)
  target_compile_definitions(${target} PRIVATE ${prefix}_BUILDING)
endfunction()

# Adds every direct subfolder of the current source folder that has a
# CMakeLists.txt, in name order, so that each subsystem brings its own.
function(ambrel_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A shared library must name every symbol it uses. clang leaves the sanitizer
# run time out of shared libraries (the executable brings it), so under clang
# with sanitizers the check would refuse every library and is skipped.
function(ambrel_link_no_undefined target)
  if(NOT (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (AMBREL_SANITIZE OR AMBREL_FUZZ)))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# ambrel_link_tinyxml2(<target> <PUBLIC|PRIVATE>)
# Links TinyXML-2, through its pkg-config file where there is one, so that every
# target that reads XML finds the library the same way.
function(ambrel_link_tinyxml2 target scope)
  if(NOT TARGET PkgConfig::AMBREL_TINYXML2)
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
      pkg_check_modules(AMBREL_TINYXML2 QUIET IMPORTED_TARGET GLOBAL tinyxml2)
    endif()
  endif()
  if(TARGET PkgConfig::AMBREL_TINYXML2)
    target_link_libraries(${target} ${scope} PkgConfig::AMBREL_TINYXML2)
  else()
    find_library(AMBREL_TINYXML2_LIBRARY tinyxml2 REQUIRED)
    target_link_libraries(${target} ${scope} ${AMBREL_TINYXML2_LIBRARY})
  endif()
endfunction()
