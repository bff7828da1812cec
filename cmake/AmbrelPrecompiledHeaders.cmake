# Precompiled headers shared between targets. A set of headers is compiled
# once per kind of target (executable or library) in a small donor target, and
# every target of that kind that asks for the set reuses the donor's header.
# GCC takes a precompiled header only when the flags that shape code agree with
# the ones it was made with (position independence above all; optimisation and
# sanitizers are the same across one build tree), which the kind settles: an
# executable is compiled -fPIE, a library -fPIC, and Qt asks -fPIC of both;
# a target's own compile options are the donor's too.
#
#   ambrel_precompile_headers(<target> <set>)
# for a target of C++ sources only (the donors compile no C header).
#
# Sets:
#   gtest              GoogleTest and the standard headers tests use most
#   qt_core            the Qt Core classes the core and the stand-ins use most
#   qt_core_gtest      both of the above
#   qt_widgets         qt_core with Qt Gui and Qt Widgets, for the GUI program
#   qt_widgets_gtest   qt_widgets with GoogleTest, for the GUI's tests

set(_ambrel_pch_std_headers <algorithm> <atomic> <chrono> <cstdint> <cstring> <functional>
    <map> <memory> <mutex> <string> <thread> <vector>)
set(_ambrel_pch_gtest_headers <gtest/gtest.h>)
set(_ambrel_pch_qt_core_headers <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QList>
    <QMap> <QMutex> <QMutexLocker> <QObject> <QString> <QStringList> <QTemporaryDir> <QThread>
    <QWaitCondition>)
set(_ambrel_pch_qt_widgets_headers <QtWidgets>)

# The headers and the libraries that make them found, for each set.
function(_ambrel_pch_set set headers_var links_var)
  set(std ${_ambrel_pch_std_headers})
  if(set STREQUAL "gtest")
    set(headers ${std} ${_ambrel_pch_gtest_headers})
    set(links GTest::gtest)
  elseif(set STREQUAL "qt_core")
    set(headers ${std} ${_ambrel_pch_qt_core_headers})
    set(links Qt6::Core)
  elseif(set STREQUAL "qt_core_gtest")
    set(headers ${std} ${_ambrel_pch_qt_core_headers} ${_ambrel_pch_gtest_headers})
    set(links Qt6::Core GTest::gtest)
  elseif(set STREQUAL "qt_widgets")
    set(headers ${std} ${_ambrel_pch_qt_core_headers} ${_ambrel_pch_qt_widgets_headers})
    set(links Qt6::Widgets)
  elseif(set STREQUAL "qt_widgets_gtest")
    set(headers ${std} ${_ambrel_pch_qt_core_headers} ${_ambrel_pch_qt_widgets_headers}
        ${_ambrel_pch_gtest_headers})
    set(links Qt6::Widgets GTest::gtest)
  else()
    message(FATAL_ERROR "ambrel_precompile_headers: no header set '${set}'")
  endif()
  set(${headers_var} ${headers} PARENT_SCOPE)
  set(${links_var} ${links} PARENT_SCOPE)
endfunction()

# Finds the packages of the set's libraries where the caller has not.
macro(_ambrel_pch_find_packages links)
  foreach(_link ${links})
    if(NOT TARGET ${_link})
      if(_link MATCHES "^Qt6::(.+)$")
        find_package(Qt6 REQUIRED COMPONENTS ${CMAKE_MATCH_1})
      elseif(_link MATCHES "^GTest::")
        find_package(GTest REQUIRED)
      endif()
    endif()
  endforeach()
endmacro()

function(ambrel_precompile_headers target set)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(kind exe)
  else()
    set(kind lib)
  endif()
  # Targets with options of their own (an optimisation level, say) get a
  # donor compiled with the same options.
  get_target_property(options ${target} COMPILE_OPTIONS)
  if(NOT options)
    set(options)
  endif()
  string(MD5 options_key "${options}")
  string(SUBSTRING ${options_key} 0 8 options_key)
  set(donor ambrel_pch_${set}_${kind}_${options_key})
  if(NOT TARGET ${donor})
    _ambrel_pch_set(${set} headers links)
    _ambrel_pch_find_packages("${links}")
    set(source ${PROJECT_BINARY_DIR}/pch/${donor}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled header of the set ${set}.\n")
    add_library(${donor} OBJECT ${source})
    target_link_libraries(${donor} PRIVATE ${links})
    set_target_properties(${donor} PROPERTIES COMPILE_OPTIONS "${options}")
    target_precompile_headers(${donor} PRIVATE ${headers})
    if(kind STREQUAL "exe")
      # Compiled as the executables that reuse it are.
      set_target_properties(${donor} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${donor} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()
