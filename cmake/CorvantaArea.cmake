# An area is two static libraries: corvanta_<area>_core from the area's own
# sources (QtCore at most) and corvanta_<area> from its ui/ subfolder.
# Areas are declared in build order; each one links the area declared before
# it, so dependencies can only point downwards.
set(CORVANTA_PREVIOUS_AREA "" CACHE INTERNAL "")

function(corvanta_area area)
  cmake_parse_arguments(ARG "" "" "CORE_QT;UI_QT;CORE_LIBS;UI_LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${area})
  file(GLOB core_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  file(GLOB ui_sources CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h ${dir}/ui/*.qrc)
  # main.cpp is the executable's own file, never part of a library
  list(FILTER core_sources EXCLUDE REGEX "/main\\.cpp$")

  set(core corvanta_${area}_core)
  set(ui corvanta_${area})
  set(prev ${CORVANTA_PREVIOUS_AREA})

  if(core_sources)
    add_library(${core} STATIC ${core_sources})
    target_include_directories(${core} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    set(scope PUBLIC)
  else()
    add_library(${core} INTERFACE)
    target_include_directories(${core} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    set(scope INTERFACE)
  endif()
  target_link_libraries(${core} ${scope} Qt6::Core ${ARG_CORE_QT} ${ARG_CORE_LIBS})
  if(prev)
    target_link_libraries(${core} ${scope} corvanta_${prev}_core)
  endif()

  if(ui_sources)
    add_library(${ui} STATIC ${ui_sources})
    set(scope PUBLIC)
  else()
    add_library(${ui} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(${ui} ${scope} ${core} Qt6::Widgets ${ARG_UI_QT} ${ARG_UI_LIBS})
  if(prev)
    target_link_libraries(${ui} ${scope} corvanta_${prev})
  endif()

  corvanta_moc_sees_new_files(${area} "${core_sources};${ui_sources}" ${core} ${ui})

  corvanta_use_pch(${core} CORE)
  corvanta_use_pch(${ui} UI)

  set(CORVANTA_PREVIOUS_AREA ${area} CACHE INTERNAL "")
endfunction()

# Ninja reruns moc only when a file it already knew changes, so a file added to a built tree
# would find no moc output. When the files of the targets change from those the last configure
# saw (kept under `name`), drop the targets' moc stamps so that moc runs again for them.
function(corvanta_moc_sees_new_files name files)
  set(file_list ${CMAKE_CURRENT_BINARY_DIR}/${name}_files.txt)
  set(known "")
  if(EXISTS ${file_list})
    file(READ ${file_list} known)
  endif()
  if(NOT known STREQUAL files)
    file(WRITE ${file_list} "${files}")
    foreach(target IN LISTS ARGN)
      file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endforeach()
  endif()
endfunction()

# The first library of each kind builds the header; the others reuse it.
function(corvanta_use_pch target kind)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  get_property(owner GLOBAL PROPERTY CORVANTA_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${CORVANTA_PCH_${kind}})
    set_property(GLOBAL PROPERTY CORVANTA_PCH_OWNER_${kind} ${target})
  endif()
endfunction()

# Precompiled headers: the Qt headers nearly every file includes are parsed
# once per kind of target instead of once per file. All core libraries share
# one header built for the first area, all window libraries another; their
# compile flags are identical, which the compiler checks before using it.
set(CORVANTA_PCH_CORE
  <QString> <QStringList> <QList> <QByteArray> <QDir> <QFile> <QFileInfo>
  <QDate> <QSaveFile> <QObject> <QCoreApplication> <QtEndian> <vector> <array>
  <algorithm> <functional> <memory> <cstdint>)
set(CORVANTA_PCH_UI ${CORVANTA_PCH_CORE}
  <QWidget> <QApplication> <QDialog> <QLabel> <QPushButton> <QComboBox>
  <QLineEdit> <QCheckBox> <QRadioButton> <QMenu> <QAction> <QKeyEvent>
  <QMouseEvent> <QTableWidget> <QTabWidget> <QVBoxLayout> <QFrame> <QTimer>
  <QPainter> <QScreen> <QGuiApplication>)
