# The layer check: every library of kalmora_module is written, in the order
# of KALMORA_LAYERS, to a list with its folder, its stack (engine or windows),
# the Qt modules it links, the project libraries it links, those it depends
# on (transitively) and its own sources (its SOURCES in the tree); the ctest
# entry "layers.check" (cmake/CheckLayers.cmake) then reads every one of
# those sources and fails on a use (link or include) of a library listed
# after its user, on an include of a file of the tree that is neither the
# library's own nor a library's header (tests/, bench/, stock/xls), on a
# window folder of no subsystem that depends on an engine above its ceiling,
# on an engine that depends on a window library, links a Qt module outside
# KALMORA_ENGINE_QT_MODULES or includes such a module's header, on a Qt
# library linked by its file name, and on an engine source that runs an
# event loop. It reports engines listed higher than they need.

set(_KALMORA_LAYERS_DIR ${CMAKE_CURRENT_LIST_DIR})

# The Qt modules an engine may link and include: no windows, no browser.
# WebSockets carries the chat (db/) beside Network.
set(KALMORA_ENGINE_QT_MODULES Core Gui Network Sql Xml Concurrent WebSockets)

# Window libraries: <folder>/widgets, <folder>/forms, <folder>/web, and the
# folders that hold only windows.
function(_kalmora_is_window folder out)
  if(folder MATCHES "(^|/)(widgets|forms|web)$" OR folder MATCHES "^(ui|select|app)(/|$)")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The value a generator expression may give: $<LINK_ONLY:x>, $<BUILD_INTERFACE:x>
# and $<$<CONFIG:Debug>:x> count as x (whatever the condition, since some
# configuration links it), $<LINK_LIBRARY:feature,x> as x; a condition alone
# ($<CONFIG:Debug>) gives nothing.
function(_kalmora_unwrap_genex item out)
  set(value "${item}")
  while(value MATCHES "^\\$<(.*)>$")
    set(inner "${CMAKE_MATCH_1}")
    if(inner MATCHES "^\\$<")
      # A nested condition: the value follows its balanced end.
      string(LENGTH "${inner}" len)
      set(depth 0)
      set(end -1)
      foreach(i RANGE 0 ${len})
        string(SUBSTRING "${inner}" ${i} 1 c)
        if(c STREQUAL "<")
          math(EXPR depth "${depth} + 1")
        elseif(c STREQUAL ">")
          math(EXPR depth "${depth} - 1")
          if(depth EQUAL 0)
            set(end ${i})
            break()
          endif()
        endif()
      endforeach()
      math(EXPR start "${end} + 2")
      if(end LESS 0 OR start GREATER len)
        set(value "")
        break()
      endif()
      string(SUBSTRING "${inner}" ${start} -1 value)
    elseif(inner MATCHES "^(LINK_LIBRARY|LINK_GROUP):[^,]*,(.*)$")
      set(value "${CMAKE_MATCH_2}")
    elseif(inner MATCHES "^[A-Za-z_]+:(.*)$")
      set(value "${CMAKE_MATCH_1}")
    else()
      set(value "")
    endif()
  endwhile()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The link items of one target, its own and those it passes on, generator
# expressions unwrapped (_kalmora_unwrap_genex).
function(_kalmora_link_items target out)
  set(links "")
  if(TARGET ${target})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${target} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
  endif()
  set(items "")
  foreach(l IN LISTS links)
    _kalmora_unwrap_genex("${l}" l)
    if(l AND NOT l MATCHES "^\\$<")
      list(APPEND items ${l})
    endif()
  endforeach()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

# Every project library item depends on, directly or through others.
function(_kalmora_closure item modules out)
  set(seen "")
  set(todo ${item})
  while(todo)
    list(POP_FRONT todo current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    _kalmora_link_items(${current} links)
    list(APPEND todo ${links})
  endwhile()
  list(REMOVE_ITEM seen ${item})
  set(found "")
  foreach(t IN LISTS seen)
    if(t IN_LIST modules)
      list(APPEND found ${t})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# What item links itself: the project libraries (out_libs) and the Qt
# modules (out_qt, "Widgets", "Charts", …) it names, directly or through a
# target that is neither a project library (which answers for its own links)
# nor Qt's. A Qt module counts by its name even where its imported target is
# not visible here (found in a sub-folder without CMAKE_FIND_PACKAGE_TARGETS_GLOBAL).
function(_kalmora_own_links item modules out_libs out_qt)
  set(seen "")
  set(todo ${item})
  set(libs "")
  set(qt "")
  while(todo)
    list(POP_FRONT todo current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    _kalmora_link_items(${current} links)
    foreach(l IN LISTS links)
      if(l MATCHES "^Qt6?::(.+)$")
        string(REGEX REPLACE "Private$" "" module "${CMAKE_MATCH_1}")
        list(APPEND qt ${module})
      elseif(l MATCHES "(^|/|^-l)(lib)?(Qt6[A-Za-z0-9]+)(\\.so[.0-9]*|\\.a)?$")
        # A Qt library by its file name ("Qt6Widgets", "-lQt6Widgets",
        # ".../libQt6Widgets.so"): the module it is, and refused as such.
        string(REGEX REPLACE "^Qt6" "" module "${CMAKE_MATCH_3}")
        list(APPEND qt ${module} "=${l}")
      elseif(l IN_LIST modules)
        if(NOT l STREQUAL item)
          list(APPEND libs ${l})
        endif()
      elseif(TARGET ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES libs)
  list(REMOVE_DUPLICATES qt)
  set(${out_libs} ${libs} PARENT_SCOPE)
  set(${out_qt} ${qt} PARENT_SCOPE)
endfunction()

function(kalmora_layer_check)
  get_property(modules GLOBAL PROPERTY KALMORA_MODULES)
  # Each library at its place in KALMORA_LAYERS.
  set(ordered "")
  foreach(layer IN LISTS KALMORA_LAYERS)
    foreach(m IN LISTS modules)
      get_target_property(folder ${m} KALMORA_FOLDER)
      if(folder STREQUAL layer)
        list(APPEND ordered ${m})
      endif()
    endforeach()
  endforeach()
  foreach(m IN LISTS modules)
    if(NOT m IN_LIST ordered)
      get_target_property(folder ${m} KALMORA_FOLDER)
      message(SEND_ERROR "${m} (${folder}/) is not in KALMORA_LAYERS: list its folder at its place in the layer order")
    endif()
  endforeach()

  set(text "")
  foreach(m IN LISTS ordered)
    get_target_property(folder ${m} KALMORA_FOLDER)
    _kalmora_is_window("${folder}" window)
    if(window)
      set(stack windows)
    else()
      set(stack engine)
    endif()
    _kalmora_own_links(${m} "${modules}" libs qt)
    _kalmora_closure(${m} "${modules}" deps)
    set(uses "")
    foreach(d IN LISTS libs)
      get_target_property(f ${d} KALMORA_FOLDER)
      list(APPEND uses ${f})
    endforeach()
    set(below "")
    foreach(d IN LISTS deps)
      get_target_property(f ${d} KALMORA_FOLDER)
      list(APPEND below ${f})
    endforeach()
    # The library's own sources in the tree (not what the build generates).
    get_target_property(srcs ${m} SOURCES)
    get_target_property(src_dir ${m} SOURCE_DIR)
    set(own "")
    foreach(src IN LISTS srcs)
      if(src MATCHES "^\\$<" OR NOT src MATCHES "\\.(h|hpp|cpp|cc|cxx)$")
        continue()
      endif()
      get_filename_component(src "${src}" ABSOLUTE BASE_DIR ${src_dir})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
      if(NOT rel MATCHES "^\\.\\./" AND EXISTS ${src})
        list(APPEND own ${rel})
      endif()
    endforeach()
    list(JOIN qt "," qt_text)
    list(JOIN uses "," uses_text)
    list(JOIN below "," below_text)
    list(JOIN own "," own_text)
    string(APPEND text "${folder};${m};${stack};${qt_text};${uses_text};${below_text};${own_text}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${text}")

  _kalmora_qt_include_root(qt_root)
  list(JOIN KALMORA_ENGINE_QT_MODULES "," engine_qt)
  set(check_args -DQT_INCLUDE_ROOT=${qt_root} -DENGINE_QT=${engine_qt} -DGENERIC_KIT=ui -DKIT_TOP_ENGINE=data
                 "-DKIT_CEILINGS=ui/providers:invoice,select:invoice")
  add_test(NAME layers.check
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLAYERS=${CMAKE_BINARY_DIR}/layers.txt
                   ${check_args} -P ${_KALMORA_LAYERS_DIR}/CheckLayers.cmake)
  # The check itself, on scratch trees; one case configures a scratch project
  # to show that a Qt module linked in a sub-folder is seen.
  add_test(NAME layers.check_selftest
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} ${check_args}
                   -DWORK_DIR=${CMAKE_BINARY_DIR}/layers-selftest
                   "-DGENERATOR=${CMAKE_GENERATOR}" -DMAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}
                   -DCXX_COMPILER=${CMAKE_CXX_COMPILER} -DQt6_DIR=${Qt6_DIR}
                   -P ${_KALMORA_LAYERS_DIR}/TestCheckLayers.cmake)
endfunction()

# The folder that holds Qt's module include folders (QtCore, QtWidgets, …):
# the check reads the modules' header names from there.
function(_kalmora_qt_include_root out)
  get_target_property(dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  set(root "")
  foreach(d IN LISTS dirs)
    if(d MATCHES "/QtCore$" AND IS_DIRECTORY "${d}")
      get_filename_component(root "${d}" DIRECTORY)
      break()
    endif()
  endforeach()
  if(NOT root)
    message(FATAL_ERROR "The layer check found no include folder of QtCore among ${dirs}")
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()
