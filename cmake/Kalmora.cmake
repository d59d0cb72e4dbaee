# Precompiled headers: most of a translation unit's time went into parsing
# the same Qt and standard headers again. Each library precompiles them once;
# the tests of one folder share one precompiled header (same flags).
option(KALMORA_PCH "Precompile the common Qt and standard headers" ON)
set(KALMORA_PCH_HEADERS
  <QByteArray> <QDateTime> <QDebug> <QHash> <QList> <QMap> <QObject> <QSet> <QString> <QStringList>
  <QVariant> <functional> <memory> <optional> <vector>)
# A precompiled header pays off only for several translation units; loading
# it into an almost empty one (the version block, a test's empty moc file)
# costs more than it saves.
set(KALMORA_PCH_MIN_SOURCES 6)
set(KALMORA_PCH_MIN_TESTS 4)
# Libraries made of many small sources (the entity classes and their
# services, kalmora_module(... UNITY)) compile them in batches of this many:
# each batch parses the headers and emits the inline code they share once.
option(KALMORA_UNITY "Compile the sources of a UNITY library in batches" ON)
set(KALMORA_UNITY_BATCH 6 CACHE STRING "Sources per batch of a UNITY library")
set(KALMORA_UNITY_SOLO_MIN 5 CACHE STRING "Explicit instantiations that make a source compile on its own")
# The test programs' own code needs no full optimisation: -Og keeps it easy
# to debug and compiles in about two thirds of the time (the libraries they
# test keep the build type's optimisation). Empty: the build type's.
set(KALMORA_TEST_OPT "-Og" CACHE STRING "Optimisation of the test programs' own code")

function(_kalmora_skip_pch_for_small_sources target)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/common/versionblock/VersionBlock.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# kalmora_module(<target> [UNITY [SOLO sources...]] [DEPENDS libs...])
# One library per folder (shared in development builds, see KALMORA_DEV_BUILD),
# built from every source file directly in it (a sub-folder with its own
# CMakeLists.txt is a library of its own). UNITY compiles the sources in
# batches (KALMORA_UNITY_BATCH); the SOLO sources, and those with many explicit
# instantiations, compile alone.
function(kalmora_module target)
  cmake_parse_arguments(ARG "UNITY" "" "DEPENDS;RESOURCES;SOLO" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} ${KALMORA_LIBRARY_TYPE} ${srcs} ${ARG_RESOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  # For the layer check (cmake/KalmoraLayers.cmake).
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES KALMORA_FOLDER "${folder}")
  set_property(GLOBAL APPEND PROPERTY KALMORA_MODULES ${target})
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  list(LENGTH srcs count)
  if(KALMORA_PCH AND count GREATER_EQUAL KALMORA_PCH_MIN_SOURCES)
    target_precompile_headers(${target} PRIVATE ${KALMORA_PCH_HEADERS})
    _kalmora_skip_pch_for_small_sources(${target})
  endif()
  if(ARG_UNITY AND KALMORA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KALMORA_UNITY_BATCH})
    set_property(GLOBAL APPEND PROPERTY KALMORA_UNITY_FOLDERS ${folder})
    # A file that instantiates the generic classes of several entities is
    # long enough to compile on its own, and batching it with others would
    # make one slow translation unit.
    foreach(src IN LISTS ARG_SOLO)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    if(KALMORA_UNITY_SOLO_MIN GREATER 0)
      foreach(src IN LISTS srcs)
        file(STRINGS ${src} instantiations REGEX "^template class ")
        list(LENGTH instantiations n)
        if(n GREATER_EQUAL KALMORA_UNITY_SOLO_MIN)
          set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endif()
  endif()
endfunction()

# kalmora_tests([PCH] LIBS libs...)
# Every tst_<name>.cpp in the current folder becomes one Qt Test program and
# one ctest entry <folder>.<name>. Every test may ask the private PostgreSQL
# cluster of the run for a fresh database (tests/harness). PCH precompiles
# the common headers also for a folder of fewer programs, when they are long
# or made of several files each.
function(kalmora_tests)
  cmake_parse_arguments(ARG "PCH" "" "LIBS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix ${folder})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  set(pch_owner "")
  list(LENGTH tests test_count)
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "^tst_" "" short ${name})
    set(target test_${prefix}_${short})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} kalmora_testsupport Qt6::Test)
    # Window test programs (QTEST_MAIN or a main of their own with a
    # QApplication): no modal dialog waits unanswered for ever.
    file(STRINGS ${src} app_main REGEX "^QTEST_MAIN\\(|^ *QApplication [a-z]+\\(")
    if(app_main)
      target_link_libraries(${target} PRIVATE kalmora_dialogguard)
    endif()
    target_compile_options(${target} PRIVATE ${KALMORA_TEST_OPT})
    # Each test program in a folder of its own, with its own configuration
    # and data folders (settings files, downloads), since tests run in parallel.
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${short})
    if(KALMORA_PCH AND (ARG_PCH OR test_count GREATER_EQUAL KALMORA_PCH_MIN_TESTS))
      _kalmora_skip_pch_for_small_sources(${target})
      # The test's own moc output is included by the test source.
      set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      if(pch_owner)
        target_precompile_headers(${target} REUSE_FROM ${pch_owner})
      else()
        target_precompile_headers(${target} PRIVATE ${KALMORA_PCH_HEADERS} <QtTest>)
        set(pch_owner ${target})
      endif()
    endif()
    add_test(NAME ${folder}.${short} COMMAND ${target})
    set(env "QT_QPA_PLATFORM=offscreen;KALMORA_TEST_PGSTATE=${KALMORA_TEST_PGSTATE};QTWEBENGINE_DISABLE_SANDBOX=1"
      "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${short}/config;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${short}/data"
      "KALMORA_INSTALLATION_DEPLOYMENT=${KALMORA_TEST_NO_INSTALLATION}")
    # The workbook helper lives beside the program, not beside each test.
    if(TARGET KalmoraXls)
      list(APPEND env "KALMORA_XLS_OKUYUCU=$<TARGET_FILE:KalmoraXls>")
    endif()
    if(KALMORA_SANITIZE)
      # Qt's own allocations at exit are not this program's leaks.
      list(APPEND env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" "UBSAN_OPTIONS=print_stacktrace=1")
    endif()
    set_tests_properties(${folder}.${short} PROPERTIES
      FIXTURES_REQUIRED pgcluster
      TIMEOUT 900
      ENVIRONMENT "${env}")
  endforeach()
endfunction()

# ctest "unity.check": no name defined twice in an unnamed namespace (or as
# static) among the sources of a library compiled in unity batches.
function(kalmora_unity_check)
  get_property(folders GLOBAL PROPERTY KALMORA_UNITY_FOLDERS)
  list(JOIN folders "," folders_text)
  add_test(NAME unity.check
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DFOLDERS=${folders_text}"
                   -P ${CMAKE_SOURCE_DIR}/cmake/CheckUnity.cmake)
endfunction()
