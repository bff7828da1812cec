# The GUI reaches the rest of the repository only through the core's interface
# (core/api) and the helpers both link (common/). Run as a test with
#   cmake -DROOT=<repository> -DSCAN_DIR=<folder> [-DCOMPILE_COMMANDS=<file>] -P IncludeBoundary.cmake
# it fails, naming each place, when
# - a compile command of the GUI library (ambrel_gui) has an include root in
#   the repository other than app/, core/api/ and common/ (build-tree folders,
#   such as the generated export header's and the Qt generators', are the
#   build's own and pass);
# - a quoted include of a file below SCAN_DIR is found, as the compiler looks
#   for it (the file's own folder, then app/, core/api/, common/), somewhere
#   else, or is not found at all and is no generated header;
# - an angle-bracket include names a folder of the repository or climbs out
#   with "..";
# - a file of the base (app/gateway/) includes a page or the shell: within
#   app/ it reaches only app/gateway/ and the shared widgets (app/widgets/).
cmake_minimum_required(VERSION 3.25)

foreach(required ROOT SCAN_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "IncludeBoundary.cmake: -D${required}=... is missing")
  endif()
endforeach()
file(REAL_PATH ${ROOT} ROOT)
file(REAL_PATH ${SCAN_DIR} SCAN_DIR)
set(allowed_roots ${ROOT}/app ${ROOT}/core/api ${ROOT}/common)
set(faults)

# Whether path (absolute, links resolved) lies in one of the allowed folders.
function(_inside_allowed path out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(allowed IN LISTS allowed_roots)
    string(FIND "${path}/" "${allowed}/" at)
    if(at EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# ---- The include roots of the GUI library's compile commands ---------------
if(DEFINED COMPILE_COMMANDS)
  if(NOT EXISTS ${COMPILE_COMMANDS})
    list(APPEND faults "no compile commands at ${COMPILE_COMMANDS}")
  else()
    # CMake writes each command on a line of its own.
    file(STRINGS ${COMPILE_COMMANDS} commands REGEX "\"command\": .* -o app/CMakeFiles/ambrel_gui\\.dir/")
    list(LENGTH commands command_count)
    if(command_count EQUAL 0)
      list(APPEND faults "no compile command of ambrel_gui in ${COMPILE_COMMANDS}")
    endif()
    set(roots)
    foreach(command IN LISTS commands)
      string(REGEX MATCHALL "(-I|-isystem |-iquote )[^ \"]+" flags "${command}")
      foreach(flag IN LISTS flags)
        string(REGEX REPLACE "^(-I|-isystem |-iquote )" "" root "${flag}")
        list(APPEND roots ${root})
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES roots)
    get_filename_component(build_dir ${COMPILE_COMMANDS} DIRECTORY)
    file(REAL_PATH ${build_dir} build_dir)
    foreach(root IN LISTS roots)
      file(REAL_PATH ${root} resolved)
      string(FIND "${resolved}/" "${build_dir}/" in_build)
      string(FIND "${resolved}/" "${ROOT}/" in_repository)
      # The build's own folders and the system's pass.
      if(in_repository EQUAL 0 AND NOT in_build EQUAL 0)
        _inside_allowed(${resolved} ok)
        if(NOT ok)
          list(APPEND faults "ambrel_gui compiles with the include root ${root}")
        endif()
      endif()
    endforeach()
    # A build-tree root may hold links into the repository (common/'s does):
    # what they lead to must be allowed as well.
    foreach(root IN LISTS roots)
      if(NOT IS_DIRECTORY ${root})
        continue()
      endif()
      file(GLOB entries LIST_DIRECTORIES true ${root}/*)
      foreach(entry IN LISTS entries)
        if(IS_SYMLINK ${entry})
          file(REAL_PATH ${entry} target)
          string(FIND "${target}/" "${ROOT}/" in_repository)
          _inside_allowed(${target} ok)
          if(in_repository EQUAL 0 AND NOT ok)
            list(APPEND faults "ambrel_gui's include root ${root} leads to ${target}")
          endif()
        endif()
      endforeach()
    endforeach()
  endif()
endif()

# ---- Every include of every file below SCAN_DIR ------------------------------
file(GLOB_RECURSE sources LIST_DIRECTORIES false ${SCAN_DIR}/*.h ${SCAN_DIR}/*.cpp)
file(GLOB repository_folders LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
set(folder_names)
foreach(folder IN LISTS repository_folders)
  if(IS_DIRECTORY ${ROOT}/${folder} AND NOT folder MATCHES "^\\.")
    list(APPEND folder_names ${folder})
  endif()
endforeach()
list(JOIN folder_names "|" folder_alternatives)

foreach(source IN LISTS sources)
  file(RELATIVE_PATH shown ${ROOT} ${source})
  get_filename_component(own_folder ${source} DIRECTORY)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name ${CMAKE_MATCH_1})
      set(found)
      # common/'s headers are found as "common/X.h" only.
      foreach(folder ${own_folder} ${ROOT}/app ${ROOT}/core/api ${ROOT})
        if(folder STREQUAL ROOT AND NOT name MATCHES "^common/")
          continue()
        endif()
        set(candidate ${folder}/${name})
        if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
          file(REAL_PATH ${candidate} found)
          break()
        endif()
      endforeach()
      if(NOT found)
        # Headers the build generates: Designer forms, moc output, the core's export macros.
        if(NOT name MATCHES "^ui_[A-Za-z0-9_]+\\.h$" AND NOT name MATCHES "\\.moc$" AND NOT name MATCHES "^moc_"
           AND NOT name STREQUAL "TarskClientExport.h")
          list(APPEND faults "${shown}: \"${name}\" is nowhere in app/, core/api/ or common/")
        endif()
        continue()
      endif()
      _inside_allowed(${found} ok)
      file(RELATIVE_PATH where ${ROOT} ${found})
      if(NOT ok)
        list(APPEND faults "${shown}: \"${name}\" includes ${where}")
      elseif(shown MATCHES "^app/gateway/" AND where MATCHES "^app/" AND NOT where MATCHES "^app/(gateway|widgets)/")
        list(APPEND faults "${shown}: the base includes ${where}, a page or the shell")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(name ${CMAKE_MATCH_1})
      if(name MATCHES "(^|/)\\.\\.(/|$)" OR (name MATCHES "^(${folder_alternatives})/" AND NOT name MATCHES "^common/"))
        list(APPEND faults "${shown}: <${name}> names a folder of the repository")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The GUI reaches past app/, core/api/ and common/:\n  ${text}")
endif()
list(LENGTH sources source_count)
message(STATUS "${source_count} files below ${SCAN_DIR} include only app/, core/api/ and common/")
