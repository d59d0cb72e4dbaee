cmake_minimum_required(VERSION 3.25)
# Run by ctest as "layers.check_selftest": the layer check (CheckLayers.cmake)
# on scratch trees of two engines (data/, stock/), the generic window kit
# (ui/) and a window folder (stock/forms/), one case a tree: each must fail
# with its message, or pass.
# WORK_DIR: where the scratch trees go; WINDOW_HEADER_DIRS as for the check.

set(failures 0)

# check_case(<name> FILE <file below the tree> LINE <its text> EXPECT <PASS|FAIL>
#            [MESSAGE <regex the check must print>] [UI_BELOW <folders ui/ depends on>])
function(check_case name)
  cmake_parse_arguments(ARG "" "FILE;LINE;EXPECT;MESSAGE;UI_BELOW" "" ${ARGN})
  if(NOT ARG_UI_BELOW)
    set(ARG_UI_BELOW data)
  endif()
  set(tree ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree}/data ${tree}/stock/forms ${tree}/ui)
  file(WRITE ${tree}/layers.txt
       "data;kalmora_data;engine;FALSE;\n"
       "stock;kalmora_stock;engine;FALSE;data\n"
       "ui;kalmora_ui;windows;TRUE;${ARG_UI_BELOW}\n"
       "stock/forms;kalmora_stock_forms;windows;TRUE;data,stock,ui\n")
  file(WRITE ${tree}/data/Stok.h "#pragma once\n#include <QString>\n")
  file(WRITE ${tree}/stock/StokService.h "#pragma once\n#include <QString>\n#include \"data/Stok.h\"\n")
  file(WRITE ${tree}/ui/Grid.h "#pragma once\n#include <QTableView>\n#include \"data/Stok.h\"\n")
  file(WRITE ${tree}/stock/forms/FStok.h "#pragma once\n#include <QWidget>\n#include \"stock/StokService.h\"\n")
  file(WRITE ${tree}/${ARG_FILE} "#pragma once\n\n${ARG_LINE}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DLAYERS=${tree}/layers.txt
                          "-DWINDOW_HEADER_DIRS=${WINDOW_HEADER_DIRS}" -DGENERIC_KIT=ui -DKIT_TOP_ENGINE=data
                          -P ${SOURCE_DIR}/cmake/CheckLayers.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake wraps long messages.
  string(REGEX REPLACE "[ \n]+" " " err_flat "${err}")
  set(ok TRUE)
  if(ARG_EXPECT STREQUAL "FAIL")
    if(rc EQUAL 0 OR (ARG_MESSAGE AND NOT err_flat MATCHES "${ARG_MESSAGE}"))
      set(ok FALSE)
    endif()
  elseif(NOT rc EQUAL 0)
    set(ok FALSE)
  endif()
  if(ok)
    message(STATUS "ok   ${name}")
    file(REMOVE_RECURSE ${tree})
  else()
    message(STATUS "FAIL ${name}: expected ${ARG_EXPECT}, exit ${rc}\n${out}${err}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

check_case(clean_engine FILE stock/Stok.cpp EXPECT PASS
           LINE "#include <QString>\n#include <QtCore/QTimer>\n#include \"stock/StokService.h\"")
check_case(window_includes_widgets FILE stock/forms/FStokSec.cpp EXPECT PASS
           LINE "#include <QtWidgets/QMessageBox>\n#include <QTableView>\n#include \"ui/Grid.h\"")
check_case(engine_qtwidgets_path FILE stock/Scratch.cpp LINE "#include <QtWidgets/QMessageBox>"
           EXPECT FAIL MESSAGE "stock/Scratch.cpp includes <QtWidgets/QMessageBox>")
check_case(engine_qtwidgets_module FILE stock/Scratch.h LINE "#  include <QtWidgets>"
           EXPECT FAIL MESSAGE "includes <QtWidgets>")
check_case(engine_bare_widget FILE data/Scratch.cpp LINE "#include <QMessageBox>"
           EXPECT FAIL MESSAGE "data/Scratch.cpp includes <QMessageBox>")
check_case(engine_lowercase_widget FILE stock/Scratch.cpp LINE "#include <qwidget.h>"
           EXPECT FAIL MESSAGE "includes <qwidget.h>")
check_case(engine_print_support FILE stock/Scratch.cpp LINE "#include <QPrinter>"
           EXPECT FAIL MESSAGE "includes <QPrinter>")
check_case(engine_upward_include FILE stock/Scratch.cpp LINE "#include \"stock/forms/FStok.h\""
           EXPECT FAIL MESSAGE "stock/forms/ is not below stock/")
check_case(kit_includes_domain FILE ui/Scratch.cpp LINE "#include \"stock/StokService.h\""
           EXPECT FAIL MESSAGE "ui/Scratch.cpp includes \"stock/StokService.h\"")
check_case(kit_links_domain FILE ui/Scratch.cpp LINE "#include <QWidget>" UI_BELOW "data,stock"
           EXPECT FAIL MESSAGE "kalmora_ui \\(ui/\\) is the generic window kit and depends on the domain engine stock/")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the layer check failed")
endif()
