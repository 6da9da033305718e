# The few calls that every folder's CMakeLists.txt is made of.
# PACKAGES are pkg-config names; LIBRARIES are CMake targets.

find_package(PkgConfig REQUIRED)

# Adds each direct subfolder that has a CMakeLists.txt. Tests/ exists only in a checked build.
function(poker_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    if(POKER_CHECKED OR NOT folder STREQUAL "${PROJECT_SOURCE_DIR}/Tests")
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()

# Sets `found` to the imported target of a pkg-config name.
function(poker_find_package package found)
  string(MAKE_C_IDENTIFIER ${package} id)
  if(NOT TARGET PkgConfig::${id})
    pkg_check_modules(${id} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
  endif()
  set(${found} PkgConfig::${id} PARENT_SCOPE)
endfunction()

function(poker_use_packages target scope)
  foreach(package IN LISTS ARGN)
    poker_find_package(${package} imported)
    target_link_libraries(${target} ${scope} ${imported})
  endforeach()
endfunction()

# Only the headers of these packages: their libraries are loaded when they are first needed.
function(poker_use_headers target)
  foreach(package IN LISTS ARGN)
    poker_find_package(${package} imported)
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
endfunction()

# Gives a target SOURCES, or else every .cpp file at any depth of the current folder. HEADERS are packages of
# which only the headers are used.
function(poker_fill_target target scope)
  cmake_parse_arguments(arg "" "" "SOURCES;PACKAGES;HEADERS;LIBRARIES" ${ARGN})
  if(NOT arg_SOURCES)
    file(GLOB_RECURSE arg_SOURCES CONFIGURE_DEPENDS *.cpp)
  endif()
  target_sources(${target} PRIVATE ${arg_SOURCES})
  target_link_libraries(${target} ${scope} ${arg_LIBRARIES})
  poker_use_packages(${target} ${scope} ${arg_PACKAGES})
  poker_use_headers(${target} ${arg_HEADERS})
endfunction()

# A folder of libpoker.so.
function(poker_client_folder name)
  add_library(${name} OBJECT)
  poker_fill_target(${name} PRIVATE ${ARGN})
  target_link_libraries(poker PRIVATE ${name})
endfunction()

# Code outside the client that programs and tests share.
function(poker_library name)
  add_library(${name} STATIC)
  poker_fill_target(${name} PUBLIC ${ARGN})
endfunction()

function(poker_program name)
  add_executable(${name})
  poker_fill_target(${name} PRIVATE ${ARGN})
endfunction()

# A folder of GoogleTest cases.
function(poker_tests name)
  poker_program(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE test-support)
  add_dependencies(${name} resources)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 600)
endfunction()
