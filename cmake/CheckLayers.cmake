cmake_minimum_required(VERSION 3.25)
# Run by ctest as "layers.check" (see cmake/KalmoraLayers.cmake).
# LAYERS lines, in the order of KALMORA_LAYERS:
#   folder;target;stack;Qt modules it links;libraries it links;libraries it depends on;its sources
# (the lists joined by commas, libraries by folder, sources relative to
# SOURCE_DIR; a Qt module "=<name>" is a Qt library linked by its file name;
# without the sources field the check reads the folder's *.h and *.cpp).
# QT_INCLUDE_ROOT: the folder of Qt's module include folders (QtCore, …).
# ENGINE_QT: the Qt modules an engine may link and include, joined by commas.
# GENERIC_KIT: the window folder that knows no domain (ui); it may depend on
# the engines up to KIT_TOP_ENGINE (data) and none above. KIT_CEILINGS: the
# same for the other window folders of no subsystem, "folder:engine" joined
# by commas (ui/providers and select: the engines up to invoice).
#
# The order: an engine uses only engines listed before it. A window library
# uses only window libraries listed before it, and the engines of its
# subsystem (the engines in its top folder: stock/ for stock/forms/, report/
# and report/data/ for report/stock/forms/) and those listed before them. A
# window folder of no subsystem (ui/providers, select, app) is bounded by the
# last engine, or by its ceiling (GENERIC_KIT, KIT_CEILINGS) over everything
# it depends on. Tests and benchmarks are no libraries here: a library
# includes its own files and the headers of the libraries below it, nothing
# else of the tree (tests/, bench/, a program's folder such as stock/xls).
#
# An engine listed higher than it needs (above engines it does not depend
# on) is reported, not refused: its place raises the bound of the window
# folders of no subsystem.
file(STRINGS ${LAYERS} lines)

# Engine source files that may run an event loop: the blocking HTTP helper,
# whose loop runs in a thread of its own.
set(event_loop_allowed common/BlockingHttp.cpp)

# Qt's headers by module: a module is a Qt* folder of QT_INCLUDE_ROOT. The
# bare names (<QMessageBox>, <qwidget.h>) of the modules an engine may not
# include, unless an allowed module has the same name: qt_module_<name>.
string(REPLACE "," ";" engine_qt "${ENGINE_QT}")
set(allowed_qt "")
foreach(m IN LISTS engine_qt)
  list(APPEND allowed_qt Qt${m})
endforeach()
file(GLOB qt_dirs LIST_DIRECTORIES true RELATIVE ${QT_INCLUDE_ROOT} ${QT_INCLUDE_ROOT}/Qt*)
set(qt_modules "")
foreach(m IN LISTS qt_dirs)
  if(IS_DIRECTORY ${QT_INCLUDE_ROOT}/${m})
    list(APPEND qt_modules ${m})
  endif()
endforeach()
foreach(m IN LISTS allowed_qt)
  if(m IN_LIST qt_modules)
    file(GLOB names RELATIVE ${QT_INCLUDE_ROOT}/${m} ${QT_INCLUDE_ROOT}/${m}/*)
    foreach(n IN LISTS names)
      set(qt_allowed_${n} TRUE)
    endforeach()
  endif()
endforeach()
foreach(m IN LISTS qt_modules)
  if(NOT m IN_LIST allowed_qt)
    file(GLOB names RELATIVE ${QT_INCLUDE_ROOT}/${m} ${QT_INCLUDE_ROOT}/${m}/*)
    foreach(n IN LISTS names)
      if(NOT qt_allowed_${n} AND NOT DEFINED qt_module_${n})
        set(qt_module_${n} ${m})
      endif()
    endforeach()
  endif()
endforeach()

set(folders "")
set(index 0)
set(last_engine -1)
foreach(line IN LISTS lines)
  list(GET line 0 folder)
  list(GET line 1 target)
  list(GET line 2 stack)
  list(APPEND folders ${folder})
  set(index_${folder} ${index})
  set(stack_${folder} ${stack})
  set(target_${folder} ${target})
  if(stack STREQUAL "engine")
    set(last_engine ${index})
  endif()
  math(EXPR index "${index} + 1")
endforeach()

# The highest engine a library may use (ceiling_<folder>) and the subsystem
# that sets it (subsystem_<folder>, empty for a window folder of none).
foreach(folder IN LISTS folders)
  if(stack_${folder} STREQUAL "engine")
    math(EXPR ceiling_${folder} "${index_${folder}} - 1")
    set(subsystem_${folder} "${folder}")
    continue()
  endif()
  string(REGEX REPLACE "/.*$" "" top "${folder}")
  set(ceiling -1)
  set(subsystem "")
  foreach(f IN LISTS folders)
    if(stack_${f} STREQUAL "engine" AND (f STREQUAL top OR f MATCHES "^${top}/"))
      if(index_${f} GREATER ceiling)
        set(ceiling ${index_${f}})
        set(subsystem ${f})
      endif()
    endif()
  endforeach()
  if(subsystem STREQUAL "")
    set(ceiling ${last_engine})
  endif()
  set(ceiling_${folder} ${ceiling})
  set(subsystem_${folder} "${subsystem}")
endforeach()

# The engines the generic kit and the other window folders of no subsystem
# may depend on: those listed up to their ceiling.
set(kit_ceiling_${GENERIC_KIT} ${KIT_TOP_ENGINE})
string(REPLACE "," ";" kit_ceilings "${KIT_CEILINGS}")
foreach(entry IN LISTS kit_ceilings)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 kit_folder)
  list(GET entry 1 kit_engine)
  set(kit_ceiling_${kit_folder} ${kit_engine})
endforeach()

set(errors 0)
macro(_fail text)
  message(SEND_ERROR "${text}")
  math(EXPR errors "${errors} + 1")
endmacro()

# Why user (a library folder) may not use used, or "" when it may.
function(_order_fault user used out)
  set(fault "")
  if(stack_${used} STREQUAL "windows")
    if(stack_${user} STREQUAL "engine")
      set(fault "${user}/ is an engine and ${used}/ a window library")
    elseif(NOT index_${used} LESS index_${user})
      set(fault "the window library ${used}/ is listed after ${user}/ in KALMORA_LAYERS")
    endif()
  elseif(index_${used} GREATER ceiling_${user})
    if(stack_${user} STREQUAL "engine")
      set(fault "${used}/ is listed after ${user}/ in KALMORA_LAYERS")
    else()
      set(fault "${used}/ is listed after ${subsystem_${user}}/, the subsystem of ${user}/, in KALMORA_LAYERS")
    endif()
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

foreach(line IN LISTS lines)
  list(GET line 0 folder)
  list(GET line 1 target)
  list(GET line 2 stack)
  list(LENGTH line n)
  set(qt "")
  set(uses "")
  set(below "")
  if(n GREATER 3)
    list(GET line 3 text)
    string(REPLACE "," ";" qt "${text}")
  endif()
  if(n GREATER 4)
    list(GET line 4 text)
    string(REPLACE "," ";" uses "${text}")
  endif()
  if(n GREATER 5)
    list(GET line 5 text)
    string(REPLACE "," ";" below "${text}")
  endif()
  set(sources "")
  set(own_files "")
  if(n GREATER 6)
    list(GET line 6 text)
    string(REPLACE "," ";" own_files "${text}")
    foreach(f IN LISTS own_files)
      list(APPEND sources ${SOURCE_DIR}/${f})
    endforeach()
  else()
    file(GLOB sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(f IN LISTS sources)
      file(RELATIVE_PATH f ${SOURCE_DIR} ${f})
      list(APPEND own_files ${f})
    endforeach()
  endif()

  set(below_${folder} ${below})

  foreach(m IN LISTS qt)
    if(m MATCHES "^=(.+)$")
      _fail("${target} (${folder}/) links ${CMAKE_MATCH_1}, a Qt library by its file name: link its imported "
            "target (Qt6::<module>), which the layer check knows")
    endif()
  endforeach()
  list(FILTER qt EXCLUDE REGEX "^=")

  if(stack STREQUAL "engine")
    foreach(m IN LISTS qt)
      if(NOT m IN_LIST engine_qt)
        _fail("${target} (${folder}/) links Qt6::${m}: an engine links only the Qt modules ${ENGINE_QT}, "
              "its windows belong in a window library")
      endif()
    endforeach()
    foreach(b IN LISTS below)
      if(stack_${b} STREQUAL "windows")
        _fail("${target} (${folder}/) is an engine library and depends on the window library ${b}/")
      endif()
    endforeach()
  endif()

  foreach(u IN LISTS uses)
    _order_fault(${folder} ${u} fault)
    if(fault AND NOT (stack STREQUAL "engine" AND stack_${u} STREQUAL "windows"))
      _fail("${target} (${folder}/) links ${target_${u}}: ${fault}")
    endif()
  endforeach()

  if(DEFINED kit_ceiling_${folder})
    set(top_engine ${kit_ceiling_${folder}})
    list(FIND folders "${top_engine}" top)
    foreach(b IN LISTS below)
      if(stack_${b} STREQUAL "engine" AND index_${b} GREATER top)
        if(folder STREQUAL GENERIC_KIT)
          _fail("${target} (${folder}/) is the generic window kit and depends on the domain engine ${b}/: "
                "its domain providers belong in a library above it")
        else()
          _fail("${target} (${folder}/) depends on the engine ${b}/, above its ceiling ${top_engine}/: "
                "what needs ${b}/ belongs in that subsystem's window library")
        endif()
      endif()
    endforeach()
  endif()

  foreach(src IN LISTS sources)
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${src})
    get_filename_component(src_dir ${src} DIRECTORY)
    file(STRINGS ${src} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    foreach(inc IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*$" "\\1;\\2" parts "${inc}")
      list(GET parts 0 quote)
      list(GET parts 1 header)
      if(quote STREQUAL "<")
        set(shown "<${header}>")
      else()
        set(shown "\"${header}\"")
      endif()
      # The file the compiler takes: a quoted name beside the including file
      # first, then (as an angle-bracket name) below the source folder.
      set(path "")
      if(quote STREQUAL "\"")
        get_filename_component(beside "${header}" ABSOLUTE BASE_DIR ${src_dir})
        if(EXISTS ${beside})
          set(path ${beside})
        endif()
      endif()
      if(NOT path)
        get_filename_component(path "${header}" ABSOLUTE BASE_DIR ${SOURCE_DIR})
      endif()
      file(RELATIVE_PATH header_rel ${SOURCE_DIR} ${path})
      get_filename_component(dir "${header_rel}" DIRECTORY)
      if(NOT header_rel MATCHES "^\\.\\./" AND header_rel IN_LIST own_files)
        continue()
      endif()
      if(NOT header_rel MATCHES "^\\.\\./" AND NOT DEFINED index_${dir} AND EXISTS ${path}
         AND NOT IS_DIRECTORY ${path})
        _fail("${rel} includes ${shown}: ${header_rel} is no file of ${target} and lies in no library folder "
              "(${dir}/): a library includes only its own files and the headers of libraries below it")
        continue()
      endif()
      if(NOT header_rel MATCHES "^\\.\\./" AND DEFINED index_${dir})
        # A header of a project library.
        if(dir STREQUAL folder)
          continue()
        endif()
        if(NOT dir IN_LIST below)
          _fail("${rel} includes ${shown}: ${dir}/ is not below ${folder}/ (${target})")
          continue()
        endif()
        _order_fault(${folder} ${dir} fault)
        if(fault)
          _fail("${rel} includes ${shown}: ${fault}")
        endif()
        continue()
      endif()
      if(stack STREQUAL "engine")
        # A Qt header: by module folder (<QtWidgets/QMessageBox>, <QtCharts>)
        # or by bare name (<QMessageBox>, <qwidget.h>).
        set(module "")
        if(header MATCHES "^(Qt[A-Za-z0-9]+)(/|$)" AND CMAKE_MATCH_1 IN_LIST qt_modules)
          set(module ${CMAKE_MATCH_1})
        elseif(DEFINED qt_module_${header})
          set(module ${qt_module_${header}})
        endif()
        if(module AND NOT module IN_LIST allowed_qt)
          _fail("${rel} includes ${shown}, a header of ${module}: ${folder}/ is an engine (${target}), "
                "which includes only the Qt modules ${ENGINE_QT}: windows belong in a window library")
        endif()
      endif()
    endforeach()

    # No event loop in an engine: a wait belongs on a worker thread
    # (Tools::BlockingHttp) or in a window's job.
    if(stack STREQUAL "engine" AND NOT rel IN_LIST event_loop_allowed)
      set(loop_pattern "QEventLoop|processEvents|sendPostedEvents"
                       "|(QCoreApplication|QGuiApplication|QApplication|QThread)[ \t]*::[ \t]*exec"
                       "|(QCoreApplication|QGuiApplication|QApplication)[ \t]*::[ \t]*instance[ \t]*\\([ \t]*\\)[ \t]*->[ \t]*exec"
                       "|(^|[^A-Za-z0-9_])(qApp|app|application)[ \t]*(->|\\.)[ \t]*exec[ \t]*\\(")
      string(JOIN "" loop_pattern ${loop_pattern})
      file(STRINGS ${src} hits REGEX "${loop_pattern}")
      foreach(hit IN LISTS hits)
        # Comments do not count.
        string(REGEX REPLACE "//.*$" "" code "${hit}")
        string(REGEX REPLACE "/\\*.*\\*/" "" code "${code}")
        if(code MATCHES "^[ \t]*\\*")
          continue()
        endif()
        string(REGEX MATCH "${loop_pattern}" token "${code}")
        if(token)
          string(STRIP "${token}" token)
          string(REGEX REPLACE "^[^A-Za-z_]" "" token "${token}")
          string(REGEX REPLACE "[ \t]*\\($" "" token "${token}")
          _fail("${rel} uses ${token}: ${folder}/ is an engine (${target}) and runs no event loop, "
                "it waits on a worker thread (Tools::BlockingHttp) or in a window's job")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR "${errors} layer violation(s); see docs/architecture.md for the layer order")
endif()

# Slack: an engine listed above engines it does not depend on could be
# listed right after the highest engine it depends on.
foreach(folder IN LISTS folders)
  if(NOT stack_${folder} STREQUAL "engine")
    continue()
  endif()
  set(need -1)
  set(after "")
  foreach(b IN LISTS below_${folder})
    if(stack_${b} STREQUAL "engine" AND index_${b} GREATER need)
      set(need ${index_${b}})
      set(after ${b})
    endif()
  endforeach()
  set(between "")
  foreach(f IN LISTS folders)
    if(stack_${f} STREQUAL "engine" AND index_${f} GREATER need AND index_${f} LESS index_${folder})
      list(APPEND between ${f})
    endif()
  endforeach()
  list(LENGTH between slack)
  if(slack GREATER 0)
    if(after)
      set(place "right after ${after}/")
    else()
      set(place "first")
    endif()
    list(JOIN between ", " between_text)
    message(STATUS "Layer order slack: ${folder}/ could be listed ${place}, below ${between_text}")
  endif()
endforeach()
list(LENGTH lines count)
message(STATUS "Layers: ${count} libraries checked, every use points downwards, engines link and include "
               "only the Qt modules ${ENGINE_QT} and run no event loop")
