# The layer check: every library of kalmora_module is written to a list with
# its folder, its stack (engine or windows), the libraries it depends on
# (transitively) and whether it links Qt Widgets; the ctest entry
# "layers.check" then reads every source file of each library and fails on
# an include of a header whose library is not below it, on an engine that
# depends on a window library, on an engine that links Qt Widgets, and on an
# engine source that includes a header of Qt's window modules (<QtWidgets/…>,
# <QMessageBox>, …), which would build only where a window library happens
# to bring their include folders along.

# Window libraries: <folder>/widgets, <folder>/forms, <folder>/web, and the
# folders that hold only windows.
function(_kalmora_is_window folder out)
  if(folder MATCHES "(^|/)(widgets|forms|web)$" OR folder MATCHES "^(ui|select|app)(/|$)")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Every target that item links, directly or through others.
function(_kalmora_closure item out)
  set(seen "")
  set(todo ${item})
  while(todo)
    list(POP_FRONT todo current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(l IN LISTS links)
      # $<LINK_ONLY:x> and similar: the target inside counts as well.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(NOT l MATCHES "^\\$<" AND TARGET ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${item})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(kalmora_layer_check)
  get_property(modules GLOBAL PROPERTY KALMORA_MODULES)
  set(text "")
  foreach(m IN LISTS modules)
    get_target_property(folder ${m} KALMORA_FOLDER)
    _kalmora_is_window("${folder}" window)
    _kalmora_closure(${m} deps)
    set(below "")
    set(widgets FALSE)
    foreach(d IN LISTS deps)
      if(d IN_LIST modules)
        get_target_property(f ${d} KALMORA_FOLDER)
        list(APPEND below ${f})
      elseif(d MATCHES "^Qt6::(Widgets|WebEngineWidgets|PrintSupport|Charts)$")
        set(widgets TRUE)
      endif()
    endforeach()
    if(window)
      set(stack windows)
    else()
      set(stack engine)
    endif()
    list(JOIN below "," below_text)
    string(APPEND text "${folder};${m};${stack};${widgets};${below_text}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${text}")
  _kalmora_window_header_dirs(window_dirs)
  add_test(NAME layers.check
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLAYERS=${CMAKE_BINARY_DIR}/layers.txt
                   "-DWINDOW_HEADER_DIRS=${window_dirs}" -DGENERIC_KIT=ui -DKIT_TOP_ENGINE=data
                   -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
  # The check itself, on scratch trees.
  add_test(NAME layers.check_selftest
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DWINDOW_HEADER_DIRS=${window_dirs}"
                   -DWORK_DIR=${CMAKE_BINARY_DIR}/layers-selftest
                   -P ${CMAKE_SOURCE_DIR}/cmake/TestCheckLayers.cmake)
endfunction()

# The include folders of Qt's window modules (QtWidgets and its siblings
# QtPrintSupport, QtCharts, QtWebEngineWidgets where installed), joined by
# commas: the check reads their header names from there.
function(_kalmora_window_header_dirs out)
  get_target_property(dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  set(found "")
  foreach(d IN LISTS dirs)
    if(d MATCHES "/QtWidgets$" AND IS_DIRECTORY "${d}")
      get_filename_component(root "${d}" DIRECTORY)
      foreach(m QtWidgets QtPrintSupport QtCharts QtWebEngineWidgets)
        if(IS_DIRECTORY "${root}/${m}")
          list(APPEND found "${root}/${m}")
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  list(JOIN found "," text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
