cmake_minimum_required(VERSION 3.25)
# Run by ctest as "layers.check_selftest": the layer check (CheckLayers.cmake)
# on scratch trees, one case a tree: each must fail with its message, or
# pass. The trees hold the engines common/, data/, stock/ and invoice/ (in
# that order), the generic window kit ui/, the window folder of no subsystem
# select/ (its ceiling stock/), the window folders stock/forms/ and
# invoice/forms/, and files of no library (tests/harness/, stock/xls/). Two
# cases configure a scratch project, so the list the build writes is tested
# too.
# WORK_DIR: where the scratch trees go; QT_INCLUDE_ROOT, ENGINE_QT,
# GENERIC_KIT, KIT_TOP_ENGINE as for the check; GENERATOR, MAKE_PROGRAM,
# CXX_COMPILER and Qt6_DIR for the scratch project.

set(failures 0)

# The layer list of the scratch trees (fields split by "|"): folder, target,
# stack, Qt modules, libraries linked, libraries depended on.
set(base_layers
    "common|kalmora_common|engine|Core,Network||"
    "data|kalmora_data|engine|Core,Sql|common|common"
    "stock|kalmora_stock|engine|Gui|data|data,common"
    "invoice|kalmora_invoice|engine||stock|stock,data,common"
    "ui|kalmora_ui|windows|Gui,Widgets|data|data,common"
    "select|kalmora_select|windows|Widgets|ui,stock|ui,stock,data,common"
    "stock/forms|kalmora_stock_forms|windows|Widgets|stock,ui|stock,ui,data,common"
    "invoice/forms|kalmora_invoice_forms|windows|Widgets,Charts|invoice,stock/forms|invoice,stock/forms,stock,ui,data,common")

# The check on a list and a tree; sets rc and err_flat (messages on one line,
# as CMake wraps long ones) in the caller.
function(_run_check tree layers)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DLAYERS=${layers}
                          -DQT_INCLUDE_ROOT=${QT_INCLUDE_ROOT} -DENGINE_QT=${ENGINE_QT}
                          -DGENERIC_KIT=${GENERIC_KIT} -DKIT_TOP_ENGINE=${KIT_TOP_ENGINE}
                          -DKIT_CEILINGS=select:stock
                          -P ${SOURCE_DIR}/cmake/CheckLayers.cmake
                  RESULT_VARIABLE check_rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " flat "${err}")
  set(rc ${check_rc} PARENT_SCOPE)
  set(err_flat "${flat}" PARENT_SCOPE)
  set(err_text "${out}${err}" PARENT_SCOPE)
endfunction()

# Whether the outcome is the one expected: EXPECT PASS, or FAIL with every
# MESSAGES regex printed and none of NOT_MESSAGES.
function(_judge name expect)
  cmake_parse_arguments(ARG "" "" "MESSAGES;NOT_MESSAGES" ${ARGN})
  set(ok TRUE)
  if(expect STREQUAL "FAIL")
    if(rc EQUAL 0)
      set(ok FALSE)
    endif()
    foreach(m IN LISTS ARG_MESSAGES)
      if(NOT err_flat MATCHES "${m}")
        set(ok FALSE)
      endif()
    endforeach()
    foreach(m IN LISTS ARG_NOT_MESSAGES)
      if(err_flat MATCHES "${m}")
        set(ok FALSE)
      endif()
    endforeach()
  elseif(NOT rc EQUAL 0)
    set(ok FALSE)
  endif()
  if(ok)
    message(STATUS "ok   ${name}")
    set(case_ok TRUE PARENT_SCOPE)
  else()
    message(STATUS "FAIL ${name}: expected ${expect}, exit ${rc}\n${err_text}")
    set(case_ok FALSE PARENT_SCOPE)
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

# check_case(<name> FILE <file below the tree> LINE <its text, "@" for ";"> EXPECT <PASS|FAIL>
#            [MESSAGE <regex the check must print>...] [LAYER <a line of base_layers, replacing its folder's>...])
# (A ";" would split the argument: CMake's list separator.)
function(check_case name)
  cmake_parse_arguments(ARG "" "FILE;LINE;EXPECT" "MESSAGE;LAYER" ${ARGN})
  set(tree ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree}/common ${tree}/data ${tree}/stock/forms ${tree}/invoice/forms ${tree}/ui ${tree}/select)
  set(text "")
  foreach(entry IN LISTS base_layers)
    string(REGEX REPLACE "\\|.*$" "" folder "${entry}")
    foreach(other IN LISTS ARG_LAYER)
      if(other MATCHES "^${folder}\\|")
        set(entry "${other}")
      endif()
    endforeach()
    string(REPLACE "|" ";" entry "${entry}")
    string(APPEND text "${entry}\n")
  endforeach()
  file(WRITE ${tree}/layers.txt "${text}")
  # The blocking HTTP helper is the one engine file with an event loop.
  file(WRITE ${tree}/common/BlockingHttp.cpp "#include <QEventLoop>\nvoid f() { QEventLoop loop; loop.exec(); }\n")
  file(WRITE ${tree}/data/Stok.h "#pragma once\n#include <QString>\n")
  file(WRITE ${tree}/stock/StokService.h "#pragma once\n#include <QString>\n#include \"data/Stok.h\"\n")
  file(WRITE ${tree}/invoice/Fatura.h "#pragma once\n#include \"stock/StokService.h\"\n")
  file(WRITE ${tree}/ui/Grid.h "#pragma once\n#include <QTableView>\n#include \"data/Stok.h\"\n")
  file(WRITE ${tree}/select/FSec.h "#pragma once\n#include \"ui/Grid.h\"\n#include \"stock/StokService.h\"\n")
  # Files of the tree that belong to no library: a test's, a program's.
  file(WRITE ${tree}/tests/harness/Fixture.h "#pragma once\n")
  file(WRITE ${tree}/stock/xls/XlsOkuyucu.h "#pragma once\n")
  file(WRITE ${tree}/stock/forms/FStok.h "#pragma once\n#include <QWidget>\n#include \"stock/StokService.h\"\n")
  file(WRITE ${tree}/invoice/forms/FFatura.h
       "#pragma once\n#include <QChartView>\n#include \"invoice/Fatura.h\"\n#include \"stock/forms/FStok.h\"\n")
  string(REPLACE "@" ";" line "${ARG_LINE}")
  file(WRITE ${tree}/${ARG_FILE} "#pragma once\n\n${line}\n")
  _run_check(${tree} ${tree}/layers.txt)
  _judge(${name} ${ARG_EXPECT} MESSAGES ${ARG_MESSAGE})
  if(case_ok)
    file(REMOVE_RECURSE ${tree})
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# The clean tree, and what windows and engines may do.
check_case(clean_engine FILE stock/Stok.cpp EXPECT PASS
           LINE "#include <QString>\n#include <QtCore/QTimer>\n#include <QImage>\n#include \"stock/StokService.h\"")
check_case(window_includes_widgets FILE stock/forms/FStokSec.cpp EXPECT PASS
           LINE "#include <QtWidgets/QMessageBox>\n#include <QTableView>\n#include \"ui/Grid.h\"\nvoid g() { QCoreApplication::processEvents()@ }")
check_case(window_uses_own_and_lower FILE invoice/forms/FFaturaSec.cpp EXPECT PASS
           LINE "#include \"invoice/Fatura.h\"\n#include \"stock/forms/FStok.h\"\n#include \"data/Stok.h\"\n#include <QtCharts/QChartView>")
check_case(relative_include_within FILE stock/Stok.cpp EXPECT PASS
           LINE "#include \"StokService.h\"\n#include \"../data/Stok.h\"\n#include <data/Stok.h>")
check_case(engine_sql_exec FILE stock/StokSorgu.cpp EXPECT PASS
           LINE "void q(QSqlQuery &q, QSqlQuery *p) {\n  q.exec()@\n  q.exec(QStringLiteral(\"SELECT 1\"))@\n  p->exec()@\n}\n// a QEventLoop would wait here@ none does")

# Qt's window and browser modules in an engine, by header.
check_case(engine_qtwidgets_path FILE stock/Scratch.cpp LINE "#include <QtWidgets/QMessageBox>"
           EXPECT FAIL MESSAGE "stock/Scratch.cpp includes <QtWidgets/QMessageBox>, a header of QtWidgets")
check_case(engine_qtwidgets_module FILE stock/Scratch.h LINE "#  include <QtWidgets>"
           EXPECT FAIL MESSAGE "includes <QtWidgets>")
check_case(engine_bare_widget FILE data/Scratch.cpp LINE "#include <QMessageBox>"
           EXPECT FAIL MESSAGE "data/Scratch.cpp includes <QMessageBox>")
check_case(engine_lowercase_widget FILE stock/Scratch.cpp LINE "#include <qwidget.h>"
           EXPECT FAIL MESSAGE "includes <qwidget.h>")
check_case(engine_print_support FILE stock/Scratch.cpp LINE "#include <QPrinter>"
           EXPECT FAIL MESSAGE "includes <QPrinter>, a header of QtPrintSupport")
check_case(engine_webenginecore_header FILE stock/Scratch.cpp LINE "#include <QWebEngineProfile>"
           EXPECT FAIL MESSAGE "stock/Scratch.cpp includes <QWebEngineProfile>, a header of QtWebEngineCore")
check_case(engine_webenginecore_path FILE data/Scratch.h LINE "#include <QtWebEngineCore/QWebEnginePage>"
           EXPECT FAIL MESSAGE "data/Scratch.h includes <QtWebEngineCore/QWebEnginePage>, a header of QtWebEngineCore")
check_case(engine_charts_header FILE stock/Scratch.cpp LINE "#include <QChartView>"
           EXPECT FAIL MESSAGE "includes <QChartView>, a header of QtCharts")
check_case(engine_webchannel_header FILE stock/Scratch.cpp LINE "#include <QWebChannel>"
           EXPECT FAIL MESSAGE "includes <QWebChannel>, a header of QtWebChannel")

# Qt modules an engine links.
check_case(engine_links_webenginecore FILE stock/Scratch.cpp LINE "" LAYER "stock|kalmora_stock|engine|Gui,WebEngineCore|data|data,common"
           EXPECT FAIL MESSAGE "kalmora_stock \\(stock/\\) links Qt6::WebEngineCore")
check_case(engine_links_charts FILE stock/Scratch.cpp LINE "" LAYER "data|kalmora_data|engine|Core,Charts|common|common"
           EXPECT FAIL MESSAGE "kalmora_data \\(data/\\) links Qt6::Charts")

# Includes and links that climb.
check_case(engine_upward_include FILE stock/Scratch.cpp LINE "#include \"stock/forms/FStok.h\""
           EXPECT FAIL MESSAGE "stock/Scratch.cpp includes \"stock/forms/FStok.h\": stock/forms/ is not below stock/")
check_case(engine_links_later_engine FILE stock/Scratch.cpp LINE "#include \"invoice/Fatura.h\""
           LAYER "stock|kalmora_stock|engine|Gui|data,invoice|data,invoice,common"
           EXPECT FAIL MESSAGE "kalmora_stock \\(stock/\\) links kalmora_invoice: invoice/ is listed after stock/"
                               "stock/Scratch.cpp includes \"invoice/Fatura.h\": invoice/ is listed after stock/")
check_case(window_links_later_engine FILE stock/forms/Scratch.cpp LINE "#include <QWidget>"
           LAYER "stock/forms|kalmora_stock_forms|windows|Widgets|stock,invoice,ui|stock,invoice,ui,data,common"
           EXPECT FAIL MESSAGE "kalmora_stock_forms \\(stock/forms/\\) links kalmora_invoice: invoice/ is listed after stock/, the subsystem of stock/forms/")
check_case(window_includes_later_engine FILE stock/forms/Scratch.cpp LINE "#include \"invoice/Fatura.h\""
           LAYER "stock/forms|kalmora_stock_forms|windows|Widgets|stock,ui|stock,invoice,ui,data,common"
           EXPECT FAIL MESSAGE "stock/forms/Scratch.cpp includes \"invoice/Fatura.h\": invoice/ is listed after stock/, the subsystem of stock/forms/")
check_case(window_links_later_window FILE stock/forms/Scratch.cpp LINE "#include \"invoice/forms/FFatura.h\""
           LAYER "stock/forms|kalmora_stock_forms|windows|Widgets|stock,ui,invoice/forms|stock,ui,invoice/forms,invoice,data,common"
           EXPECT FAIL MESSAGE "kalmora_stock_forms \\(stock/forms/\\) links kalmora_invoice_forms: the window library invoice/forms/ is listed after stock/forms/"
                               "stock/forms/Scratch.cpp includes \"invoice/forms/FFatura.h\": the window library invoice/forms/ is listed after stock/forms/")
check_case(kit_includes_domain FILE ui/Scratch.cpp LINE "#include \"stock/StokService.h\""
           EXPECT FAIL MESSAGE "ui/Scratch.cpp includes \"stock/StokService.h\"")
check_case(kit_links_domain FILE ui/Scratch.cpp LINE "#include <QWidget>" LAYER "ui|kalmora_ui|windows|Widgets|data,stock|data,stock,common"
           EXPECT FAIL MESSAGE "kalmora_ui \\(ui/\\) is the generic window kit and depends on the domain engine stock/")

# A library's own sources (the list's last field) are read wherever they lie,
# and a project file of no library is no header to include.
check_case(source_outside_own_folder FILE common/Extra.cpp LINE "#include \"stock/forms/FStok.h\""
           LAYER "stock|kalmora_stock|engine|Gui|data|data,common|stock/StokService.h,common/Extra.cpp"
           EXPECT FAIL MESSAGE "common/Extra.cpp includes \"stock/forms/FStok.h\": stock/forms/ is not below stock/ \\(kalmora_stock\\)")
check_case(include_outside_every_library FILE stock/Scratch.cpp
           LINE "#include \"tests/harness/Fixture.h\"\n#include \"xls/XlsOkuyucu.h\"\n#include \"ui_FStok.h\""
           EXPECT FAIL MESSAGE "stock/Scratch.cpp includes \"tests/harness/Fixture.h\": tests/harness/Fixture.h is no file of kalmora_stock and lies in no library folder"
                               "stock/Scratch.cpp includes \"xls/XlsOkuyucu.h\": stock/xls/XlsOkuyucu.h is no file of kalmora_stock")

# A window folder of no subsystem depends on no engine above its ceiling.
check_case(select_above_ceiling FILE select/Scratch.cpp LINE "#include <QWidget>"
           LAYER "select|kalmora_select|windows|Widgets|ui,invoice|ui,invoice,stock,data,common"
           EXPECT FAIL MESSAGE "kalmora_select \\(select/\\) depends on the engine invoice/, above its ceiling stock/")

# Relative includes, resolved against the including file's folder.
check_case(relative_include_across FILE stock/forms/Scratch.cpp LINE "#include \"../../invoice/forms/FFatura.h\""
           EXPECT FAIL MESSAGE "stock/forms/Scratch.cpp includes \"../../invoice/forms/FFatura.h\": invoice/forms/ is not below stock/forms/")
check_case(relative_include_later_engine FILE stock/forms/Scratch.cpp LINE "#include \"../../invoice/Fatura.h\""
           LAYER "stock/forms|kalmora_stock_forms|windows|Widgets|stock,ui|stock,invoice,ui,data,common"
           EXPECT FAIL MESSAGE "includes \"../../invoice/Fatura.h\": invoice/ is listed after stock/, the subsystem of stock/forms/")
check_case(relative_include_engine_climbs FILE stock/Scratch.cpp LINE "#include \"forms/FStok.h\"\n#include \"../invoice/Fatura.h\""
           EXPECT FAIL MESSAGE "stock/Scratch.cpp includes \"forms/FStok.h\": stock/forms/ is not below stock/"
                               "stock/Scratch.cpp includes \"../invoice/Fatura.h\": invoice/ is not below stock/")

# Angle-bracket project includes.
check_case(angle_include_climbs FILE stock/Scratch.cpp LINE "#include <stock/forms/FStok.h>\n#include <invoice/Fatura.h>"
           EXPECT FAIL MESSAGE "stock/Scratch.cpp includes <stock/forms/FStok.h>: stock/forms/ is not below stock/"
                               "stock/Scratch.cpp includes <invoice/Fatura.h>: invoice/ is not below stock/")
check_case(angle_include_later_engine FILE stock/forms/Scratch.cpp LINE "#include <invoice/Fatura.h>"
           LAYER "stock/forms|kalmora_stock_forms|windows|Widgets|stock,ui|stock,invoice,ui,data,common"
           EXPECT FAIL MESSAGE "stock/forms/Scratch.cpp includes <invoice/Fatura.h>: invoice/ is listed after stock/")

# Event loops in an engine.
foreach(loop IN ITEMS "loop|QEventLoop loop@|QEventLoop" "process|QCoreApplication::processEvents()@|processEvents"
                      "process_qapp|qApp->processEvents(QEventLoop::AllEvents)@|processEvents"
                      "core_exec|return QCoreApplication::exec()@|QCoreApplication::exec" "app_exec|return app.exec()@|app.exec"
                      "qapp_exec|qApp->exec()@|qApp->exec" "thread_exec|QThread::exec()@|QThread::exec"
                      "instance_exec|QCoreApplication::instance()->exec()@|QCoreApplication::instance()->exec"
                      "posted_events|QCoreApplication::sendPostedEvents(nullptr, 0)@|sendPostedEvents")
  string(REPLACE "|" ";" parts "${loop}")
  list(GET parts 0 id)
  list(GET parts 1 code)
  list(GET parts 2 token)
  string(REGEX REPLACE "([.()*+?])" "\\\\\\1" token_regex "${token}")
  check_case(engine_event_loop_${id} FILE stock/Scratch.cpp LINE "void w(QCoreApplication &app) {\n  ${code}\n}"
             EXPECT FAIL MESSAGE "stock/Scratch.cpp uses ${token_regex}: stock/ is an engine \\(kalmora_stock\\) and runs no event loop")
endforeach()

# A scratch project configured, its list checked: STOCK and REPORT are the
# CMakeLists.txt of stock/ and report/; MESSAGES must be printed, NOT_MESSAGES not.
function(check_configure_case name)
  cmake_parse_arguments(ARG "" "STOCK;REPORT" "MESSAGES;NOT_MESSAGES" ${ARGN})
  set(tree ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/CMakeLists.txt
       "cmake_minimum_required(VERSION 3.25)\n"
       "project(LayerScratch LANGUAGES CXX)\n"
       "find_package(Qt6 REQUIRED COMPONENTS Core)\n"
       "set(KALMORA_LIBRARY_TYPE STATIC)\n"
       "include(${SOURCE_DIR}/cmake/Kalmora.cmake)\n"
       "set(KALMORA_LAYERS data stock report stock/forms)\n"
       "foreach(layer IN LISTS KALMORA_LAYERS)\n  add_subdirectory(\${layer})\nendforeach()\n"
       "include(${SOURCE_DIR}/cmake/KalmoraLayers.cmake)\n"
       "kalmora_layer_check()\n")
  file(WRITE ${tree}/data/CMakeLists.txt "kalmora_module(kalmora_data DEPENDS Qt6::Core)\n")
  file(WRITE ${tree}/stock/CMakeLists.txt "${ARG_STOCK}")
  file(WRITE ${tree}/report/CMakeLists.txt "${ARG_REPORT}")
  file(WRITE ${tree}/stock/forms/CMakeLists.txt
       "find_package(Qt6 REQUIRED COMPONENTS Widgets Charts)\n"
       "kalmora_module(kalmora_stock_forms DEPENDS kalmora_stock Qt6::Widgets Qt6::Charts)\n")
  foreach(f data/Stok stock/StokService report/Rapor stock/forms/FStok)
    file(WRITE ${tree}/${f}.cpp "int unused_${name}() { return 0; }\n")
  endforeach()
  set(args -S ${tree} -B ${tree}/build -DQt6_DIR=${Qt6_DIR})
  if(GENERATOR)
    list(APPEND args -G ${GENERATOR})
  endif()
  if(MAKE_PROGRAM)
    list(APPEND args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
  endif()
  if(CXX_COMPILER)
    list(APPEND args -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${args} RESULT_VARIABLE configure_rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT configure_rc EQUAL 0)
    message(STATUS "FAIL ${name}: the scratch project did not configure\n${out}${err}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
    return()
  endif()
  _run_check(${tree} ${tree}/build/layers.txt)
  _judge(${name} FAIL MESSAGES ${ARG_MESSAGES} NOT_MESSAGES ${ARG_NOT_MESSAGES})
  if(case_ok)
    file(REMOVE_RECURSE ${tree})
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()
# A Qt module linked in a sub-folder that found it there itself: the list the
# build writes names it.
check_configure_case(subfolder_links_webenginecore_and_charts
  STOCK "find_package(Qt6 REQUIRED COMPONENTS WebEngineCore)\nkalmora_module(kalmora_stock DEPENDS kalmora_data Qt6::WebEngineCore)\n"
  REPORT "find_package(Qt6 REQUIRED COMPONENTS Charts)\nkalmora_module(kalmora_report DEPENDS kalmora_data)\ntarget_link_libraries(kalmora_report PRIVATE Qt6::Charts)\n"
  MESSAGES "kalmora_stock \\(stock/\\) links Qt6::WebEngineCore" "kalmora_report \\(report/\\) links Qt6::Charts"
  NOT_MESSAGES "kalmora_stock_forms")
# A module behind a generator expression counts; a Qt library named by its
# file is refused (the check could not tell its module otherwise).
check_configure_case(genex_and_file_named_qt_links
  STOCK "find_package(Qt6 REQUIRED COMPONENTS Widgets)\nkalmora_module(kalmora_stock DEPENDS kalmora_data)\ntarget_link_libraries(kalmora_stock PRIVATE $<$<CONFIG:Debug>:Qt6::Widgets>)\n"
  REPORT "kalmora_module(kalmora_report DEPENDS kalmora_data)\ntarget_link_libraries(kalmora_report PRIVATE Qt6Network $<BUILD_INTERFACE:Qt6PrintSupport>)\n"
  MESSAGES "kalmora_stock \\(stock/\\) links Qt6::Widgets: an engine links only"
           "kalmora_report \\(report/\\) links Qt6Network, a Qt library by its file name"
           "kalmora_report \\(report/\\) links Qt6::PrintSupport"
  NOT_MESSAGES "kalmora_stock_forms")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the layer check failed")
endif()
